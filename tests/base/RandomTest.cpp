#include "base/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrelo {
namespace {

// The engine is the standard's 64-bit Mersenne Twister, draw for draw, across many refills of its state.
TEST(RandomTest, TheEngineDrawsAsTheStandardsDoes) {
  for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{5489}, uint64_t{0x123456789ABCDEF}, UINT64_MAX}) {
    MersenneTwister64 engine(seed);
    std::mt19937_64 standard(seed);
    for (int i = 0; i < 5 * static_cast<int>(MersenneTwister64::kStateSize) + 7; ++i) {
      ASSERT_EQ(engine(), standard()) << "seed " << seed << " draw " << i;
    }
  }
}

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

// A range's remainder is the division's for values of every size, and its draws are Below(n)'s.
TEST(RandomTest, ARangeDrawsAsBelowDoes) {
  std::mt19937_64 values(5);
  for (uint64_t n : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{5}, uint64_t{10}, uint64_t{1000},
                     uint64_t{65537}, (uint64_t{1} << 32) + 1, (uint64_t{1} << 40) + 7,
                     (uint64_t{1} << 63) + 1, UINT64_MAX - 1, UINT64_MAX}) {
    const RandomRange range(n);
    for (uint64_t x : {uint64_t{0}, n - 1, n, 2 * n - 1, UINT64_MAX - n, UINT64_MAX - 1, UINT64_MAX}) {
      ASSERT_EQ(range.Remainder(x), x % n) << "n " << n << " x " << x;
    }
    for (int i = 0; i < 100000; ++i) {
      const uint64_t x = values();
      ASSERT_EQ(range.Remainder(x), x % n) << "n " << n << " x " << x;
    }
    Random byRange(n), byCount(n);
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(byRange.Below(range), byCount.Below(n)) << "n " << n << " draw " << i;
  }
}

}  // namespace
}  // namespace tavrelo
