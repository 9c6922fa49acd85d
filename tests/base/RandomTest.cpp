#include "base/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrelo {
namespace {

// The draws are those of rejection below 2^64 mod n, value by value, for ranges where a draw is mostly
// taken at once and for ranges past 2^63, where a rejected value is common.
TEST(RandomTest, BelowRejectsExactlyTheValuesUnderTwoToTheSixtyFourModN) {
  for (uint64_t n : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{7}, uint64_t{1000},
                     (uint64_t{1} << 32) + 1, (uint64_t{1} << 63) + 1, (uint64_t{3} << 62) + 5, UINT64_MAX}) {
    Random random(n);
    std::mt19937_64 engine(n);
    const uint64_t limit = (0 - n) % n;
    for (int i = 0; i < 2000; ++i) {
      uint64_t x = engine();
      while (x < limit) x = engine();
      ASSERT_EQ(random.Below(n), x % n) << "n " << n << " draw " << i;
    }
  }
}

}  // namespace
}  // namespace tavrelo
