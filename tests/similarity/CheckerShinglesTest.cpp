/*
 * Checks how a CheckerReader turns a text into hashed shingles under a profile, which sets the
 * words per shingle, the stop words to skip and the treatment of word forms. The main test feeds
 * random texts both to the reader and to a plain implementation on sets of strings, then compares
 * the number of shingles and how many of them the references lack. The others use small fixed
 * texts to pin down what counts as the same text, how windows are counted, rounding, the function
 * word list and the names of profiles.
 */
#include "similarity/CheckerShingles.h"

#include <gtest/gtest.h>

#include <random>

#include "similarity/FunctionWords.h"
#include "similarity/ShingleSet.h"
#include "similarity/Shingles.h"
#include "tests/support/NaiveChecker.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

std::vector<uint64_t> ShinglesOf(const CheckerReader& reader, std::string_view text) {
  std::vector<uint64_t> shingles;
  reader.ShinglesOfText(text, shingles);
  return shingles;
}

WordList WordsOf(std::string_view text) {
  WordList words;
  ReadWords(text, words);
  return words;
}

// Random texts over a small vocabulary, so that windows recur within a text and between texts; function
// words, classic stop words, forms that the stems join and words too short to cut.
std::string RandomText(std::mt19937& gen, int words) {
  static const std::vector<std::string> vocabulary =
      test::Ws({"кот", "кота",   "коты",         "сидел",        "сидела", "на",  "в",      "и",
                "он",  "она",    "окне",         "окна",         "снег",   "для", "потому", "что",
                "Лес", "лесной", "удивительный", "удивительная", "x1",     "7"});
  // The blank stands twice so that it is drawn twice as often as any other separator.
  static const std::vector<std::string> glue = {" ", " ", ", ", ". ", "<b>", "</b> ", "\r\n"};
  std::string text;
  for (int i = 0; i < words; ++i) text += vocabulary[gen() % vocabulary.size()] + glue[gen() % glue.size()];
  return text;
}

// Takes r apart like a number of mixed base, so that 48 rounds in a row meet all 8 lengths, 2 stop
// word lists and 3 form treatments. For r = 29 the length is 3 + 5 = 8, 29 / 8 = 3 is odd and
// picks the classic list, and 29 / 16 = 1 picks the form with value 1.
CheckerProfile ProfileOf(unsigned r) {
  return {.words = 3 + static_cast<int32_t>(r % 8),
          .stopWords = (r / 8) % 2 ? CheckerStopWords::kClassic : CheckerStopWords::kFunctionWords,
          .forms = static_cast<CheckerForms>((r / 16) % 3)};
}

// The hashed shingles and novelty equal the plain string sets' for every profile, on texts of any length
// (none, fewer words than a shingle, many), against references held in either kind of set.
TEST(CheckerShinglesTest, AgreesWithPlainStringSets) {
  std::mt19937 gen(30);
  for (unsigned round = 0; round < 600; ++round) {
    const CheckerProfile profile = ProfileOf(round);
    const CheckerReader reader(profile, test::ToyStem);
    std::set<std::string> naiveReferences;
    std::vector<uint64_t> referenceHashes;
    ShingleSet growing;
    for (int r = 0; r < 3; ++r) {
      const std::string text = RandomText(gen, static_cast<int>(gen() % 30));
      const auto naive = test::NaiveCheckerShingles(WordsOf(text), profile, test::ToyStem);
      naiveReferences.insert(naive.begin(), naive.end());
      for (uint64_t hash : ShinglesOf(reader, text)) {
        referenceHashes.push_back(hash);
        growing.Insert(hash);
      }
    }
    // The hashes still hold repeats here, since the three references share words. Both sets have
    // to drop them to match the count of distinct strings, and two strings with one hash would
    // show up as a size too small.
    const SortedShingles sorted = SortedShingles::Of(referenceHashes);
    ASSERT_EQ(sorted.Size(), naiveReferences.size());
    ASSERT_EQ(growing.Size(), naiveReferences.size());

    const std::string copy = RandomText(gen, static_cast<int>(gen() % 40));
    const std::vector<uint64_t> shingles = ShinglesOf(reader, copy);
    const auto naive = test::NaiveCheckerShingles(WordsOf(copy), profile, test::ToyStem);
    // The reader returns a vector, so equal sizes also show that a window recurring within the
    // copy was returned once.
    ASSERT_EQ(shingles.size(), naive.size()) << "round " << round << " «" << copy << "»";
    size_t unseenSorted = 0, unseenGrowing = 0;
    for (uint64_t hash : shingles) {
      unseenSorted += sorted.Contains(hash) ? 0 : 1;
      unseenGrowing += growing.Contains(hash) ? 0 : 1;
    }
    const size_t expected = test::NaiveUnseen(naive, naiveReferences);
    ASSERT_EQ(unseenSorted, expected) << "round " << round;
    ASSERT_EQ(unseenGrowing, expected) << "round " << round;
  }
}

