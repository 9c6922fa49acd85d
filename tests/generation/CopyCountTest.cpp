/*
 * Checks how the number of copies follows from the longest variant list, the number asked for and
 * a limit, and how that choice is put into words. Each case fakes a variants table of given sizes
 * and passes it to CountCopies; the wording test hands the result on to CopyCountExplanation.
 */
#include "generation/CopyCount.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

using Reason = CopyCount::Reason;

// A table of macros with these variant counts; "random" lists which of them draw at random.
VariantsTable Table(std::vector<size_t> counts, std::vector<bool> random) {
  VariantsTable table;
  // The flags are read at the positions of counts, so random must be at least as long.
  for (size_t i = 0; i < counts.size(); ++i) {
    MacroVariants entry;
    entry.order = random[i] ? 1 : kOrderSequential;
    entry.variants.assign(counts[i], "v");
    // The table is filled by hand, so maxVariants has to be kept in step with the entries here:
    // {5, 3} gives 5.
    table.maxVariants = std::max(table.maxVariants, counts[i]);
    table.entries.push_back(entry);
  }
  return table;
}

// Zero for asked or limit means not set. An asked number above the longest list counts only if a
// random macro has more than one variant. The limit comes last: 500 asked with a limit of 50 gives
// 50.
TEST(CopyCountTest, LongestListAskedNumberAndLimit) {
  struct Case {
    const char* name;
    std::vector<size_t> counts;
    std::vector<bool> random;
    int32_t asked, limit;
    int64_t copies;
    Reason reason;
    bool askedWithoutRandom;
  } cases[] = {
      {"nothing asked: the longest list", {5, 3}, {true, false}, 0, 0, 5, Reason::kLongestList, false},
      {"more than the longest list with a random macro",
       {5, 5},
       {true, true},
       500,
       0,
       500,
       Reason::kAsked,
       false},
      {"fewer than the longest list", {240, 2}, {false, false}, 100, 0, 100, Reason::kAsked, false},
      {"more, but every macro sequential", {5, 3}, {false, false}, 500, 0, 5, Reason::kLongestList, true},
      {"a random macro of one variant varies nothing",
       {5, 1},
       {false, true},
       500,
       0,
       5,
       Reason::kLongestList,
       true},
      {"the limit caps the asked number", {5}, {true}, 500, 50, 50, Reason::kLimit, false},
      {"the limit caps the longest list", {10}, {false}, 0, 3, 3, Reason::kLimit, false},
      {"a limit above the count changes nothing", {10}, {false}, 0, 30, 10, Reason::kLongestList, false},
      {"no macro", {}, {}, 500, 0, 0, Reason::kLongestList, true},
  };
  for (const Case& c : cases) {
    const CopyCount count = CountCopies(Table(c.counts, c.random), c.asked, c.limit);
    EXPECT_EQ(count.copies, c.copies) << c.name;
    EXPECT_EQ(count.reason, c.reason) << c.name;
    EXPECT_EQ(count.askedWithoutRandom, c.askedWithoutRandom) << c.name;
  }
}

// The longest list, 5, is still reported when the asked number or the limit decided.
TEST(CopyCountTest, TheRunPageSaysHowTheNumberCameAbout) {
  EXPECT_EQ(CopyCountExplanation(CountCopies(Table({5}, {true}), 500, 0)),
            "Копий: 500 — столько задано в настройке «Копий» (самый длинный список вариантов: 5)");
  EXPECT_EQ(
      CopyCountExplanation(CountCopies(Table({5}, {false}), 500, 0)),
      "Копий: 5 — по самому длинному списку вариантов; задано 500, но без случайных макросов дальнейшие "
      "копии только повторяли бы эти");
  EXPECT_EQ(CopyCountExplanation(CountCopies(Table({5}, {true}), 500, 3)),
            "Копий: 3 — ограничено настройкой «Ограничить кол-во копий» (самый длинный список вариантов: 5)");
}

}  // namespace
}  // namespace tavrelo
