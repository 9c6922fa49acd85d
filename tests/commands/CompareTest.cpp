#include "commands/Compare.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

TEST(CompareTest, TwoTextsAndTwoFiles) {
  const std::string words = W("один два три четыре пять шесть семь восемь девять десять одиннадцать");
  const ComparisonOutcome same = CompareTwoTexts(words, words, {});
  ASSERT_TRUE(same.comparison);
  EXPECT_EQ(same.comparison->percent, 100);
  EXPECT_EQ(same.resultText, "Процент совпадений в текстах: 100%");
  const ComparisonOutcome empty = CompareTwoTexts("", words, {});
  EXPECT_FALSE(empty.comparison);
  EXPECT_EQ(empty.resultText, kEmptyTextMessage);

  test::TempHome home;
  const auto a = home.Write("a.txt", words + "\r\n");
  const auto b = home.Write("b.txt", "один два три четыре пять шесть семь восемь девять десять Ω\r\n");
  Diagnostics diagnostics;
  const ComparisonOutcome files = CompareTextFiles(a, b, {.words = 4}, FileSystem(), diagnostics);
  ASSERT_TRUE(files.comparison);
  EXPECT_EQ(files.comparison->shingleWords, 4);
  ASSERT_EQ(diagnostics.size(), 1u);  // what b.txt loses in Windows-1251
  EXPECT_NE(diagnostics[0].message.find("b.txt»: 1 символ"), std::string::npos);
}

}  // namespace
}  // namespace tavrelo
