#pragma once

// The order of a level's sites in its working text, as labels: the sites a replacement brings in go
// where the replaced one was, and comparing two sites' places is comparing two numbers.
//
// Invariant: the list holds every site made in the level, replaced ones too, in the order of the working
// text; labels strictly increase along it and stay below kLabelEnd. A relabelling keeps the order of all
// labels, so anything sorted by label stays sorted.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrelo {

class SiteOrder {
 public:
  // Labels live in [0, kLabelEnd); kLabelEnd stands for the place after the last site.
  static constexpr int kLabelBits = 62;
  static constexpr uint64_t kLabelEnd = uint64_t{1} << kLabelBits;

  // Sites 0 .. count - 1 in that order, spread evenly over the labels.
  void Reset(size_t count);
  // Puts the "count" sites from "first" on, which must be the next sites made, right after "site", in
  // that order.
  void InsertAfter(int32_t site, int32_t first, uint32_t count);

  uint64_t Label(int32_t site) const { return entries_[site].label; }
  // Counts the relabellings: a label read while it stays the same is still the site's.
  uint64_t Relabellings() const { return relabellings_; }
  size_t Size() const { return size_; }

 private:
  static constexpr int32_t kNone = -1;
  // Makes room for "count" labels between "site" and the one after it.
  void MakeRoomAfter(int32_t site, uint64_t count) {
    if (LabelAfter(site) - entries_[site].label <= count) Relabel(site, count);
  }
  void Relabel(int32_t site, uint64_t count);
  uint64_t LabelAfter(int32_t site) const {
    const int32_t next = entries_[site].next;
    return next == kNone ? kLabelEnd : entries_[next].label;
  }

  struct Entry {
    uint64_t label;
    int32_t next, prev;
  };
  // Only grows: the first size_ are the list's.
  std::vector<Entry> entries_;
  size_t size_ = 0;
  uint64_t relabellings_ = 0;
};

}  // namespace tavrelo
