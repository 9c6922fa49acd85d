#pragma once

// The reference shingle lists of a generation run, indexed so that comparing a new list with all of them
// costs the lists that share its hashes, not references × shingles². Gives exactly the integers that
// comparing the lists one by one (MaxSimilarity of Shingles.h) gives.
//
// Hashes held by exactly the same references form one group, kept once: the shingles around one macro
// reference of a template come and go together in its copies. A new list splits the groups it holds
// only part of. Comparing a list then adds each group it touches once, times the number of its hashes
// there, into bit-sliced counters: one counter per reference, bit p of every counter of a block of 256
// references in one word plane.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/WorkerPool.h"
#include "similarity/GroupIntersections.h"
#include "similarity/Shingles.h"

namespace tavrelo {

// How the bit-sliced counters are added up: 64-bit words anywhere, or 256-bit AVX2 registers.
enum class CountingKernel { kPortable, kAvx2 };
// The fastest kernel the running processor has.
CountingKernel BestCountingKernel();

class ShingleIndex {
 public:
  explicit ShingleIndex(CountingKernel kernel = BestCountingKernel()) : kernel_(kernel) {}

  // Adds a reference list; the lists are numbered in the order they are added, from 0.
  void Add(const ShingleList& list);
  // Adds the list that the last MaxSimilarity compared, which must be unchanged since, as Add does; it
  // reuses what that comparison looked up, sparing half the lookups, most of which miss the caches in a
  // large index.
  void AddCompared(const ShingleList& list);
  size_t Size() const { return counts_.size(); }

  // The largest CompareShingles(reference i, list) over the references i < n (n at most Size()), or 0
  // for n = 0. With a pool, a long range of references is split among its jobs; the index must not
  // change meanwhile.
  int32_t MaxSimilarity(size_t n, const ShingleList& list, WorkerPool* pool = nullptr);

  // References per block: the bit-sliced counters and the bitsets of dense postings come in blocks of
  // four 64-bit words, one AVX2 register.
  static constexpr size_t kBlockReferences = GroupIntersections::kBlockReferences;

  // A group that the list in hand touches, as the counting reads it: a bitset of whole blocks, or the
  // references that hold its hashes; and how many of the list's hashes are in it.
  struct Found {
    const uint64_t* bits = nullptr;
    size_t bitBlocks = 0;
    std::span<const uint32_t> references;
    uint32_t times = 0;
    uint32_t group = 0;      // its index
    uint32_t size = 0;       // references that hold the group
    bool mandatory = false;  // see MaxOfMandatory
  };
  // (reference, occurrences - 1) of a hash, where it occurs more than once in a reference.
  using Repeats = std::span<const std::pair<uint32_t, uint32_t>>;

 private:
  static constexpr uint32_t kNoGroup = UINT32_MAX;
  static constexpr uint32_t kNoRepeats = UINT32_MAX;
  // One hash: its group, the list that last touched it (a list may hold it more than once), and the
  // references where it repeats, an index of repeats_ (few hashes repeat inside a text).
  struct Posting {
    uint32_t group = kNoGroup;  // kNoGroup while just inserted
    uint32_t stamp = 0;
    uint32_t repeats = kNoRepeats;
  };
  // Marks a posting as seen by the list in hand; false when it already was.
  bool FirstSight(Posting& p);
  void NextPostingStamp();
  // The references that hold every hash of a group: a list while few do; a bitset of whole blocks over
  // all references once many do.
  struct Group {
    std::vector<uint32_t> references;  // ascending, while sparse
    std::vector<uint64_t> bits;        // once dense
    bool dense = false;
    uint32_t size = 0;    // references that hold the group
    uint32_t hashes = 0;  // postings in the group
    // Scratch of Add and MaxSimilarity: the list that last touched the group, how many of its hashes
    // that list holds, and (in Add) the group that those hashes move to.
    uint64_t stamp = 0;
    uint32_t touched = 0;
    uint32_t movedTo = 0;
  };
  void AddReference(Group& group, uint32_t id);

