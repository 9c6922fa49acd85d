#include "base/Plural.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

// Counts as Russian writes them: the word in its form, the digits in groups of three.
TEST(PluralTest, CountsTakeTheRightFormAndGroupTheirDigits) {
  const struct {
    int64_t n;
    const char* text;
  } cases[] = {
      {1, "1 копия"},   {3, "3 копии"},        {11, "11 копий"},
      {21, "21 копия"}, {1500, "1 500 копий"}, {24883200000, "24 883 200 000 копий"},
      {-2, "-2 копии"}, {0, "0 копий"},
  };
  for (const auto& c : cases) EXPECT_EQ(CountOf(c.n, "копия", "копии", "копий"), c.text) << c.n;
  EXPECT_EQ(GroupDigits(999), "999");
  EXPECT_EQ(GroupDigits(1000), "1 000");
}

}  // namespace
}  // namespace tavrelo