TEST(CheckerShinglesTest, WhatAProfileReadsAsTheSame) {
  const CheckerProfile written{.words = 3, .forms = CheckerForms::kAsWritten};
  const CheckerProfile emulated{.words = 3, .forms = CheckerForms::kEmulated};
  const CheckerProfile classic{
      .words = 3, .stopWords = CheckerStopWords::kClassic, .forms = CheckerForms::kAsWritten};
  struct Case {
    const char* name;
    CheckerProfile profile;
    const char *a, *b;
    bool same;
  } cases[] = {
      {"case and markup", written, "Кот сидел <b>на</b> окне", "кот СИДЕЛ на окне", true},
      {"function words skipped", written, "он сидел у окна", "сидел окна", true},
      {"pronouns and particles skipped", written, "кот же сидел у окна", "кот сидел окна", true},
      {"the classic list keeps pronouns", classic, "кот он сидел", "кот сидел", false},
      {"the classic list skips its 14", classic, "кот в сидел", "кот сидел", true},
      {"forms as written differ", written, "синие книги лежали", "синяя книга лежала", false},
      {"cut to stems they agree", emulated, "синие книги лежали", "синяя книга лежала", true},
      {"and the last word counts", written, "кот лес снег дом", "кот лес снег сад", false},
  };
  // The hash lists are compared whole, so a single differing window makes the texts differ. In the
  // last case both texts give two windows of three words: the first, "кот лес снег", is shared,
  // and the second ends in "дом" or "сад".
  for (const Case& c : cases) {
    const CheckerReader reader(c.profile);
    EXPECT_EQ(ShinglesOf(reader, W(c.a)) == ShinglesOf(reader, W(c.b)), c.same) << c.name;
  }
  // Stems from the dictionary, and a word it does not know as written.
  const CheckerReader stems({.words = 3, .forms = CheckerForms::kStems}, [](std::string_view word) {
    // An empty result means that the word is unknown, and the reader then keeps it as written. So
    // "книгой" does not become "книга", and its text differs.
    return word == W("книги") || word == W("книгу") ? W("книга") : std::string();
  });
  EXPECT_EQ(ShinglesOf(stems, W("взял книги домой")), ShinglesOf(stems, W("взял книгу домой")));
  EXPECT_NE(ShinglesOf(stems, W("взял книги домой")), ShinglesOf(stems, W("взял книгой домой")));
}

TEST(CheckerShinglesTest, CountsEveryWindowOnceAndShortTextsAsOne) {
  const CheckerReader reader({.words = 4, .forms = CheckerForms::kAsWritten});
  struct Case {
    const char* text;
    size_t shingles;
  } cases[] = {
      {"", 1},
      {"кот лес снег", 1},
      {"кот лес снег дом", 1},
      {"кот лес снег дом сад", 2},
      {"кот лес кот лес кот лес кот лес", 2},  // windows that recur are one shingle
      {"кот и лес на снег с дом", 1},          // the function words do not count
  };
  // With 4 words to a shingle, n counted words give n - 3 windows, so five words give 2. The eight
  // alternating words give 5 windows but only 2 distinct ones. A text too short for a window still
  // gives one shingle, made of the words it has.
  for (const Case& c : cases) EXPECT_EQ(ShinglesOf(reader, W(c.text)).size(), c.shingles) << c.text;
  EXPECT_NE(ShinglesOf(reader, W("кот лес")), ShinglesOf(reader, ""));
}

// The result is cut, not rounded: 2 of 3 is 66, and 999,999,999 of 1,000,000,000 stays 99, so that
// 100 means that nothing was seen before. That case also needs more than 32 bits once multiplied
// by 100. With 0 of 0 there is nothing to divide by, and the answer is fixed at 100.
TEST(CheckerShinglesTest, NoveltyRoundsDownAndAnEmptyTextIsNew) {
  EXPECT_EQ(NoveltyPercent(2, 3), 66);
  EXPECT_EQ(NoveltyPercent(0, 5), 0);
  EXPECT_EQ(NoveltyPercent(5, 5), 100);
  EXPECT_EQ(NoveltyPercent(0, 0), 100);
  EXPECT_EQ(NoveltyPercent(999'999'999, 1'000'000'000), 99);
}

TEST(CheckerShinglesTest, TheFunctionWordsAreReadFromTheirList) {
  EXPECT_GT(FunctionWordCount(), 500u);
  for (const char* word : {"в", "потому", "который", "её", "ее", "бы", "можно", "себя"})
    EXPECT_TRUE(IsFunctionWord(W(word))) << word;
  for (const char* word : {"кот", "дом", "книга", "быстро", "#"})
    EXPECT_FALSE(IsFunctionWord(W(word))) << word;
}

TEST(CheckerShinglesTest, ProfilesHaveNamesAndKeys) {
  EXPECT_EQ(CheckerProfileText({}), "шинглы из 4 слов, без служебных слов, слова усечены до основ");
  EXPECT_TRUE(CheckerProfileKey({}).starts_with("k4-function-emulated-")) << CheckerProfileKey({});
  // The last eight characters are checked by their number alone, while the part before them spells
  // out the profile.
  EXPECT_EQ(CheckerProfileKey({}).size(), std::string("k4-function-emulated-").size() + 8);
  EXPECT_TRUE(
      CheckerProfileKey({.words = 10, .stopWords = CheckerStopWords::kClassic, .forms = CheckerForms::kStems})
          .starts_with("k10-classic-stems-"));
}

}  // namespace
}  // namespace tavrelo
