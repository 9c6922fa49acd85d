#pragma once

// The references that hold every one of a few dense groups of a ShingleIndex, kept from one comparison to
// the next so that each is found only once; and, among those holders, which hold another group.
//
// Invariant: an entry's "ids" are exactly the references below its "covered" that hold every group of its
// key, ascending, and "byCount" holds the same references ordered by (Count(), id). A side of another
// group, below its own "covered", lists exactly the holders that hold that group (or, as it says, exactly
// those that do not). Both stay true as the index grows, because a group never loses a reference and a
// new reference takes the next id: the references below "covered" hold the same groups for good. So an
// entry or a side asked for again only reads what came since.
//
// Copies of one template whose sequential macros are at the same variants hold the same large groups:
// such copies come back every period of the macros, and their common references, which grow with the
// run, would otherwise be found anew, block by block over all references, for every copy.

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavrelo {

class GroupIntersections {
 public:
  static constexpr size_t kBlockReferences = 256;
  // A group as the index keeps it: a bitset over whole blocks of 256 references, or its references.
  struct Group {
    uint32_t id = 0;
    const uint64_t* bits = nullptr;
    size_t blocks = 0;
    std::span<const uint32_t> references;
    bool Holds(uint32_t r) const {
      if (bits != nullptr) return r / kBlockReferences < blocks && ((bits[r / 64] >> (r % 64)) & 1) != 0;
      return std::binary_search(references.begin(), references.end(), r);
    }
  };
  // The holders of one group besides the key's, on the side that has fewer of them.
  struct Side {
    size_t covered = 0;
    bool listsHolders = true;  // "references" hold the group; else they are those that do not
    std::vector<uint32_t> references;
    size_t others = 0;  // holders below "covered" not listed
  };
  struct Holders {
    size_t covered = 0;
    std::vector<uint32_t> ids;
    std::vector<std::pair<int32_t, uint32_t>> byCount;  // (Count(), id)
    std::unordered_map<uint32_t, Side> sides;           // by group
    uint64_t lastUse = 0;
  };

  // The references below n that hold every group of "key" (dense ones, at least one; the smallest first
  // reads the fewest blocks), as an entry that may also hold references from n on if an earlier call went
  // further. "counts" is the Count() of every reference. Valid until the next call of Of.
  Holders& Of(std::span<const Group> key, size_t n, std::span<const int32_t> counts);
  // The side of "group" among the holders below n, read for the holders that came since it was last asked.
  const Side& SideOf(Holders& holders, const Group& group, size_t n);

  // The first of [first, last) not below r, where [first, last) ascends: steps that double from "first",
  // then a binary search in the last of them. It costs the log of the distance, not of the whole range,
  // so that walking one ascending list along another costs little more than the shorter one.
  static const uint32_t* Gallop(const uint32_t* first, const uint32_t* last, uint32_t r);

  // Entries are dropped, the least recently used first, down to half of it, once they hold more than
  // kReferencesPerReference times the references asked for and kSpareReferences besides (counting their
  // keys, sides and what the maps cost as references): the groups of copies that never repeat would
  // otherwise pile up. That is 64 bytes for each reference of the index, which itself takes ten times
  // as much.
  static constexpr size_t kReferencesPerReference = 16;
  static constexpr size_t kSpareReferences = size_t{4} << 20;
  size_t HeldReferences() const { return heldReferences_; }

 private:
  struct KeyHash {
    size_t operator()(const std::vector<uint32_t>& key) const;
  };
  void Extend(Holders& holders, std::span<const Group> key, size_t n, std::span<const int32_t> counts);
  void DropLeastUsed(size_t keep);
  static size_t Size(const Holders& holders);

  std::unordered_map<std::vector<uint32_t>, Holders, KeyHash> entries_;
  size_t heldReferences_ = 0;
  uint64_t uses_ = 0;
  std::vector<uint32_t> key_;                        // scratch
  std::vector<std::pair<int32_t, uint32_t>> found_;  // scratch
};

}  // namespace tavrelo
