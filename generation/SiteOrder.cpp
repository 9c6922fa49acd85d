#include "generation/SiteOrder.h"

#include <algorithm>

namespace tavrelo {

void SiteOrder::Reset(size_t count) {
  ++relabellings_;
  size_ = count;
  if (entries_.size() < count) entries_.resize(count);
  const uint64_t spacing = kLabelEnd / (count + 1);
  for (size_t s = 0; s < count; ++s) {
    entries_[s] = {spacing * (s + 1), static_cast<int32_t>(s + 1), static_cast<int32_t>(s) - 1};
  }
  if (count > 0) entries_[count - 1].next = kNone;
}

void SiteOrder::InsertAfter(int32_t site, int32_t first, uint32_t count) {
  MakeRoomAfter(site, count);
  const int32_t after = entries_[site].next;
  const uint64_t low = entries_[site].label;
  const uint64_t gap = (LabelAfter(site) - low) / (count + 1);
  size_ += count;
  if (entries_.size() < size_) entries_.resize(std::max(size_, 2 * entries_.size()));
  int32_t previous = site;
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t s = first + static_cast<int32_t>(i);
    entries_[s] = {low + gap * (i + 1), kNone, previous};
    entries_[previous].next = s;
    previous = s;
  }
  entries_[previous].next = after;
  if (after != kNone) entries_[after].prev = previous;
}

void SiteOrder::Relabel(int32_t site, uint64_t count) {
  ++relabellings_;
  // Order maintenance: find the smallest aligned label range around the site that is sparse enough,
  // 2^i labels for at most 2^(i/2) sites, and spread its sites evenly over it. Sites that keep landing at
  // one place then cost O(log n) relabelling each instead of a relabelling of everything.
  const uint64_t own = entries_[site].label;
  int32_t first = site;
  int32_t last = site;
  uint64_t inRange = 1;
  for (int bits = 1; bits <= kLabelBits; ++bits) {
    const uint64_t low = own & ~((uint64_t{1} << bits) - 1);
    const uint64_t high = low + (uint64_t{1} << bits) - 1;
    while (entries_[first].prev != kNone && entries_[entries_[first].prev].label >= low) {
      first = entries_[first].prev;
      ++inRange;
    }
    while (entries_[last].next != kNone && entries_[entries_[last].next].label <= high) {
      last = entries_[last].next;
      ++inRange;
    }
    const uint64_t allowed = uint64_t{1} << (bits / 2);
    if (inRange + count > allowed) continue;
    // Spaced so that "count" more fit after any one of them.
    const uint64_t spacing = (uint64_t{1} << bits) / inRange;
    uint64_t label = low;
    for (int32_t s = first;; s = entries_[s].next, label += spacing) {
      entries_[s].label = label;
      if (s == last) break;
    }
    return;
  }
}

}  // namespace tavrelo
