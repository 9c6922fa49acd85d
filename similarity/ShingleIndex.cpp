#include "similarity/ShingleIndex.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace tavrelo {
namespace {

// A group turns dense when it holds this many references and at least 1/kDenseShare of all of them: adding
// its bitset (references / 256 blocks, a few operations each) then costs less than counting them one by one.
constexpr size_t kDenseMinimum = 64;
constexpr size_t kDenseShare = 256;
constexpr size_t kBlockWords = ShingleIndex::kBlockReferences / 64;
// A range of references is split among the jobs of a pool from this many blocks on, in parts of at least
// kPartBlocks: below that, waking a worker costs more than it saves.
constexpr size_t kSplitMinimumBlocks = 16;
constexpr size_t kPartBlocks = 8;
// From this many references on, MaxSimilarity first tries to rule most of them out (MaxOfMandatory).
constexpr size_t kMandatoryMinimum = 1024;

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
                     size_t n, size_t first, size_t end, int planes, int32_t countB, uint64_t* counters,
                     uint32_t& bestReference) {
  return portable::ScanBlocks(found, repeats, counts, n, first, end, planes, countB, counters, bestReference);
}

int32_t ScanAvx2(std::span<const ShingleIndex::Found> found, std::span<const ShingleIndex::Repeats> repeats,
                 std::span<const int32_t> counts, size_t n, size_t first, size_t end, int planes,
                 int32_t countB, uint64_t* counters, uint32_t& bestReference) {
  return avx2::ScanBlocks(found, repeats, counts, n, first, end, planes, countB, counters, bestReference);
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
  if ((used_ + 1) * 2 > slots_.size()) Grow(used_ + 1);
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

void ShingleIndex::Grow(size_t atLeast) {
  std::vector<Slot> old = std::move(slots_);
  size_t size = std::max<size_t>(1024, old.size() * 2);
  while (size < atLeast * 2) size *= 2;
  slots_.assign(size, Slot{0, 0});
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
  ++group.size;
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

void ShingleIndex::CountRepeatedPostings() {
  // Both sorted by posting, the repeats meet their entries of touchedPostings_ in one walk, however many
  // there are; touchedPostings_ itself keeps its order.
  std::sort(repeatedPostings_.begin(), repeatedPostings_.end());
  touchedOrder_.resize(touchedPostings_.size());
  std::iota(touchedOrder_.begin(), touchedOrder_.end(), 0u);
  std::sort(touchedOrder_.begin(), touchedOrder_.end(),
            [this](uint32_t a, uint32_t b) { return touchedPostings_[a].first < touchedPostings_[b].first; });
  size_t at = 0;
  for (const uint32_t index : repeatedPostings_) {
    while (touchedPostings_[touchedOrder_[at]].first != index) ++at;
    ++touchedPostings_[touchedOrder_[at]].second;
  }
  repeatedPostings_.clear();
}

void ShingleIndex::Add(const ShingleList& list) {
  AddLookingUp(list, false);
}

void ShingleIndex::AddCompared(const ShingleList& list) {
  AddLookingUp(list, compared_ == &list && comparedReferences_ == counts_.size() &&
                         lookups_.size() == list.Items.size());
}

void ShingleIndex::AddLookingUp(const ShingleList& list, bool looked) {
  compared_ = nullptr;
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
  if (looked) {
    InsertNotFound(list);
  } else {
    LookUp(list, true);
  }
  for (const uint32_t index : lookups_) {
    Posting& p = postings_[index];
    if (!FirstSight(p)) {
      repeatedPostings_.push_back(index);  // a hash the list holds again: counted below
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
  if (!repeatedPostings_.empty()) CountRepeatedPostings();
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
    part.size = g.size;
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
        mostRepeats_.push_back(0);
      }
      repeats_[p.repeats].emplace_back(id, occurrences - 1);
      mostRepeats_[p.repeats] = std::max(mostRepeats_[p.repeats], occurrences - 1);
    }
  }
}

void ShingleIndex::LookUp(const ShingleList& list, bool insert) {
  // In a large index nearly every lookup misses the caches: the slot of a hash some places ahead is asked
  // for while the one in hand is looked up, and each posting and its group as soon as it is known, so
  // that the misses overlap instead of coming one after the other.
  constexpr size_t kAhead = 8;
  const std::vector<uint32_t>& items = list.Items;
  lookups_.resize(items.size());
  if (insert && (used_ + items.size()) * 2 > slots_.size()) Grow(used_ + items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kAhead < items.size() && !slots_.empty()) {
      __builtin_prefetch(&slots_[SlotOf(items[i + kAhead], slots_.size() - 1)]);
    }
    const uint32_t index = insert ? FindOrInsert(items[i]) : Find(items[i]);
    lookups_[i] = index;
    if (index != kNoPosting) __builtin_prefetch(&postings_[index]);
  }
  for (uint32_t index : lookups_) {
    if (index != kNoPosting && postings_[index].group != kNoGroup)
      __builtin_prefetch(&groups_[postings_[index].group]);
  }
}

