/*
 * Checks that HTML in Windows-1251 is turned into the text a reader would see, judged by the words
 * that come out. HtmlToText has a shortcut for text without markup, a direct path for plain HTML
 * and the libxml parser for the rest, and all of them must yield the same words. Fixed cases state
 * what the words are; the random ones and the sample documents compare the faster ways with the
 * parser.
 */
#include "similarity/HtmlToText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "base/Cp1251.h"
#include "similarity/SimpleHtml.h"
#include "similarity/TextToWords.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Both sides of a comparison pass through here, so the ways of reading may differ in blanks, line
// breaks and letter case as long as the words agree. The words come back as UTF-8 to match the
// literals in the tables.
std::vector<std::string> WordsOfText(std::string_view text) {
  WordList words;
  SplitWords(LowerCase(text), words);
  std::vector<std::string> out;
  for (const auto& w : words) out.push_back(ToUtf8(w));
  return out;
}

std::vector<std::string> WordsOf(std::string_view html) {
  return WordsOfText(HtmlToText(html));
}

// Block elements and br part words while inline tags and comments do not: "раз</p><p>два" is two
// words, "сло<b>во</b>" is one. References to characters count as letters, so &#1105;&#x436; reads
// "ёж", and an unknown one leaves its name as a word. Characters that Windows-1251 lacks vanish.
// The charset in a meta tag is ignored: the bytes are Windows-1251 even where it says utf-8.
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
  // One level opens two elements, so 100000 levels nest 200,000 deep. The paragraph after them
  // shows that reading goes on once they are closed.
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
    // The added br brings in a "<", which rules out the shortcut, and it adds no word of its own,
    // so the two lists have to be equal.
    EXPECT_EQ(WordsOf(text), WordsOf(text + "<br>")) << round;
  }
}

