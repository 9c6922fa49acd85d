#include "generation/CopyGrowth.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

// Small sets whose copies can be counted by hand: the bound is what the copy rules make, the references'
// own text counted once, the references of a level those it starts with and those it brings in.
TEST(CopyGrowthTest, BoundsWhatTheLevelsMake) {
  // 0: "$a" (2 bytes) with two variants: "xyz" and "$b $b" (one blank); 1: "$b" with one variant, "q".
  std::vector<MacroShape> macros(2);
  macros[0] = {.referring = {{.bytes = 1, .references = {1, 1}}},
               .longestPlain = 3,
               .shortestPlain = 3,
               .hasVariants = true,
               .random = true,
               .referenceBytes = 2};
  macros[1] = {
      .referring = {}, .longestPlain = 1, .shortestPlain = 1, .hasVariants = true, .referenceBytes = 2};
  const VariantShape root{.bytes = 1, .references = {0, 0}};  // "$a $a"
  struct Case {
    int nesting;
    Choice choice;
    uint64_t bytes, references;
  } cases[] = {
      {0, Choice::kWorst, 5, 2},   // "$a $a" as it stands
      {1, Choice::kWorst, 11, 6},  // "$b $b $b $b $b": 11 bytes; 2 references in hand, 4 brought in
      {2, Choice::kWorst, 11, 6},  // "q q q q q" is shorter than the level before
      {2, Choice::kSure, 7, 2},    // the random macro may draw only "xyz": "xyz xyz"
  };
  for (const Case& c : cases) {
    const Growth growth = MostGrowth(macros, root, c.nesting, c.choice);
    EXPECT_EQ(growth.bytes, c.bytes) << c.nesting;
    EXPECT_EQ(growth.references, c.references) << c.nesting;
  }
  const Growth chain = MostGrowth(macros, root, 2);
  ASSERT_EQ(chain.chain.size(), 2u);
  EXPECT_EQ(chain.chain[0].macro, 0);
  EXPECT_EQ(chain.chain[0].references, 2u);
  EXPECT_EQ(chain.chain[1].macro, 1);
}

}  // namespace
}  // namespace tavrelo
