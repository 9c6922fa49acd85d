/*
 * Keeps 64-bit hashes in two forms: an open-addressing table that grows by insertion, and a sorted
 * array that doesn't change once built and is looked up through an index of leading bits. Sorted
 * arrays are built through OfSorted, which calls Index last, since lookups read the offsets it
 * fills in.
 */
#include "similarity/ShingleSet.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "base/Errors.h"

namespace tavrelo {

ShingleSet::ShingleSet(size_t expected) {
  // Two thirds full at the expected count, so that many inserts never grow it: 100 expected gives
  // 150 slots, enough for 112.
  slots_.assign(std::max<size_t>(16, expected + expected / 2), 0);
}

bool ShingleSet::Insert(uint64_t hash) {
  // Zero marks an empty slot, so the hash 0 lives in a flag outside the table.
  if (hash == 0) {
    const bool added = !hasZero_;
    hasZero_ = true;
    return added;
  }
  // Growth comes before Slot, which depends on the table size. With 16 slots the 13th hash grows
  // it (52 > 48), so an empty slot always remains to end the probing.
  if (4 * (size_ + 1) > 3 * slots_.size()) Grow();
  for (size_t i = Slot(hash);;) {
    if (slots_[i] == hash) return false;
    if (slots_[i] == 0) {
      slots_[i] = hash;
      ++size_;
      return true;
    }
    if (++i == slots_.size()) i = 0;
  }
}

bool ShingleSet::Contains(uint64_t hash) const {
  if (hash == 0) return hasZero_;
  for (size_t i = Slot(hash);;) {
    if (slots_[i] == hash) return true;
    if (slots_[i] == 0) return false;
    if (++i == slots_.size()) i = 0;
  }
}

std::vector<uint64_t> ShingleSet::Sorted() const {
  std::vector<uint64_t> hashes;
  hashes.reserve(Size());
  if (hasZero_) hashes.push_back(0);
  for (uint64_t hash : slots_)
    if (hash != 0) hashes.push_back(hash);
  std::sort(hashes.begin(), hashes.end());
  return hashes;
}

void ShingleSet::Grow() {
  // By half again, not twice: the table stays at least half full, so no more than 16 bytes an element.
  std::vector<uint64_t> old(slots_.size() + slots_.size() / 2, 0);
  old.swap(slots_);
  for (uint64_t hash : old) {
    if (hash == 0) continue;
    size_t i = Slot(hash);
    // The old hashes are distinct, so only an empty slot is sought.
    while (slots_[i] != 0)
      if (++i == slots_.size()) i = 0;
    slots_[i] = hash;
  }
}

SortedShingles SortedShingles::Of(std::vector<uint64_t> hashes) {
  std::sort(hashes.begin(), hashes.end());
  hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
  return OfSorted(std::move(hashes));
}

SortedShingles SortedShingles::OfSorted(std::vector<uint64_t> sorted) {
  // Index stores positions as 32-bit numbers.
  if (sorted.size() >= std::numeric_limits<uint32_t>::max())
    throw Error("Слишком много шинглов в одном наборе: " + std::to_string(sorted.size()));
  SortedShingles set;
  set.hashes_ = std::move(sorted);
  set.hashes_.shrink_to_fit();
  set.Index();
  return set;
}

SortedShingles SortedShingles::Union(const SortedShingles& a, const SortedShingles& b) {
  std::vector<uint64_t> merged;
  merged.reserve(a.Size() + b.Size());
  std::set_union(a.hashes_.begin(), a.hashes_.end(), b.hashes_.begin(), b.hashes_.end(),
                 std::back_inserter(merged));
  return OfSorted(std::move(merged));
}

void SortedShingles::Index() {
  // Leading bits for about eight hashes each: hashes are uniform, so the runs are even.
  const int bits = hashes_.size() < 16 ? 0 : std::bit_width(hashes_.size() / 8) - 1;
  shift_ = 64 - bits;
  starts_.assign((size_t{1} << bits) + 1, 0);
  size_t at = 0;
  for (size_t run = 0; run < (size_t{1} << bits); ++run) {
    // An empty run gets the start of the next one, so its range is empty.
    starts_[run] = static_cast<uint32_t>(at);
    while (at < hashes_.size() && (bits == 0 ? 0 : hashes_[at] >> shift_) == run) ++at;
  }
  starts_.back() = static_cast<uint32_t>(hashes_.size());
}

bool SortedShingles::Contains(uint64_t hash) const {
  if (hashes_.empty()) return false;
  // Shifting a 64-bit value by 64 is undefined, hence the separate case for a single run.
  const size_t run = shift_ == 64 ? 0 : static_cast<size_t>(hash >> shift_);
  const uint64_t* first = hashes_.data() + starts_[run];
  const uint64_t* last = hashes_.data() + starts_[run + 1];
  // A handful of elements: a scan beats a search.
  for (; first != last; ++first) {
    // In sorted order, the first element not below the hash settles the answer.
    if (*first >= hash) return *first == hash;
  }
  return false;
}

}  // namespace tavrelo
