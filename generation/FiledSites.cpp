/*
 * Holds the paths that the inline code of the header falls back on when the first exact site or a
 * plain append does not settle the matter. Starting a level points cursors at the input's own
 * lists and copies nothing. Sites filed later go to a sorted list or a heap, and a full search
 * compares the heads of all four sources and moves past the winner.
 */
#include "generation/FiledSites.h"

#include <algorithm>

namespace tavrelo {

FiledSites::FiledSites(size_t macroCount, const std::vector<uint8_t>& replaced, const SiteOrder& order)
    : replaced_(replaced),
      order_(order),
      filings_(macroCount),
      settled_(macroCount, Settled{nullptr, kUnsettled, kNoSite}) {}

void FiledSites::StartLevel(const TextSites& input) {
  // Raising the level empties every filing at once: one with an older level counts as empty and is
  // reset by Current when next used.
  ++level_;
  for (int32_t macro : input.Filed()) {
    Filing& filed = Current(macro);
    const std::span<const int32_t> exact = input.ExactSites(macro);
    const std::span<const int32_t> longer = input.LongerSites(macro);
    filed.exact = {exact.data(), static_cast<uint32_t>(exact.size()), 0};
    filed.longer = {longer.data(), static_cast<uint32_t>(longer.size()), 0};
    // The lists are in text order, so the front is the first longer site. kNoSite is above any
    // site number, so the test against the visited site passes when there is none.
    settled_[macro] = {exact.data(), 0, longer.empty() ? kNoSite : longer.front()};
  }
}

FiledSites::Filing& FiledSites::Current(int32_t macro) {
  Filing& filing = filings_[macro];
  if (filing.level != level_) {
    filing.level = level_;
    filing.exact = {};
    filing.longer = {};
    // Clearing keeps the capacity, so later levels can file without allocating again.
    filing.later.clear();
    filing.laterAt = 0;
    filing.earlier.clear();
    filing.earlierCount = 0;
  }
  return filing;
}

void FiledSites::FileAnew(int32_t macro, int32_t site) {
  Filing& filing = Current(macro);
  auto& later = filing.later;
  // Order matters only from laterAt on: when all before it is passed, any site may be appended.
  // This test also keeps back() off an empty list.
  if (later.size() == filing.laterAt || Before(later.back(), site)) {
    later.push_back(site);
    filing.lastLabel = order_.Label(site);
    filing.lastLabelled = order_.Relabellings();
    return;
  }
  // A site some places back goes into the list; one further back into the heap, so that sites that keep
  // landing before many others cost O(log n) each.
  constexpr size_t kInsertedBack = 64;
  const size_t live = later.size() - filing.laterAt;
  // With 100 sites not yet passed, the window is the last 64, and a site goes in if it follows the
  // 36th. With 64 or fewer it always goes in.
  const auto back = later.end() - static_cast<std::ptrdiff_t>(std::min(live, kInsertedBack));
  if (back == later.begin() + filing.laterAt || Before(*(back - 1), site)) {
    later.insert(
        std::upper_bound(back, later.end(), site, [this](int32_t a, int32_t b) { return Before(a, b); }),
        site);
    return;
  }
  filing.earlier.push_back(site);
  // The comparison is reversed because std heaps keep the greatest on top, and here the least
  // label must be there.
  std::push_heap(filing.earlier.begin(), filing.earlier.end(),
                 [this](int32_t a, int32_t b) { return Before(b, a); });
  filing.earlierCount = static_cast<uint32_t>(filing.earlier.size());
}

int32_t FiledSites::FirstLiveEarlier(Filing& filing) const {
  auto& heap = filing.earlier;
  // Only the top is checked, so replaced sites deeper in the heap stay, and are counted, until
  // they surface.
  while (!heap.empty() && replaced_[heap.front()]) {
    std::pop_heap(heap.begin(), heap.end(), [this](int32_t a, int32_t b) { return Before(b, a); });
    heap.pop_back();
  }
  filing.earlierCount = static_cast<uint32_t>(heap.size());
  return heap.empty() ? kNone : heap.front();
}

int32_t FiledSites::TakeFirstOfAll(Filing& filing) {
  // The first of each list, and the list it is from; the list that gives the first passes it, as the
  // caller replaces it, so that the next search of the macro starts past it.
  enum From { kExact, kLonger, kLater, kEarlier } from = kExact;
  int32_t first = FirstLive(filing.exact);
  // With labels 40 in exact, 25 in later and 30 in earlier, later wins and only its cursor moves;
  // the other two stay for the next search.
  auto consider = [&](int32_t candidate, From list) {
    if (candidate != kNone && (first == kNone || Before(candidate, first))) {
      first = candidate;
      from = list;
    }
  };
  consider(FirstLive(filing.longer), kLonger);
  if (filing.laterAt < filing.later.size()) consider(FirstLiveLater(filing), kLater);
  if (!filing.earlier.empty()) consider(FirstLiveEarlier(filing), kEarlier);
  if (first == kNone) return kNone;
  switch (from) {
    case kExact:
      ++filing.exact.at;
      break;
    case kLonger:
      ++filing.longer.at;
      break;
    case kLater:
      ++filing.laterAt;
      break;
    case kEarlier:
      std::pop_heap(filing.earlier.begin(), filing.earlier.end(),
                    [this](int32_t a, int32_t b) { return Before(b, a); });
      filing.earlier.pop_back();
      filing.earlierCount = static_cast<uint32_t>(filing.earlier.size());
      break;
  }
  return first;
}

}  // namespace tavrelo
