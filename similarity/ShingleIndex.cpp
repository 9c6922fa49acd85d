#include "similarity/ShingleIndex.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavrelo {
namespace {

// A posting turns dense when it holds this many references and at least 1/16 of all of them: adding its
// bitset (references / 256 blocks, a few operations each) then costs less than counting them one by one.
constexpr size_t kDenseMinimum = 64;
constexpr size_t kDenseShare = 16;
constexpr size_t kBlockWords = ShingleIndex::kBlockReferences / 64;
// A range of references is split among the jobs of a pool from this many blocks on, in parts of at least
// kPartBlocks: below that, waking a worker costs more than it saves.
constexpr size_t kSplitMinimumBlocks = 16;
constexpr size_t kPartBlocks = 8;

size_t SlotOf(uint32_t hash, size_t mask) {
  // Fibonacci hashing spreads hashes that share their low bits.
  return static_cast<size_t>((uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

// Four 64-bit words of a block, one operation at a time on each: what any processor has.
struct PortableOps {
  struct V {
    uint64_t w[kBlockWords];
  };
  static V Load(const uint64_t* p) {
    V v;
    std::memcpy(v.w, p, sizeof v.w);
    return v;
  }
  static void Store(uint64_t* p, const V& v) { std::memcpy(p, v.w, sizeof v.w); }
  static V Zeros() { return V{}; }
  static V Ones() { return V{{~0ull, ~0ull, ~0ull, ~0ull}}; }
  static V And(const V& a, const V& b) {
    return V{{a.w[0] & b.w[0], a.w[1] & b.w[1], a.w[2] & b.w[2], a.w[3] & b.w[3]}};
  }
  static V Or(const V& a, const V& b) {
    return V{{a.w[0] | b.w[0], a.w[1] | b.w[1], a.w[2] | b.w[2], a.w[3] | b.w[3]}};
  }
  static V Xor(const V& a, const V& b) {
    return V{{a.w[0] ^ b.w[0], a.w[1] ^ b.w[1], a.w[2] ^ b.w[2], a.w[3] ^ b.w[3]}};
  }
  // a & ~b
  static V AndNot(const V& a, const V& b) {
    return V{{a.w[0] & ~b.w[0], a.w[1] & ~b.w[1], a.w[2] & ~b.w[2], a.w[3] & ~b.w[3]}};
  }
  static bool IsZero(const V& v) { return (v.w[0] | v.w[1] | v.w[2] | v.w[3]) == 0; }
};

namespace portable {
using Ops = PortableOps;
#include "similarity/BitSlicedScan.inc"
}  // namespace portable

// Everything up to the pop is compiled for AVX2, so that 256-bit values pass between these functions in
// registers whether or not the compiler inlines them.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
// The block as one 256-bit register. Compiled, with everything else of this namespace, for AVX2: only
// ever called once BestCountingKernel has found it.
struct Ops {
  using V = __m256i;
  static V Load(const uint64_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void Store(uint64_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V Zeros() { return _mm256_setzero_si256(); }
  static V Ones() { return _mm256_set1_epi64x(-1); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
  static V AndNot(V a, V b) { return _mm256_andnot_si256(b, a); }
  static bool IsZero(V v) { return _mm256_testz_si256(v, v) != 0; }
};
#include "similarity/BitSlicedScan.inc"
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace

CountingKernel BestCountingKernel() {
  static const CountingKernel best =
      __builtin_cpu_supports("avx2") ? CountingKernel::kAvx2 : CountingKernel::kPortable;
  return best;
}

namespace {

int32_t ScanPortable(std::span<const ShingleIndex::Found> found,
                     std::span<const ShingleIndex::Repeats> repeats, std::span<const int32_t> counts,
                     size_t n, size_t first, size_t end, int planes, int32_t countB, uint64_t* counters) {
  return portable::ScanBlocks(found, repeats, counts, n, first, end, planes, countB, counters);
}

int32_t ScanAvx2(std::span<const ShingleIndex::Found> found, std::span<const ShingleIndex::Repeats> repeats,
                 std::span<const int32_t> counts, size_t n, size_t first, size_t end, int planes,
                 int32_t countB, uint64_t* counters) {
  return avx2::ScanBlocks(found, repeats, counts, n, first, end, planes, countB, counters);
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

bool ShingleIndex::FirstSight(Posting& p) {
  if (p.stamp == postingStamp_) return false;
  p.stamp = postingStamp_;
  return true;
}

void ShingleIndex::AddReference(Group& group, uint32_t id) {
  const size_t words = (id / kBlockReferences + 1) * kBlockWords;
  if (group.dense) {
    if (group.bits.size() < words) group.bits.resize(words, 0);
    group.bits[id / 64] |= uint64_t{1} << (id % 64);
    return;
  }
  group.references.push_back(id);
  if (group.references.size() >= kDenseMinimum && group.references.size() * kDenseShare >= id + 1) {
    group.bits.assign(words, 0);
    for (uint32_t r : group.references) group.bits[r / 64] |= uint64_t{1} << (r % 64);
    group.dense = true;
    group.references = {};
  }
}

void ShingleIndex::Add(const ShingleList& list) {
  const auto id = static_cast<uint32_t>(counts_.size());
  counts_.push_back(list.Count());
  maxCount_ = std::max(maxCount_, list.Count());
  ++stamp_;
  NextPostingStamp();
  // The distinct hashes, how often the list holds each, which groups they touch and how many of their
  // hashes; the hashes never seen form a group of their own.
  touchedGroups_.clear();
  touchedPostings_.clear();
  uint32_t fresh = 0;
  for (uint32_t hash : list.Items) {
    const uint32_t index = FindOrInsert(hash);
    Posting& p = postings_[index];
    if (!FirstSight(p)) {
      // A hash the list holds again: rare, so its entry is looked for from the end.
      auto again = std::find_if(touchedPostings_.rbegin(), touchedPostings_.rend(),
                                [index](const auto& t) { return t.first == index; });
      ++again->second;
      continue;
    }
    touchedPostings_.push_back({index, 1});
    if (p.group == kNoGroup) {
      ++fresh;
      continue;
    }
    Group& g = groups_[p.group];
    if (g.stamp != stamp_) {
      g.stamp = stamp_;
      g.touched = 0;
      touchedGroups_.push_back(p.group);
    }
    ++g.touched;
  }
  // A group held whole takes the reference; one held in part is split, and its touched hashes move to a
  // copy that takes the reference.
  for (uint32_t index : touchedGroups_) {
    Group& g = groups_[index];
    if (g.touched == g.hashes) {
      g.movedTo = index;
      AddReference(g, id);
      continue;
    }
    Group part;
    part.references = g.references;
    part.bits = g.bits;
    part.dense = g.dense;
    part.hashes = g.touched;
    g.hashes -= g.touched;
    AddReference(part, id);
    g.movedTo = static_cast<uint32_t>(groups_.size());
    groups_.push_back(std::move(part));  // "g" is not used after this
  }
  uint32_t freshGroup = kNoGroup;
  if (fresh > 0) {
    freshGroup = static_cast<uint32_t>(groups_.size());
    Group& g = groups_.emplace_back();
    g.hashes = fresh;
    AddReference(g, id);
  }
  for (const auto& [index, occurrences] : touchedPostings_) {
    Posting& p = postings_[index];
    p.group = p.group == kNoGroup ? freshGroup : groups_[p.group].movedTo;
    if (occurrences > 1) {
      if (p.repeats == kNoRepeats) {
        p.repeats = static_cast<uint32_t>(repeats_.size());
        repeats_.emplace_back();
      }
      repeats_[p.repeats].emplace_back(id, occurrences - 1);
    }
  }
}

void ShingleIndex::NextPostingStamp() {
  if (++postingStamp_ != 0) return;
  // After 2^32 lists the stamps start again from 1, with every posting unseen.
  for (Posting& p : postings_) p.stamp = 0;
  postingStamp_ = 1;
}

int32_t ShingleIndex::MaxSimilarity(size_t n, const ShingleList& list, WorkerPool* pool) {
  n = std::min(n, counts_.size());
  if (n == 0) return 0;
  found_.clear();
  foundRepeats_.clear();
  ++stamp_;
  NextPostingStamp();
  for (uint32_t hash : list.Items) {
    const uint32_t index = Find(hash);
    if (index == kNoPosting) continue;
    Posting& p = postings_[index];
    // Each distinct hash counts once, however often the list holds it.
    if (!FirstSight(p)) continue;
    if (p.repeats != kNoRepeats) foundRepeats_.emplace_back(repeats_[p.repeats]);
    Group& g = groups_[p.group];
    if (g.stamp != stamp_) {
      g.stamp = stamp_;
      g.touched = static_cast<uint32_t>(found_.size());
      Found& f = found_.emplace_back();
      if (g.dense) {
        f.bits = g.bits.data();
        f.bitBlocks = g.bits.size() / kBlockWords;
      } else {
        f.references = g.references;
      }
    }
    ++found_[g.touched].times;
  }
  if (found_.empty()) return 0;

  // A counter never exceeds its reference's Count(), so this many planes never overflow.
  const int planes = std::max(1, static_cast<int>(std::bit_width(static_cast<uint32_t>(maxCount_))));
  const size_t blocks = (n + kBlockReferences - 1) / kBlockReferences;
  size_t parts = 1;
  if (pool != nullptr && pool->Jobs() > 1 && blocks >= kSplitMinimumBlocks) {
    // More parts than jobs, so that a worker busy elsewhere leaves only a small part to wait for.
    parts = std::min(blocks / kPartBlocks, static_cast<size_t>(pool->Jobs()) * 4);
  }
  if (counters_.size() < parts) counters_.resize(parts);
  std::vector<int32_t> best(parts, 0);
  auto scan = [&](size_t part) {
    const size_t first = blocks * part / parts;
    const size_t end = blocks * (part + 1) / parts;
    std::vector<uint64_t>& counters = counters_[part];
    counters.resize(std::max(counters.size(), (end - first) * planes * kBlockWords));
    best[part] = kernel_ == CountingKernel::kAvx2 ? ScanAvx2(found_, foundRepeats_, counts_, n, first, end,
                                                             planes, list.Count(), counters.data())
                                                  : ScanPortable(found_, foundRepeats_, counts_, n, first,
                                                                 end, planes, list.Count(), counters.data());
  };
  if (parts == 1) {
    scan(0);
  } else {
    // The counters are sized here, not in the parts: a part must not allocate, nor throw.
    for (size_t part = 0; part < parts; ++part) {
      const size_t size = (blocks * (part + 1) / parts - blocks * part / parts) * planes * kBlockWords;
      if (counters_[part].size() < size) counters_[part].resize(size);
    }
    pool->ParallelFor(parts, scan);
  }
  return *std::max_element(best.begin(), best.end());
}

}  // namespace tavrelo
