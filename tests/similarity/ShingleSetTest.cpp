#include "similarity/ShingleSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <unordered_set>

namespace tavrelo {
namespace {

// Random hashes, 0 and a few small values among them, inserted and looked up beside a standard set; the
// table never takes more than 16 bytes an element once it holds some.
TEST(ShingleSetTest, HoldsWhatAStandardSetHolds) {
  std::mt19937_64 gen(64);
  for (size_t count : {0u, 1u, 15u, 1000u, 200'000u}) {
    ShingleSet set;
    std::unordered_set<uint64_t> expected;
    for (size_t i = 0; i < count; ++i) {
      const uint64_t hash = i % 97 == 0 ? i % 5 : gen();
      EXPECT_EQ(set.Insert(hash), expected.insert(hash).second);
      if (i % 3 == 0) {
        EXPECT_FALSE(set.Insert(hash));
      }
    }
    ASSERT_EQ(set.Size(), expected.size());
    for (uint64_t hash : expected) ASSERT_TRUE(set.Contains(hash));
    for (int i = 0; i < 1000; ++i) {
      const uint64_t other = gen();
      EXPECT_EQ(set.Contains(other), expected.contains(other));
    }
    if (count >= 1000) {
      EXPECT_LE(set.MemoryBytes(), 16 * set.Size());
    }
  }
}

TEST(ShingleSetTest, SortedSetsFindWhatTheyHoldAndUnite) {
  std::mt19937_64 gen(65);
  for (size_t count : {0u, 1u, 17u, 5000u, 300'000u}) {
    std::vector<uint64_t> hashes;
    for (size_t i = 0; i < count; ++i) hashes.push_back(i % 50 == 0 ? i % 3 : gen());
    hashes.insert(hashes.end(), hashes.begin(), hashes.begin() + static_cast<ptrdiff_t>(count / 4));
    // Hashes bunched at both ends of the range as well as spread over it.
    hashes.push_back(UINT64_MAX);
    const std::set<uint64_t> expected(hashes.begin(), hashes.end());
    const SortedShingles set = SortedShingles::Of(hashes);
    ASSERT_EQ(set.Size(), expected.size());
    for (uint64_t hash : expected) ASSERT_TRUE(set.Contains(hash)) << hash;
    for (int i = 0; i < 1000; ++i) {
      const uint64_t other = gen();
      EXPECT_EQ(set.Contains(other), expected.contains(other));
    }
    if (count >= 5000) {
      EXPECT_LE(set.MemoryBytes(), 9 * set.Size());
    }

    const SortedShingles other = SortedShingles::Of({1, 2, gen(), gen()});
    const SortedShingles both = SortedShingles::Union(set, other);
    std::set<uint64_t> all = expected;
    all.insert(other.Hashes().begin(), other.Hashes().end());
    EXPECT_EQ(both.Size(), all.size());
    for (uint64_t hash : other.Hashes()) EXPECT_TRUE(both.Contains(hash));
  }
  EXPECT_FALSE(SortedShingles().Contains(0));
}

}  // namespace
}  // namespace tavrelo
