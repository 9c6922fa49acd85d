/*
 * Checks the comparison of two texts, first given as strings and then read from files, by the
 * percentage of matches, the share of new text in the second one, the messages built from them and
 * the warnings about lost characters.
 */
#include "commands/Compare.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

TEST(CompareTest, TwoTextsAndTwoFiles) {
  const std::string words = W("один два три четыре пять шесть семь восемь девять десять одиннадцать");
  const ComparisonOutcome same = CompareTwoTexts(words, words, {}, {}, test::Ignored());
  // ASSERT rather than EXPECT, since the lines below dereference the comparison.
  ASSERT_TRUE(same.comparison);
  EXPECT_EQ(same.comparison->percent, 100);
  EXPECT_EQ(same.resultText, "Процент совпадений в текстах: 100%");
  EXPECT_EQ(
      same.noveltyText,
      "Нового текста во втором тексте: 0% (шинглы из 4 слов, без служебных слов, слова усечены до основ)");
  // Of the second text's five windows of four words, the last two are new; the first text's are none of
  // its concern.
  const ComparisonOutcome longer =
      CompareTwoTexts(W("кот лес снег дом сад"), W("кот лес снег дом сад пруд луг"), {}, {}, test::Ignored());
  // Seven words give 7 - 4 + 1 = 4 windows; the two that reach «пруд» are missing from the first
  // text, so 2 / 4 = 50%.
  EXPECT_EQ(longer.comparison->novelty, 50);
  const ComparisonOutcome shorter =
      CompareTwoTexts(W("кот лес снег дом сад пруд луг"), W("кот лес снег дом сад"), {}, {}, test::Ignored());
  // Both windows of the five-word second text occur in the first, so 0 / 2 is new.
  EXPECT_EQ(shorter.comparison->novelty, 0);
  const ComparisonOutcome empty = CompareTwoTexts("", words, {}, {}, test::Ignored());
  // An empty text yields no comparison, only the message, so callers must test before
  // dereferencing.
  EXPECT_FALSE(empty.comparison);
  EXPECT_EQ(empty.resultText, kEmptyTextMessage);

  test::TempHome home;
  const auto a = home.Write("a.txt", words + "\r\n");
  // Ω is the one character here that Windows-1251 lacks, hence exactly one diagnostic.
  const auto b = home.Write("b.txt", "один два три четыре пять шесть семь восемь девять десять Ω\r\n");
  Diagnostics diagnostics;
  const ComparisonOutcome files = CompareTextFiles(a, b, {.words = 4}, {}, FileSystem(), diagnostics);
  ASSERT_TRUE(files.comparison);
  EXPECT_EQ(files.comparison->shingleWords, 4);
  ASSERT_EQ(diagnostics.size(), 1u);  // what b.txt loses in Windows-1251
  EXPECT_NE(diagnostics[0].message.find("b.txt»: 1 символ"), std::string::npos);
}

}  // namespace
}  // namespace tavrelo
