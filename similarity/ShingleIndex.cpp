#include "similarity/ShingleIndex.h"

#include <algorithm>
#include <bit>

namespace tavrelo {
namespace {

// A posting turns dense when it holds this many references and at least 1/16 of all of them: adding its
// bitset (references / 64 words, a few operations each) then costs less than counting them one by one.
constexpr size_t kDenseMinimum = 64;
constexpr size_t kDenseShare = 16;

size_t SlotOf(uint32_t hash, size_t mask) {
  // Fibonacci hashing spreads hashes that share their low bits.
  return static_cast<size_t>((uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

}  // namespace

uint32_t ShingleIndex::Find(uint32_t hash) const {
  if (slots_.empty()) return kNoPosting;
  const size_t mask = slots_.size() - 1;
  for (size_t i = SlotOf(hash, mask);; i = (i + 1) & mask) {
    if (slots_[i].posting == 0) return kNoPosting;
    if (slots_[i].hash == hash) return slots_[i].posting - 1;
  }
}

uint32_t ShingleIndex::FindOrInsert(uint32_t hash) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t i = SlotOf(hash, mask);; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.posting == 0) {
      postings_.emplace_back();
      slot = {hash, static_cast<uint32_t>(postings_.size())};
      ++used_;
    }
    if (slot.hash == hash) return slot.posting - 1;
  }
}

void ShingleIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<size_t>(1024, old.size() * 2), Slot{0, 0});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.posting == 0) continue;
    size_t i = SlotOf(slot.hash, mask);
    while (slots_[i].posting != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void ShingleIndex::Add(const TudShingleList& list) {
  const auto id = static_cast<uint32_t>(counts_.size());
  counts_.push_back(list.Count());
  std::vector<uint32_t> sorted = list.Items;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i + 1;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    Posting& p = postings_[FindOrInsert(sorted[i])];
    if (p.bitset >= 0) {
      auto& bits = bitsets_[p.bitset];
      if (bits.size() <= id / 64) bits.resize(id / 64 + 1, 0);
      bits[id / 64] |= uint64_t{1} << (id % 64);
    } else {
      p.references.push_back(id);
      if (p.references.size() >= kDenseMinimum && p.references.size() * kDenseShare >= id + 1) {
        std::vector<uint64_t> bits(id / 64 + 1, 0);
        for (uint32_t r : p.references) bits[r / 64] |= uint64_t{1} << (r % 64);
        p.bitset = static_cast<int32_t>(bitsets_.size());
        bitsets_.push_back(std::move(bits));
        p.references = {};
      }
    }
    if (j - i > 1) p.repeats.emplace_back(id, static_cast<uint32_t>(j - i - 1));
    i = j;
  }
}

int32_t ShingleIndex::MaxSimilarity(size_t n, const TudShingleList& list) {
  n = std::min(n, counts_.size());
  if (n == 0) return 0;
  distinct_ = list.Items;
  std::sort(distinct_.begin(), distinct_.end());
  distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());

  found_.clear();
  size_t dense = 0;
  for (uint32_t hash : distinct_) {
    const uint32_t posting = Find(hash);
    if (posting == kNoPosting) continue;
    found_.push_back(posting);
    if (postings_[posting].bitset >= 0) ++dense;
  }

  const size_t words = (n + 63) / 64;
  const int planes = std::max(1, static_cast<int>(std::bit_width(dense)));
  counters_.assign(words * planes, 0);
  extra_.assign(n, 0);
  for (uint32_t index : found_) {
    const Posting& p = postings_[index];
    if (p.bitset >= 0) {
      const auto& bits = bitsets_[p.bitset];
      const size_t limit = std::min(words, bits.size());
      for (size_t w = 0; w < limit; ++w) {
        // Adds one to the counter of every reference whose bit is set: a ripple-carry add of the bitset
        // into the bit planes of this word.
        uint64_t carry = bits[w];
        uint64_t* counter = &counters_[w * planes];
        for (int plane = 0; carry != 0 && plane < planes; ++plane) {
          const uint64_t next = counter[plane] & carry;
          counter[plane] ^= carry;
          carry = next;
        }
      }
    } else {
      for (uint32_t r : p.references) {
        if (r >= n) break;
        ++extra_[r];
      }
    }
    for (auto [r, more] : p.repeats) {
      if (r < n) extra_[r] += more;
    }
  }

  const auto countB = static_cast<uint64_t>(list.Count());
  int32_t best = 0;
  for (size_t w = 0; w < words; ++w) {
    const uint64_t* counter = &counters_[w * planes];
    const size_t end = std::min(n, (w + 1) * 64);
    for (size_t r = w * 64; r < end; ++r) {
      uint64_t matches = extra_[r];
      const unsigned bit = r % 64;
      for (int plane = 0; plane < planes; ++plane) matches += ((counter[plane] >> bit) & 1) << plane;
      if (matches == 0) continue;
      const uint64_t d = std::max(static_cast<uint64_t>(counts_[r]), countB);
      // The percent is at most 100 * matches / d: only a reference that can beat the best needs it.
      if (100 * matches < static_cast<uint64_t>(best + 1) * d) continue;
      best = std::max(best, SimilarityPercent(matches, d));
    }
  }
  return best;
}

}  // namespace tavrelo