void ShingleIndex::InsertNotFound(const ShingleList& list) {
  const std::vector<uint32_t>& items = list.Items;
  if ((used_ + items.size()) * 2 > slots_.size()) Grow(used_ + items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (lookups_[i] == kNoPosting) lookups_[i] = FindOrInsert(items[i]);
  }
}

void ShingleIndex::NextPostingStamp() {
  if (++postingStamp_ != 0) return;
  // After 2^32 lists the stamps start again from 1, with every posting unseen.
  for (Posting& p : postings_) p.stamp = 0;
  postingStamp_ = 1;
}

int32_t ShingleIndex::MaxSimilarity(size_t n, const ShingleList& list, WorkerPool* pool) {
  compared_ = nullptr;
  n = std::min(n, counts_.size());
  if (n == 0) return 0;
  found_.clear();
  foundRepeats_.clear();
  mostRepeated_ = 0;
  ++stamp_;
  NextPostingStamp();
  LookUp(list, false);
  compared_ = &list;
  comparedReferences_ = counts_.size();
  for (const uint32_t index : lookups_) {
    if (index == kNoPosting) continue;
    Posting& p = postings_[index];
    // Each distinct hash counts once, however often the list holds it.
    if (!FirstSight(p)) continue;
    if (p.repeats != kNoRepeats) {
      foundRepeats_.emplace_back(repeats_[p.repeats]);
      mostRepeated_ += mostRepeats_[p.repeats];
    }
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
      f.size = g.size;
      f.group = p.group;
    }
    ++found_[g.touched].times;
  }
  if (found_.empty()) return 0;
  if (n >= kMandatoryMinimum) {
    if (std::optional<int32_t> best = MaxOfMandatory(n, list.Count())) return *best;
  }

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
  std::vector<uint32_t> bestReference(parts, 0);
  auto scan = [&](size_t part) {
    const size_t first = blocks * part / parts;
    const size_t end = blocks * (part + 1) / parts;
    std::vector<uint64_t>& counters = counters_[part];
    counters.resize(std::max(counters.size(), (end - first) * planes * kBlockWords));
    best[part] = kernel_ == CountingKernel::kAvx2
                     ? ScanAvx2(found_, foundRepeats_, counts_, n, first, end, planes, list.Count(),
                                counters.data(), bestReference[part])
                     : ScanPortable(found_, foundRepeats_, counts_, n, first, end, planes, list.Count(),
                                    counters.data(), bestReference[part]);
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
  const auto part = static_cast<size_t>(std::max_element(best.begin(), best.end()) - best.begin());
  lastBest_ = bestReference[part];
  return best[part];
}

GroupIntersections::Group ShingleIndex::GroupOf(const Found& f) {
  return {f.group, f.bits, f.bitBlocks, f.references};
}

bool ShingleIndex::Holds(const Found& f, uint32_t r) {
  return GroupOf(f).Holds(r);
}

uint64_t ShingleIndex::Matches(uint32_t r, bool skipMandatory) const {
  uint64_t matches = 0;
  for (const Found& f : found_) {
    if (!(skipMandatory && f.mandatory) && Holds(f, r)) matches += f.times;
  }
  for (const Repeats& list : foundRepeats_) {
    auto repeat = std::lower_bound(list.begin(), list.end(), std::pair<uint32_t, uint32_t>(r, 0));
    if (repeat != list.end() && repeat->first == r) matches += repeat->second;
  }
  return matches;
}

std::optional<int32_t> ShingleIndex::MaxOfMandatory(size_t n, int32_t count) {
  // The best of a few likely references: the one most like the list before and the one after it (copies
  // of one template repeat with the period of their sequential macros), and the newest.
  const auto countB = static_cast<uint64_t>(count);
  Best best;
  for (size_t r : {size_t{lastBest_} + 1, size_t{lastBest_}, n - 1}) {
    if (r < n) Consider(best, static_cast<uint32_t>(r), Matches(static_cast<uint32_t>(r), false), countB);
  }
  lastBest_ = best.reference;
  uint64_t most = mostRepeated_;
  for (const Found& f : found_) most += f.times;
  // A reference beats "best" only with at least t matches (its d is at least countB), and holds at most
  // all the list's found hashes and their largest repeats: so it must hold every group that has more of
  // the list's hashes than that leaves to spare.
  const uint64_t t = std::max<uint64_t>(1, ((best.percent + 1) * countB + 99) / 100);
  if (best.percent >= 100 || t > most) return best.percent;
  const uint64_t spare = most - t;
  mandatory_.clear();
  uint64_t mandatoryTimes = 0;
  for (uint32_t i = 0; i < found_.size(); ++i) {
    found_[i].mandatory = found_[i].times > spare;
    if (found_[i].mandatory) {
      mandatory_.push_back(i);
      mandatoryTimes += found_[i].times;
    }
  }
  if (mandatory_.empty()) return std::nullopt;
  // The smallest first: it rules out the most.
  std::sort(mandatory_.begin(), mandatory_.end(),
            [this](uint32_t a, uint32_t b) { return found_[a].size < found_[b].size; });
  const Candidates candidates{n, countB, most, mandatoryTimes};
  const Found& smallest = found_[mandatory_[0]];
  if (smallest.bits == nullptr) {
    for (uint32_t r : smallest.references) {
      if (r >= n) break;
      ConsiderCandidate(best, r, candidates, false);
    }
  } else {
    ConsiderHoldersOfDense(best, candidates);
  }
  lastBest_ = best.reference;
  return best.percent;
}

