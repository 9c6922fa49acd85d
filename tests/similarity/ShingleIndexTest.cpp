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