// Random HTML, mostly plain, with every kind of markup the direct path leaves to the parser mixed in:
// unknown, misnested and unclosed tags, tables, hidden elements, comments, broken attributes and
// references, stray "<" and "&", control characters and the unassigned byte.
std::string RandomHtml(std::mt19937& gen) {
  static const std::vector<std::string> words = {W("кот"), W("Пёс"), W("ёжик"), "word",
                                                 "Abc",    "42",     "x_y",     W("дом")};
  // The order of this list and of the ones below matters: plain documents draw from the front part
  // alone, here the first 12 tags, then the first 4 attributes, 7 references and 3 odd pieces. An
  // entry that the direct path cannot read belongs after that part, or fewer documents will reach
  // the path.
  static const std::vector<std::string> tags = {
      "p",   "P",     "div",  "h1",   "h3",   "b",       "i",     "strong", "em",     "span",     "a",  "u",
      "br",  "ul",    "ol",   "li",   "img",  "section", "font",  "sup",    "table",  "tr",       "td", "hr",
      "pre", "title", "head", "body", "html", "script",  "style", "option", "select", "textarea", "xx", "h7"};
  static const std::vector<std::string> attributes = {
      "",   " class=\"c\"", " href='/x y'", " id=v1", " alt=\"<\"",       " title=\"a&amp;b\"",
      " x", " =bad",        " a=\"open",    " a=b/c", " ONCLICK=\"f()\"", "  data-x=\"1\"  "};
  static const std::vector<std::string> references = {
      "&amp;",  "&nbsp;", "&laquo;",  "&raquo;", "&mdash;",    "&#1105;", "&#x436;",
      "&#150;", "&#0;",   "&#xD800;", "&bogus;", "&amp",       "& ",      "&#;",
      "&#x;",   "&AMP;",  "&hellip;", "&#65;",   "&#1114112;", "&lt;"};
  static const std::vector<std::string> odd = {
      "\r\n", "\n",   "\t", "<",  "< p>", "</>",   "<!-- c -->", "<!--", "<!DOCTYPE html>", "<?x?>", "\x01",
      "\x98", "\x7F", ">",  "\"", "<p/>", "<br/>", "<b/>",       "</p>", "</div>",          "</li>", "</b>"};
  std::string html;
  std::vector<std::string> open;
  const int pieces = 1 + static_cast<int>(gen() % 40);
  const bool plain = gen() % 3 != 0;  // a third of the documents go wild
  for (int i = 0; i < pieces; ++i) {
    const unsigned pick = gen() % 100;
    if (pick < 45) {
      html += words[gen() % words.size()];
      html += gen() % 3 == 0 ? "" : " ";
    } else if (pick < 65) {
      std::string tag = plain ? tags[gen() % 12] : tags[gen() % tags.size()];
      if (plain) {
        // Mostly well formed: inline markup inside paragraphs, items inside lists.
        const std::string top = open.empty() ? "" : open.back();
        const bool inList = top == "ul" || top == "ol";
        const bool inline_ = top == "b" || top == "i" || top == "strong" || top == "em" || top == "span" ||
                             top == "a" || top == "u" || top == "p" || top == "P" || top == "h1" ||
                             top == "h3";
        if (inList && gen() % 8 != 0) tag = "li";
        // Seven times in eight a tag inside a paragraph, heading or inline element is swapped for
        // one of tags[5] to tags[10], "b" to "a", so that blocks seldom land where they do not
        // belong.
        if (inline_ && gen() % 8 != 0) tag = tags[5 + gen() % 6];
        if (!inList && tag == "li" && gen() % 8 != 0) tag = "ul";
      }
      html += "<" + tag + (gen() % 3 == 0 ? attributes[gen() % (plain ? 4 : attributes.size())] : "") + ">";
      if (tag != "br" && tag != "img") open.push_back(tag);
    } else if (pick < 82) {
      // A plain document closes the innermost open element or nothing. A wild one closes a random
      // tag one time in four, and also when nothing is open, which gives misnested and stray end
      // tags.
      if (!open.empty() && (plain || gen() % 4 != 0)) {
        html += "</" + open.back() + ">";
        open.pop_back();
      } else if (!plain) {
        html += "</" + tags[gen() % tags.size()] + ">";
      }
    } else if (pick < 92) {
      html += references[gen() % (plain ? 7 : references.size())];
    } else if (!plain || pick < 96) {
      html += odd[gen() % (plain ? 3 : odd.size())];
    }
  }
  // Stops at the first draw that fails, so some documents end with elements still open.
  while (!open.empty() && gen() % 4 != 0) {
    html += "</" + open.back() + ">";
    open.pop_back();
  }
  return html;
}

// Binary mode keeps CRLF and the other bytes as they are on every platform.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plain HTML is read without the parser; its words must be the parser's, whatever the document.
TEST(HtmlToTextTest, DirectPathGivesTheWordsOfTheParser) {
  std::vector<std::string> documents;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TAVRELO_SOURCE_DIR) /
                                                               "fuzz/corpus/Shingles")) {
    const std::string bytes = ReadFile(entry.path());
    documents.push_back(bytes.empty() ? bytes : bytes.substr(1));  // the fuzzer's first byte holds flags
  }
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    documents.push_back(
        test::MakeSyntheticProject({.templateBytes = 3'000, .references = 40, .macroCount = 30, .seed = seed})
            .templ);
  }
  std::mt19937 gen(21);
  for (int i = 0; i < 6000; ++i) documents.push_back(RandomHtml(gen));
  int direct = 0;
  for (const std::string& html : documents) {
    ASSERT_EQ(WordsOf(html), WordsOfText(detail::LibxmlHtmlToText(html))) << ToUtf8(html);
    direct += SimpleHtmlToText(html).has_value() ? 1 : 0;
  }
  // The documents must reach the direct path often enough for the comparison to mean something.
  EXPECT_GT(direct, 2500);
}

}  // namespace
}  // namespace tavrelo
