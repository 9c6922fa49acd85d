/*
 * Finds which references hold all of a set of groups by ANDing the groups' bitsets block by block,
 * and caches the answer per set of groups. Of returns the entry for a key and has Extend read only
 * the references added since the entry was last covered; SideOf then splits those holders by one
 * further group. Of must therefore come first, with an n at least as large as the one given to
 * SideOf. All of them keep one running cost, heldReferences_, which Of checks against a budget
 * before it touches an entry.
 */
#include "similarity/GroupIntersections.h"

#include <algorithm>
#include <bit>

namespace tavrelo {
namespace {

// Four words; Extend writes out four in its mask's initialiser and its zero test, so a change of
// block size must reach those too.
constexpr size_t kBlockWords = GroupIntersections::kBlockReferences / 64;
// What an entry and a side cost besides their lists, counted as references (4 bytes each): the nodes
// and buckets of their maps, and the side's own fields.
constexpr size_t kEntryCost = 32;
constexpr size_t kSideCost = 24;
// A side turns to list the other holders once it lists this many more than twice those: a group held by
// about half of them would otherwise turn at every few holders.
constexpr size_t kTurnMargin = 64;

}  // namespace

// In 2 5 9 14 20 31 40 with r = 20, the steps 1 and 2 land on 5 and 14, the step of 4 would reach
// the end, and the binary search runs from 14 on. An empty range gives "last".
const uint32_t* GroupIntersections::Gallop(const uint32_t* first, const uint32_t* last, uint32_t r) {
  ptrdiff_t step = 1;
  while (last - first > step && first[step] < r) {
    first += step;
    step *= 2;
  }
  return std::lower_bound(first, last - first > step ? first + step + 1 : last, r);
}

// Depends on the order of the ids, so keys must be sorted before lookup.
size_t GroupIntersections::KeyHash::operator()(const std::vector<uint32_t>& key) const {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint32_t group : key) hash = (hash ^ group) * 0x100000001b3ull;
  return static_cast<size_t>(hash);
}

GroupIntersections::Holders& GroupIntersections::Of(std::span<const Group> key, size_t n,
                                                    std::span<const int32_t> counts) {
  const size_t budget = kReferencesPerReference * n + kSpareReferences;
  // Done before the lookup, so that the entry returned is never one just dropped.
  if (heldReferences_ > budget) DropLeastUsed(budget / 2);
  key_.clear();
  for (const Group& g : key) key_.push_back(g.id);
  // Only the copy is sorted: the same groups in another order find the same entry, while Extend
  // still reads them in the caller's order.
  std::sort(key_.begin(), key_.end());
  auto [entry, added] = entries_.try_emplace(key_);
  if (added) heldReferences_ += kEntryCost + key_.size();
  Holders& holders = entry->second;
  holders.lastUse = ++uses_;
  if (holders.covered < n) Extend(holders, key, n, counts);
  return holders;
}

void GroupIntersections::Extend(Holders& holders, std::span<const Group> key, size_t n,
                                std::span<const int32_t> counts) {
  const size_t from = holders.covered;
  const size_t endBlock = (n + kBlockReferences - 1) / kBlockReferences;
  found_.clear();
  // The block that "covered" falls in is read again whole: from 300 to n = 600, blocks 1 and 2 are
  // read, and the bits for 256 to 299 and from 600 on are passed over.
  for (size_t block = from / kBlockReferences; block < endBlock; ++block) {
    uint64_t mask[kBlockWords] = {~0ull, ~0ull, ~0ull, ~0ull};
    for (const Group& g : key) {
      if (block >= g.blocks) {
        std::fill(mask, mask + kBlockWords, 0);
        break;
      }
      const uint64_t* bits = g.bits + block * kBlockWords;
      for (size_t w = 0; w < kBlockWords; ++w) mask[w] &= bits[w];
      if ((mask[0] | mask[1] | mask[2] | mask[3]) == 0) break;
    }
    for (size_t w = 0; w < kBlockWords; ++w) {
      for (uint64_t bits = mask[w]; bits != 0; bits &= bits - 1) {
        const size_t r = block * kBlockReferences + w * 64 + static_cast<size_t>(std::countr_zero(bits));
        if (r < from) continue;
        if (r >= n) break;
        holders.ids.push_back(static_cast<uint32_t>(r));
        found_.emplace_back(counts[r], static_cast<uint32_t>(r));
      }
    }
  }
  holders.covered = n;
  heldReferences_ += found_.size();
  std::sort(found_.begin(), found_.end());
  const auto middle = static_cast<std::ptrdiff_t>(holders.byCount.size());
  holders.byCount.insert(holders.byCount.end(), found_.begin(), found_.end());
  // Only the new pairs were sorted; merging them in keeps the whole ordered, provided a
  // reference's count never changes.
  std::inplace_merge(holders.byCount.begin(), holders.byCount.begin() + middle, holders.byCount.end());
}

