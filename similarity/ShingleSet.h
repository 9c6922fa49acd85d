#pragma once

// Sets of 64-bit shingle hashes for the novelty measure. ShingleSet grows as a run accepts copies;
// SortedShingles holds what was known before the run (earlier runs, published texts) in half the memory
// and loads without hashing anything. Both take every 64-bit value, 0 included.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tavrelo {

// Open addressing with linear probing in a table of any size (a hash maps to a slot by multiplication,
// not by masking), kept between half and three quarters full: at most 16 bytes per element.
class ShingleSet {
 public:
  explicit ShingleSet(size_t expected = 0);

  // Adds a hash; true when it was not there yet.
  bool Insert(uint64_t hash);
  bool Contains(uint64_t hash) const;
  // Asks for the slot Contains(hash) reads first, to have it in cache by then: a large set misses the
  // caches on nearly every lookup, and misses asked for together are waited for together.
  void Prefetch(uint64_t hash) const { __builtin_prefetch(slots_.data() + Slot(hash)); }
  size_t Size() const { return size_ + (hasZero_ ? 1 : 0); }
  // What the table takes.
  size_t MemoryBytes() const { return slots_.capacity() * sizeof(uint64_t); }
  // Every hash it holds, sorted.
  std::vector<uint64_t> Sorted() const;

 private:
  size_t Slot(uint64_t hash) const {
    return static_cast<size_t>((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
  }
  void Grow();

  std::vector<uint64_t> slots_;  // 0 for an empty slot
  size_t size_ = 0;              // of non-zero hashes
  bool hasZero_ = false;
};

// A sorted array of distinct hashes with a table of where each run of equal leading bits starts, about
// eight hashes a run: 8.5 bytes per element, one or two cache lines a lookup.
class SortedShingles {
 public:
  SortedShingles() = default;
  // Sorts and deduplicates "hashes".
  static SortedShingles Of(std::vector<uint64_t> hashes);
  // Takes hashes that are sorted and distinct already, as a saved set holds them.
  static SortedShingles OfSorted(std::vector<uint64_t> sorted);
  // The hashes of both.
  static SortedShingles Union(const SortedShingles& a, const SortedShingles& b);

  bool Contains(uint64_t hash) const;
  size_t Size() const { return hashes_.size(); }
  std::span<const uint64_t> Hashes() const { return hashes_; }
  size_t MemoryBytes() const {
    return hashes_.capacity() * sizeof(uint64_t) + starts_.capacity() * sizeof(uint32_t);
  }

 private:
  void Index();

  std::vector<uint64_t> hashes_;
  std::vector<uint32_t> starts_;  // per value of the leading bits, and the end
  int shift_ = 64;                // 64 - the leading bits
};

// Sets known before a run, shared by its workers: a large one and a few small ones, say.
using ShingleSets = std::vector<std::shared_ptr<const SortedShingles>>;
inline bool AnyContains(const ShingleSets& sets, uint64_t hash) {
  for (const auto& set : sets)
    if (set->Contains(hash)) return true;
  return false;
}

}  // namespace tavrelo
