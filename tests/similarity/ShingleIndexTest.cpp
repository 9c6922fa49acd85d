#include "similarity/ShingleIndex.h"

#include <gtest/gtest.h>

#include <random>

#include "base/WorkerPool.h"

namespace tavrelo {
namespace {

ShingleList ListOf(std::vector<uint32_t> items) {
  return ShingleList{std::move(items)};
}

std::vector<CountingKernel> Kernels() {
  std::vector<CountingKernel> kernels = {CountingKernel::kPortable};
  if (BestCountingKernel() == CountingKernel::kAvx2) kernels.push_back(CountingKernel::kAvx2);
  return kernels;
}

// Every kernel, alone or split among jobs, must give the plain scan's integer for every list and every n:
// lists that share hashes in many patterns (some held by most references, some by few, repeated hashes,
// lists of different lengths), and enough references that groups turn dense and ranges get split. Lists
// made like copies of a template (a run of hashes for each variant of each slot, a few hashes shared
// across runs) keep many hashes in one group, which then counts several times for one list.
std::vector<uint32_t> CopyLikeList(std::mt19937& gen, int slots) {
  std::vector<uint32_t> items;
  for (int slot = 0; slot < slots; ++slot) {
    const uint32_t variants = 2 + static_cast<uint32_t>(slot % 5);
    const uint32_t variant = gen() % variants;
    const uint32_t length = 1 + (slot * 7 + variant * 3) % 8;
    for (uint32_t i = 0; i < length; ++i)
      items.push_back((static_cast<uint32_t>(slot) << 16) | (variant << 8) | i);
    if (gen() % 5 == 0) items.push_back(gen() % 3);     // a hash many runs share
    if (gen() % 9 == 0) items.push_back(items.back());  // a repeat
  }
  if (gen() % 7 == 0) items.resize(std::max<size_t>(1, items.size() / 2));  // a shorter copy
  return items;
}

TEST(ShingleIndexTest, EveryKernelEqualsThePlainScan) {
  struct Case {
    int pool;         // hashes are drawn from this many, so a small pool makes shared hashes
    int rounds;       // lists offered
    int maxLength;    // of a list
    int repeatEvery;  // one hash in this many repeats the one before
    int slots = 0;    // lists made like copies with this many slots instead
  } cases[] = {{6, 300, 30, 4}, {40, 300, 30, 0}, {400, 300, 30, 3}, {12, 6000, 60, 7}, {0, 3000, 0, 0, 12}};
  WorkerPool pool(3);
  for (const Case& c : cases) {
    std::mt19937 gen(static_cast<uint32_t>(c.pool + c.slots));
    std::vector<ShingleIndex> indexes;
    for (CountingKernel kernel : Kernels()) indexes.emplace_back(kernel);
    std::vector<ShingleList> lists;
    for (int round = 0; round < c.rounds; ++round) {
      std::vector<uint32_t> items(c.slots > 0 ? 0 : 1 + gen() % c.maxLength);
      if (c.slots > 0) items = CopyLikeList(gen, c.slots);
      for (size_t i = 0; c.slots == 0 && i < items.size(); ++i) {
        if (i > 0 && c.repeatEvery > 0 && gen() % c.repeatEvery == 0) {
          items[i] = items[i - 1];
        } else {
          items[i] = gen() % c.pool == 0 ? gen() : static_cast<uint32_t>(gen() % c.pool);
        }
      }
      ShingleList list = ListOf(items);
      // Checking every round is quadratic: the long case looks now and then, always near a block edge.
      const bool look = c.rounds < 1000 || round % 97 == 0 || lists.size() % 256 < 2;
      for (size_t n : {size_t{1}, lists.size() / 2, lists.size() - 1, lists.size()}) {
        if (!look || n == 0 || n > lists.size()) continue;
        const int32_t expected = MaxSimilarity(lists, n, list);
        for (ShingleIndex& index : indexes) {
          ASSERT_EQ(index.MaxSimilarity(n, list), expected) << c.pool << " " << round << " " << n;
          ASSERT_EQ(index.MaxSimilarity(n, list, &pool), expected) << c.pool << " " << round << " " << n;
        }
      }
      if (gen() % 4 != 0) {
        for (ShingleIndex& index : indexes) index.Add(list);
        lists.push_back(list);
      }
    }
  }
}

// Lists like the copies of a long run: slots that cycle through their variants, so that the same
// variants come back every period and their holders pile up; hashes held by most references, or that
// part late in the run; and a tail of a few words drawn from a small set, held by many references in
// part, and one word of its own. Lists are compared with every earlier one late in the run, where the
// holders are many.
std::vector<uint32_t> PeriodicList(std::mt19937& gen, int copy) {
  std::vector<uint32_t> items;
  for (uint32_t slot = 0; slot < 8; ++slot) {
    const uint32_t variant = static_cast<uint32_t>(copy) % (2 + slot % 3);
    for (uint32_t i = 0; i < 4 + slot; ++i) items.push_back((slot << 20) | (variant << 12) | i);
  }
  for (uint32_t i = 0; i < 30; ++i) items.push_back(0xF00000 + i);  // a passage every copy holds
  if (gen() % 6 != 0) items.push_back(0xD00000);                    // held by most
  // Two hashes that go together until late in the run, when one of them often comes alone.
  items.push_back(0xD10000);
  if (copy < 6000 || gen() % 2 == 0) items.push_back(0xD10001);
  const uint32_t first = gen() % 2 == 0 ? gen() % 6 : 6 + gen() % 1000;
  const uint32_t second = gen() % 6;
  items.push_back(0xA00000 | first);
  items.push_back(0xB00000 | (first << 4) | second);
  if (gen() % 3 == 0) items.push_back(0xC00000 | second);
  if (gen() % 11 == 0) items.push_back(items.back());  // a repeat
  items.push_back(0xE000000 + static_cast<uint32_t>(copy));
  return items;
}

TEST(ShingleIndexTest, RepeatingCopiesOfALongRunEqualThePlainScan) {
  std::mt19937 gen(7);
  ShingleIndex index;
  WorkerPool pool(2);
  std::vector<ShingleList> lists;
  for (int copy = 0; copy < 9000; ++copy) {
    ShingleList list = ListOf(PeriodicList(gen, copy));
    if ((copy >= 6000 && copy % 5 == 0) || copy % 500 == 0) {
      ASSERT_EQ(index.MaxSimilarity(lists.size(), list, copy % 2 ? &pool : nullptr),
                lists.empty() ? 0 : MaxSimilarity(lists, lists.size(), list))
          << copy;
    }
    if (copy % 97 == 5) {
      const size_t n = lists.size() * 3 / 4;
      ASSERT_EQ(index.MaxSimilarity(n, list), MaxSimilarity(lists, n, list)) << copy;
    }
    // Added after its comparison, reusing what it looked up, or not.
    if (copy % 3 == 0) {
      index.Add(list);
    } else {
      index.AddCompared(list);
    }
    lists.push_back(std::move(list));
  }
}

TEST(ShingleIndexTest, EmptyIndexAndUnknownHashes) {
  for (CountingKernel kernel : Kernels()) {
    ShingleIndex index(kernel);
    EXPECT_EQ(index.MaxSimilarity(0, ListOf({1})), 0);
    index.Add(ListOf({1, 2}));
    EXPECT_EQ(index.MaxSimilarity(5, ListOf({3, 4})), 0);
    EXPECT_EQ(index.MaxSimilarity(5, ListOf({2, 4})), 50);
  }
}

}  // namespace
}  // namespace tavrelo