const GroupIntersections::Side& GroupIntersections::SideOf(Holders& holders, const Group& group, size_t n) {
  auto [entry, added] = holders.sides.try_emplace(group.id);
  if (added) heldReferences_ += kSideCost;
  Side& side = entry->second;
  if (side.covered >= n) return side;
  const size_t before = side.references.size();
  auto r = std::lower_bound(holders.ids.begin(), holders.ids.end(), static_cast<uint32_t>(side.covered));
  // The holders ascend, so a group's list of references is read forward along with them.
  const uint32_t* reference = group.references.data();
  const uint32_t* end = reference + group.references.size();
  for (; r != holders.ids.end() && *r < n; ++r) {
    bool holds;
    if (group.bits != nullptr) {
      holds = group.Holds(*r);
    } else {
      reference = Gallop(reference, end, *r);
      holds = reference != end && *reference == *r;
    }
    if (holds == side.listsHolders) {
      side.references.push_back(*r);
    } else {
      ++side.others;
    }
  }
  side.covered = n;
  // With 100 listed and 17 others, 100 > 98 turns the side; it then lists 17 and turns back only
  // past 264.
  if (side.references.size() > 2 * side.others + kTurnMargin) {
    // The holders below "covered" that the side did not list, by one walk along both lists.
    std::vector<uint32_t> others;
    others.reserve(side.others);
    auto listed = side.references.begin();
    // Stops at "covered", since the entry may hold later references that this side has not sorted
    // yet.
    for (auto id = holders.ids.begin(); id != holders.ids.end() && *id < side.covered; ++id) {
      if (listed != side.references.end() && *listed == *id) {
        ++listed;
      } else {
        others.push_back(*id);
      }
    }
    side.others = side.references.size();
    side.references = std::move(others);
    side.listsHolders = !side.listsHolders;
  }
  heldReferences_ = heldReferences_ + side.references.size() - before;
  return side;
}

// Must mirror what Extend and SideOf add, or the running cost drifts.
size_t GroupIntersections::Size(const Holders& holders) {
  size_t size = holders.ids.size();
  for (const auto& [group, side] : holders.sides) size += kSideCost + side.references.size();
  return size;
}

void GroupIntersections::DropLeastUsed(size_t keep) {
  std::vector<std::pair<uint64_t, const std::vector<uint32_t>*>> byUse;
  byUse.reserve(entries_.size());
  // Pointers to the keys stay good while other entries are erased, as the map keeps each in its
  // own node.
  for (const auto& [key, holders] : entries_) byUse.emplace_back(holders.lastUse, &key);
  std::sort(byUse.begin(), byUse.end());
  for (const auto& [use, key] : byUse) {
    if (heldReferences_ <= keep) break;
    auto entry = entries_.find(*key);
    heldReferences_ -= kEntryCost + entry->first.size() + Size(entry->second);
    entries_.erase(entry);
  }
}

}  // namespace tavrelo
