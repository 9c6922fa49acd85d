#include "similarity/HtmlToText.h"

#include <gtest/gtest.h>

#include <random>

#include "base/Cp1251.h"
#include "similarity/TextToWords.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

std::vector<std::string> WordsOf(std::string_view html) {
  WordList words;
  SplitWords(LowerCase(HtmlToText(html)), words);
  std::vector<std::string> out;
  for (const auto& w : words) out.push_back(ToUtf8(w));
  return out;
}

TEST(HtmlToTextTest, VisibleWordsOfTheBody) {
  struct Case {
    const char* utf8;
    std::vector<std::string> words;
  } cases[] = {
      {"<h1>Заголовок</h1><p>Первый абзац</p>", {"заголовок", "первый", "абзац"}},
      {"<p>раз</p><p>два</p>", {"раз", "два"}},
      {"раз<br>два<br/>три", {"раз", "два", "три"}},
      {"раз<div>два</div>три", {"раз", "два", "три"}},
      {"<p>сло<b>во</b> и <i>ещё</i></p>", {"слово", "и", "ещё"}},
      {"<p>строка\r\nновая</p>", {"строка", "новая"}},
      {"<p>строка\nновая</p>", {"строка", "новая"}},
      {"<head><title>Нет</title><style>p{}</style></head><body>Да<script>var x=1;</script></body>", {"да"}},
      {"<p>а<!-- скрыто -->б</p>", {"аб"}},
      {"<p>&laquo;Кот&raquo; &amp; пёс &#1105;&#x436;&nbsp;x</p>", {"кот", "пёс", "ёж", "x"}},
      {"<p>中文 тоже</p>", {"тоже"}},
      {"<ul><li>один<li>два</ul><table><tr><td>три<td>четыре</table>", {"один", "два", "три", "четыре"}},
      {"<p>незакрытый <b>тег &bogus; <i>текст", {"незакрытый", "тег", "bogus", "текст"}},
      {"<meta charset=\"utf-8\"><p>Привет</p>", {"привет"}},
      {"просто текст", {"просто", "текст"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WordsOf(W(c.utf8)), c.words) << c.utf8;
}

// A tree of the document would stop at a depth of 256 and give no text at all.
TEST(HtmlToTextTest, DeeplyNestedElementsKeepTheirText) {
  for (int depth : {255, 256, 100000}) {
    std::string html;
    for (int i = 0; i < depth; ++i) html += "<div><b>";
    html += "deep text";
    for (int i = 0; i < depth; ++i) html += "</b></div>";
    html += "<p>after</p>";
    EXPECT_EQ(WordsOf(html), (std::vector<std::string>{"deep", "text", "after"})) << depth;
  }
}

TEST(HtmlToTextTest, BreaksNeverComeOutAsCrLf) {
  std::string text = HtmlToText(W("<p>а</p>\r\n<p>б\r\nв</p>"));
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

// A text without "<" and "&" skips the parser; it must give the words the parser would give.
TEST(HtmlToTextTest, PlainTextGivesTheParsersWords) {
  std::mt19937 gen(9);
  const std::string alphabet = W("аБвЁё xyZ09_-.,\r\n\t\"'") + std::string("\x01\x98\xA0\x7F", 4);
  for (int round = 0; round < 300; ++round) {
    std::string text(gen() % 60, ' ');
    for (char& c : text) c = alphabet[gen() % alphabet.size()];
    EXPECT_EQ(WordsOf(text), WordsOf(text + "<br>")) << round;
  }
}

}  // namespace
}  // namespace tavrelo