void ShingleIndex::Consider(Best& best, uint32_t r, uint64_t matches, uint64_t countB) const {
  const int32_t percent = SimilarityPercent(matches, std::max(static_cast<uint64_t>(counts_[r]), countB));
  if (percent > best.percent) best = {percent, r};
}

void ShingleIndex::ConsiderCandidate(Best& best, uint32_t r, const Candidates& c, bool denseHeld) const {
  // Whether r could beat "best" at all: it matches no more than the list's found hashes (with their
  // repeats), nor than its own Count().
  const auto d = static_cast<uint64_t>(counts_[r]);
  if (SimilarityPercent(std::min(c.most, d), std::max(d, c.countB)) <= best.percent) return;
  for (size_t i = 1; i < mandatory_.size(); ++i) {
    const Found& f = found_[mandatory_[i]];
    if (!(denseHeld && f.bits != nullptr) && !Holds(f, r)) return;
  }
  // It holds every mandatory group and their hashes; only the others are looked at.
  Consider(best, r, c.mandatoryTimes + Matches(r, true), c.countB);
}

void ShingleIndex::ConsiderHoldersOfDense(Best& best, const Candidates& c) {
  denseMandatory_.clear();
  for (uint32_t i : mandatory_) {
    if (found_[i].bits != nullptr) denseMandatory_.push_back(GroupOf(found_[i]));
  }
  GroupIntersections::Holders& holders = intersections_.Of(denseMandatory_, c.n, counts_);
  if (denseMandatory_.size() < mandatory_.size()) {
    // A sparse mandatory group, larger than the smallest dense one: each holder is looked up in it.
    for (uint32_t r : holders.ids) {
      if (r >= c.n) break;
      ConsiderCandidate(best, r, c, true);
    }
    return;
  }
  // Every holder matches the mandatory hashes, and most of them match the same others: the hashes of the
  // groups that most holders hold. The few that differ, the exceptions, are looked at one by one; of all
  // the rest only the shortest can be the best. The exceptions are the holders on the smaller side of
  // each other group (the holders among its references, when they are fewer than the holders), and the
  // holders with repeats. Each exception's matches differ from the common ones by the groups on whose
  // smaller side it is, and by its repeats: they are summed as it is found.
  exceptions_.clear();
  exceptionMarks_.resize(counts_.size(), 0);
  exceptionAt_.resize(counts_.size());
  if (++exceptionStamp_ == 0) {
    std::fill(exceptionMarks_.begin(), exceptionMarks_.end(), 0);
    exceptionStamp_ = 1;
  }
  auto except = [&](uint32_t r, int64_t difference) {
    if (exceptionMarks_[r] != exceptionStamp_) {
      exceptionMarks_[r] = exceptionStamp_;
      exceptionAt_[r] = static_cast<uint32_t>(exceptions_.size());
      exceptions_.push_back({r, 0});
    }
    exceptions_[exceptionAt_[r]].second += difference;
  };
  // The holders among ascending references.
  auto exceptHolders = [&](auto references, auto reference, auto difference) {
    const uint32_t* holder = holders.ids.data();
    const uint32_t* end = std::lower_bound(holder, holder + holders.ids.size(), static_cast<uint32_t>(c.n));
    for (const auto& item : references) {
      holder = GroupIntersections::Gallop(holder, end, reference(item));
      if (holder == end) break;
      if (*holder == reference(item)) except(*holder, difference(item));
    }
  };
  uint64_t common = c.mandatoryTimes;
  for (const Found& f : found_) {
    if (f.mandatory) continue;
    if (f.bits == nullptr && f.references.size() <= holders.ids.size()) {
      exceptHolders(
          f.references, [](uint32_t r) { return r; }, [&f](uint32_t) { return int64_t{f.times}; });
      continue;
    }
    const GroupIntersections::Side& side = intersections_.SideOf(holders, GroupOf(f), c.n);
    if (!side.listsHolders) common += f.times;
    const int64_t difference = side.listsHolders ? int64_t{f.times} : -int64_t{f.times};
    for (uint32_t r : side.references) {
      if (r >= c.n) break;
      except(r, difference);
    }
  }
  for (const Repeats& list : foundRepeats_) {
    exceptHolders(
        list, [](const std::pair<uint32_t, uint32_t>& repeat) { return repeat.first; },
        [](const std::pair<uint32_t, uint32_t>& repeat) { return int64_t{repeat.second}; });
  }
  for (const auto& [r, difference] : exceptions_) {
    Consider(best, r, static_cast<uint64_t>(static_cast<int64_t>(common) + difference), c.countB);
  }
  for (const auto& [count, r] : holders.byCount) {
    if (r >= c.n || exceptionMarks_[r] == exceptionStamp_) continue;
    Consider(best, r, common, c.countB);
    break;
  }
}

}  // namespace tavrelo