  static GroupIntersections::Group GroupOf(const Found& f);
  static bool Holds(const Found& f, uint32_t r);
  // How many hashes of the list in hand reference r holds: its found groups (all, or those not
  // mandatory) and its repeats.
  uint64_t Matches(uint32_t r, bool skipMandatory) const;
  // MaxSimilarity without counting every reference, when the best of a few likely references leaves
  // only those that hold certain groups, the mandatory ones, in the running; nullopt when no group is
  // mandatory. Its parts use found_ and mandatory_ as they are.
  std::optional<int32_t> MaxOfMandatory(size_t n, int32_t count);
  struct Best {
    int32_t percent = 0;
    uint32_t reference = 0;
  };
  // What a reference is looked at with: the range, the list's Count(), the most any reference can match,
  // and the hashes of the mandatory groups.
  struct Candidates {
    size_t n;
    uint64_t countB, most, mandatoryTimes;
  };
  void Consider(Best& best, uint32_t r, uint64_t matches, uint64_t countB) const;
  // Reference r, if it holds every mandatory group ("denseHeld": the dense ones are known to be held).
  void ConsiderCandidate(Best& best, uint32_t r, const Candidates& c, bool denseHeld) const;
  // The references that hold every dense mandatory group, when the smallest mandatory group is dense.
  void ConsiderHoldersOfDense(Best& best, const Candidates& c);

  // Open addressing from hash to posting index.
  struct Slot {
    uint32_t hash;
    uint32_t posting;  // index + 1; 0 marks an empty slot
  };
  static constexpr uint32_t kNoPosting = UINT32_MAX;
  uint32_t Find(uint32_t hash) const;  // kNoPosting when absent
  uint32_t FindOrInsert(uint32_t hash);
  // Makes room for at least "atLeast" hashes.
  void Grow(size_t atLeast);
  // The posting of every hash of the list, in order, into lookups_: inserting the new ones, or kNoPosting
  // for them.
  void LookUp(const ShingleList& list, bool insert);
  // The postings of the hashes that lookups_ does not hold yet, inserted.
  void InsertNotFound(const ShingleList& list);
  // Add, with lookups_ already holding the postings of the list's hashes found before ("looked").
  void AddLookingUp(const ShingleList& list, bool looked);
  // Adds the hashes of repeatedPostings_, held by the list more than once, to their touchedPostings_.
  void CountRepeatedPostings();

  CountingKernel kernel_;
  std::vector<Slot> slots_;
  size_t used_ = 0;
  std::vector<Posting> postings_;
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> repeats_;  // (reference, occurrences - 1)
  std::vector<uint32_t> mostRepeats_;  // the largest occurrences - 1 of every list of repeats_
  std::vector<Group> groups_;
  std::vector<int32_t> counts_;  // Count() of every reference
  int32_t maxCount_ = 0;
  uint64_t stamp_ = 0;         // one per Add and per MaxSimilarity, for the groups
  uint32_t postingStamp_ = 0;  // the same for the postings, kept small; 0 is never a list's

  // Scratch, kept to reuse its memory: the groups and postings that a list touches (with how often the
  // list holds each), the repeats of its hashes, and the counters of every part of the reference range.
  std::vector<uint32_t> touchedGroups_;
  std::vector<std::pair<uint32_t, uint32_t>> touchedPostings_;
  std::vector<uint32_t> repeatedPostings_;
  std::vector<uint32_t> touchedOrder_;
  std::vector<uint32_t> lookups_;
  std::vector<Found> found_;
  std::vector<Repeats> foundRepeats_;
  uint64_t mostRepeated_ = 0;  // the sum of mostRepeats_ over foundRepeats_
  std::vector<uint32_t> mandatory_;
  std::vector<GroupIntersections::Group> denseMandatory_;
  // Scratch of ConsiderHoldersOfDense: the holders that may match other than most do, each once, with
  // the difference; marked with the stamp of the comparison in hand, and where each is in the list.
  std::vector<std::pair<uint32_t, int64_t>> exceptions_;
  std::vector<uint32_t> exceptionMarks_;
  std::vector<uint32_t> exceptionAt_;
  uint32_t exceptionStamp_ = 0;
  GroupIntersections intersections_;
  uint32_t lastBest_ = 0;  // the reference most like the list before
  // The list that the last MaxSimilarity looked up, and how many references there were; nullptr after
  // anything else.
  const ShingleList* compared_ = nullptr;
  size_t comparedReferences_ = 0;
  std::vector<std::vector<uint64_t>> counters_;
};

}  // namespace tavrelo
