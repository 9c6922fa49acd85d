#include "similarity/Shingles.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

ShingleList Shingles(std::string_view utf8, bool lemmatize = false, bool stopWords = false,
                     int32_t words = 10) {
  ShingleList list;
  GetShingles(W(utf8), {.words = words, .lemmatize = lemmatize, .dropStopWords = stopWords}, list);
  return list;
}

ShingleList ListOf(std::vector<uint32_t> items) {
  return ShingleList{std::move(items)};
}

TEST(ShinglesTest, Crc32IsTheStandardOne) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

TEST(ShinglesTest, MakeShinglesForShortAndLongTexts) {
  ShingleList list;
  MakeShingles({}, 10, list);
  EXPECT_EQ(list.Items, std::vector<uint32_t>{0});
  MakeShingles({"a", "b"}, 10, list);
  EXPECT_EQ(list.Items, std::vector<uint32_t>{Crc32("a\r\nb")});
  WordList eleven = {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10", "w11"};
  MakeShingles(eleven, 10, list);
  EXPECT_EQ(list.Items, std::vector<uint32_t>{Crc32("w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 ")});
  eleven.push_back("w12");
  MakeShingles(eleven, 10, list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items[1], Crc32("w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 "));

  // Shorter shingles follow the same rule with k in place of ten: k words or fewer are one shingle of all
  // of them, n > k words give n - k shingles.
  MakeShingles({"a", "b", "c"}, 3, list);
  EXPECT_EQ(list.Items, std::vector<uint32_t>{Crc32("a\r\nb\r\nc")});
  MakeShingles({"a", "b", "c", "d", "e"}, 3, list);
  EXPECT_EQ(list.Items, (std::vector<uint32_t>{Crc32("a b c "), Crc32("b c d ")}));
  MakeShingles(eleven, 4, list);
  ASSERT_EQ(list.Count(), 8);
  EXPECT_EQ(list.Items[7], Crc32("w8 w9 w10 w11 "));
}

// The windows are hashed from the CRCs before and after them; they must equal the CRC of the window's
// text, for every length and also for windows longer than the lengths whose tables are kept.
TEST(ShinglesTest, WindowHashesEqualTheCrcOfTheirText) {
  std::mt19937 gen(2);
  for (int32_t k : {3, 4, 5, 8, 10}) {
    for (int round = 0; round < 20; ++round) {
      WordList words(static_cast<size_t>(k) + 1 + gen() % 40);
      for (auto& w : words)
        w = std::string(round == 19 && gen() % 3 == 0 ? 900 : 1 + gen() % 12, 'a' + gen() % 26);
      ShingleList list;
      MakeShingles(words, k, list);
      ASSERT_EQ(list.Count(), static_cast<int32_t>(words.size()) - k);
      for (size_t i = 0; i < list.Items.size(); ++i) {
        std::string text;
        for (size_t j = i; j < i + k; ++j) text += words[j] + " ";
        ASSERT_EQ(list.Items[i], Crc32(text)) << k << " " << round << " " << i;
      }
    }
  }
}

TEST(ShinglesTest, SimilarityOfTexts) {
  const char* eleven = "один два три четыре пять шесть семь восемь девять десять одиннадцать";
  const char* elevenOther = "один два три четыре пять шесть семь восемь девять десять другое";
  const char* long1 = "Кот сидел на окне и смотрел как падает снег на тихую улицу старого города";
  struct Case {
    const char *a, *b;
    bool lemmatize, stopWords;
    int32_t percent;
  } cases[] = {
      {eleven, elevenOther, false, false, 100},  // the last word takes part in no shingle
      {"короткий текст", "короткий текст", false, false, 100},
      {"короткий текст", eleven, false, false, 0},
      {"", "!!! ...", false, false, 100},
      {long1, "кот СИДЕЛ, на окне -- и смотрел; как падает снег на тихую улицу старого города", false, false,
       100},
      {"<p>статья новая одна два три четыре пять шесть семь восемь девять</p>",
       "<p>статьи новые одна два три четыре пять шесть семь восемь девять</p>", true, false, 100},
      {"<p>статья новая одна два три четыре пять шесть семь восемь девять</p>",
       "<p>статьи новые одна два три четыре пять шесть семь восемь девять</p>", false, false, 0},
      // Stop words dropped: the texts differ only in "и" and "в".
      {"кот и пёс в доме один два три четыре пять шесть семь восемь",
       "кот пёс доме один два три четыре пять шесть семь восемь", false, true, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        CompareShingles(Shingles(c.a, c.lemmatize, c.stopWords), Shingles(c.b, c.lemmatize, c.stopWords)),
        c.percent)
        << c.a << " | " << c.b;
  }
}

// Shorter shingles find the short runs that two texts share: texts with no ten words in a row in common
// can share most of their four-word runs.
TEST(ShinglesTest, ShorterShinglesFindShorterSharedRuns) {
  const char* a = "кот сидел на окне и смотрел как падает снег на тихую улицу старого города";
  const char* b = "кот сидел на окне и СЛУШАЛ как падает снег на тихую улицу старого города";
  struct Case {
    int32_t words, percent;
  } cases[] = {{10, 0}, {8, 0}, {5, 44}, {4, 60}, {3, 72}};  // 4 of 9, 6 of 10, 8 of 11
  for (const auto& c : cases)
    EXPECT_EQ(CompareShingles(Shingles(a, false, false, c.words), Shingles(b, false, false, c.words)),
              c.percent)
        << c.words;
}

TEST(ShinglesTest, ComparisonIsAsymmetricWithRepeatedHashes) {
  EXPECT_EQ(CompareShingles(ListOf({7, 7}), ListOf({7, 9})), 100);
  EXPECT_EQ(CompareShingles(ListOf({7, 9}), ListOf({7, 7})), 50);
}

TEST(ShinglesTest, PercentIsExact) {
  struct Case {
    uint64_t matches, d;
    int32_t percent;
  } cases[] = {{97, 97, 100}, {21, 35, 60}, {96, 96, 100}, {1, 3, 33}, {2, 3, 66}, {0, 5, 0}, {1, 1, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(SimilarityPercent(c.matches, c.d), c.percent) << c.matches << "/" << c.d;
  // Identical lists are 100 % similar at every length.
  std::vector<uint32_t> items(97);
  for (uint32_t i = 0; i < 97; ++i) items[i] = i;
  EXPECT_EQ(CompareShingles(ListOf(items), ListOf(items)), 100);
}

TEST(ShinglesTest, PercentEqualsTheExactFormula) {
  for (uint64_t d = 1; d <= 2500; ++d) {
    for (uint64_t m = 0; m <= d; ++m) ASSERT_EQ(SimilarityPercent(m, d), (100 * m) / d) << m << "/" << d;
  }
  for (uint64_t d : {uint64_t{65521}, uint64_t{1000003}, uint64_t{2147483647}}) {
    for (uint64_t m : {uint64_t{1}, d / 7, d / 3, d / 2, d - 1, d})
      ASSERT_EQ(SimilarityPercent(m, d), (100 * m) / d) << m << "/" << d;
  }
}

TEST(ShinglesTest, MaxSimilarityLooksAtTheFirstNLists) {
  std::vector<ShingleList> lists = {ListOf({1, 2, 3, 4}), ListOf({5, 6, 7, 8})};
  EXPECT_EQ(MaxSimilarity(lists, 1, ListOf({5, 6, 7, 8})), 0);
  EXPECT_EQ(MaxSimilarity(lists, 2, ListOf({5, 6, 7, 8})), 100);
}

}  // namespace
}  // namespace tavrelo
