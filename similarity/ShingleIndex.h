#pragma once

// The reference shingle lists of a generation run, indexed so that comparing a new list with all of them
// costs the lists that share its hashes, not references × shingles². Gives exactly the integers that
// comparing the lists one by one (MaxSimilarity of Shingles.h) gives.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/WorkerPool.h"
#include "similarity/Shingles.h"

namespace tavrelo {

// A shingle list as the index takes it: its distinct hashes in ascending order, how often each occurs,
// and the list's Count().
struct ShingleSet {
  std::vector<uint32_t> hashes;
  std::vector<uint32_t> occurrences;
  int32_t count = 0;
};
void MakeShingleSet(const TudShingleList& list, ShingleSet& set);

// How the bit-sliced counters are added up: 64-bit words anywhere, or 256-bit AVX2 registers.
enum class CountingKernel { kPortable, kAvx2 };
// The fastest kernel the running processor has.
CountingKernel BestCountingKernel();

class ShingleIndex {
 public:
  explicit ShingleIndex(CountingKernel kernel = BestCountingKernel()) : kernel_(kernel) {}

  // Adds a reference list; the lists are numbered in the order they are added, from 0.
  void Add(const ShingleSet& set);
  void Add(const TudShingleList& list);
  size_t Size() const { return counts_.size(); }

  // The largest CompareShingles(reference i, list) over the references i < n (n at most Size()), or 0
  // for n = 0. With a pool, a long range of references is split among its jobs; the index must not
  // change meanwhile.
  int32_t MaxSimilarity(size_t n, const ShingleSet& set, WorkerPool* pool = nullptr);
  int32_t MaxSimilarity(size_t n, const TudShingleList& list);

  // References per block: the bit-sliced counters and the bitsets of dense postings come in blocks of
  // four 64-bit words, one AVX2 register.
  static constexpr size_t kBlockReferences = 256;

  // A posting of the list in hand as the counting reads it: a bitset of whole blocks, or the references
  // that hold the hash; and the references where it repeats.
  struct Found {
    const uint64_t* bits = nullptr;
    size_t bitBlocks = 0;
    std::span<const uint32_t> references;
    std::span<const std::pair<uint32_t, uint32_t>> repeats;
  };

 private:
  // Which references hold a hash. Sparse while few do; a bitset over all references once many do, which
  // is then added into bit-sliced counters a block at a time.
  struct Posting {
    std::vector<uint32_t> references;                    // ascending, while sparse
    int32_t bitset = -1;                                 // index into bitsets_ once dense
    std::vector<std::pair<uint32_t, uint32_t>> repeats;  // (reference, occurrences - 1) where above 1
  };

  // Open addressing from hash to posting index.
  struct Slot {
    uint32_t hash;
    uint32_t posting;  // index + 1; 0 marks an empty slot
  };
  static constexpr uint32_t kNoPosting = UINT32_MAX;
  uint32_t Find(uint32_t hash) const;  // kNoPosting when absent
  uint32_t FindOrInsert(uint32_t hash);
  void Grow();

  CountingKernel kernel_;
  std::vector<Slot> slots_;
  size_t used_ = 0;
  std::vector<Posting> postings_;
  std::vector<std::vector<uint64_t>> bitsets_;  // a whole number of blocks each
  std::vector<int32_t> counts_;                 // Count() of every reference
  int32_t maxCount_ = 0;

  // Scratch of MaxSimilarity, kept to reuse its memory: the postings of the list in hand, and the
  // counters of every part of the reference range.
  std::vector<Found> found_;
  std::vector<std::vector<uint64_t>> counters_;
};

}  // namespace tavrelo
