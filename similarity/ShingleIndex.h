#pragma once

// The reference shingle lists of a generation run, indexed so that comparing a new list with all of them
// costs the lists that share its hashes, not references × shingles². Gives exactly the integers that
// comparing the lists one by one (MaxSimilarity) gives.

#include <cstdint>
#include <vector>

#include "similarity/Shingles.h"

namespace tavrelo {

class ShingleIndex {
 public:
  // Adds a reference list; the lists are numbered in the order they are added, from 0.
  void Add(const TudShingleList& list);
  size_t Size() const { return counts_.size(); }

  // The largest CompareShingles(reference i, list) over the references i < n (n at most Size()), or 0
  // for n = 0.
  int32_t MaxSimilarity(size_t n, const TudShingleList& list);

 private:
  // Which references hold a hash. Sparse while few do; a bitset over all references once many do, which
  // is then added into bit-sliced counters 64 references at a time.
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

  std::vector<Slot> slots_;
  size_t used_ = 0;
  std::vector<Posting> postings_;
  std::vector<std::vector<uint64_t>> bitsets_;
  std::vector<int32_t> counts_;  // Count() of every reference

  // Scratch of MaxSimilarity, kept to reuse its memory.
  std::vector<uint32_t> distinct_;
  std::vector<uint32_t> found_;
  std::vector<uint32_t> extra_;     // per reference: matches from sparse postings and repeats
  std::vector<uint64_t> counters_;  // word-major bit-sliced counters: [word * planes + plane]
};

}  // namespace tavrelo
