/*
 * Checks the steps that turn text into comparable words: classifying characters, splitting,
 * cutting endings and dropping stop words. Cases are written in UTF-8, while the tested functions
 * get single-byte text from W, and Utf8 converts their words back for comparison.
 */
#include "similarity/TextToWords.h"

#include <gtest/gtest.h>

#include "base/Cp1251.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

WordList Words(std::string_view text) {
  WordList words;
  SplitWords(LowerCase(text), words);
  return words;
}

std::vector<std::string> Utf8(const WordList& words) {
  std::vector<std::string> out;
  for (const auto& w : words) out.push_back(ToUtf8(w));
  return out;
}

TEST(TextToWordsTest, CharacterClasses) {
  for (const char* c : {"Ё", "ё", "Q", "q", "7", "_", "Я", "ж"}) EXPECT_TRUE(IsWordChar(W(c)[0])) << c;
  for (const char* c : {"-", "'", " ", "і", "є", "ў", "«", "№", "\r"}) EXPECT_FALSE(IsWordChar(W(c)[0])) << c;
  EXPECT_TRUE(IsLetter(W("Ё")[0]));
  EXPECT_FALSE(IsLetter('7'));
  EXPECT_FALSE(IsLetter('_'));
}

TEST(TextToWordsTest, SplitWords) {
  // CR LF vanishes and glues its neighbours together, while a lone CR or LF separates words. In
  // "a\r\r\n\nb" the middle pair goes and the outer CR and LF still split.
  struct Case {
    const char* utf8;
    std::vector<std::string> words;
  } cases[] = {
      {"Кот, ПЁС и_ко 3D-модель", {"кот", "пёс", "и_ко", "3d", "модель"}},
      {"конец\r\nначало", {"конецначало"}},
      {"конец\nначало", {"конец", "начало"}},
      {"конец\rначало", {"конец", "начало"}},
      {"a\r\r\n\nb", {"a", "b"}},
      {"", {}},
      {" ,.-!? ", {}},
      {"«ёлка»", {"ёлка"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(Words(W(c.utf8))), c.words) << c.utf8;
}

TEST(TextToWordsTest, LemmatizationAndStopWords) {
  WordList words;
  SplitWords(W("программа генерация статьи текст ёлки для на у"), words);
  EmulateLemmatization(words);
  EXPECT_EQ(Utf8(words),
            (std::vector<std::string>{"програ", "генера", "ста", "тек", "ёлк", "дл", "на", "у"}));

  // The list still holds the words from above, so the expectation also requires SplitWords to
  // discard them. Of eleven words five are dropped: и, в, под, как, у.
  SplitWords(W("кот и пёс в доме под столом как всегда у окна"), words);
  DropStopWords(words);
  EXPECT_EQ(Utf8(words), (std::vector<std::string>{"кот", "пёс", "доме", "столом", "всегда", "окна"}));
  EXPECT_EQ(StopWords().size(), 14u);
}

}  // namespace
}  // namespace tavrelo
