#pragma once

// The sites of a level's working text filed under each macro whose stored name their runs begin with,
// so that the first occurrence of a reference is the first live site filed under its macro.
//
// Invariant: a site filed under a macro stays filed until the level ends or it is taken; TakeFirst takes,
// of the sites filed under the macro that are not replaced, the one with the least label, or kNone,
// which the caller then replaces.
//
// The level's visits go through the input from left to right, so the input's sites are kept apart, in
// text order: the exact ones of a macro, whose whole run is its name, and the longer ones, whose runs go
// on after it. A visit's own site, when live, is exact under its macro, so no site of the input after it
// comes first, and a longer one comes first only when the first live longer site is before it: mostly
// the first exact site is the answer, or a site brought in before it. Sites filed during the
// level mostly come in label order too, when replacements go from left to right, and are then appended;
// the others go to a heap. Replaced sites are passed over lazily: finding and filing cost O(1) each
// amortised, and O(log n) for the heap.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "generation/SiteOrder.h"
#include "generation/TextSites.h"

namespace tavrelo {

class FiledSites {
 public:
  static constexpr int32_t kNone = -1;

  // "replaced" (per site, nonzero once replaced) and "order" must outlive this.
  FiledSites(size_t macroCount, const std::vector<uint8_t>& replaced, const SiteOrder& order);

  // Starts a level on the sites of its input, which must stay as they are for the level, filed as they
  // say; the input's sites are sites 0 .. input.Count() - 1.
  void StartLevel(const TextSites& input);
  // Asks for what File(macro, ...) reads, to have it in cache by then.
  void Prefetch(int32_t macro) const { __builtin_prefetch(&filings_[macro]); }
  // Files a site during the level.
  void File(int32_t macro, int32_t site) {
    Unsettle(macro);
    Filing& filing = filings_[macro];
    auto& later = filing.later;
    const uint64_t label = order_.Label(site);
    if (filing.level == level_ && (later.size() == filing.laterAt || LastLabel(filing) < label)) {
      later.push_back(site);
      filing.lastLabel = label;
      filing.lastLabelled = order_.Relabellings();
      return;
    }
    FileAnew(macro, site);
  }
  // Takes the first site filed under "macro", for the visit of input site "visited", which is the
  // "exactIndex"-th exact site of the macro; visits must come in the input's order.
  int32_t TakeFirst(int32_t macro, int32_t visited, uint32_t exactIndex) {
    // Mostly the macro is settled, its visit's own site is the first exact one, as the visits before
    // replaced the others, and its longer sites are all after it: nothing but the cursors is read.
    Settled& settled = settled_[macro];
    if (settled.exactAt == exactIndex && !replaced_[visited] && settled.longer > visited) {
      ++settled.exactAt;
      return visited;
    }
    // Or an exact site before the visit's is still live, as its own visit took another, and is the first.
    if (settled.exactAt < exactIndex && settled.longer > visited) {
      uint32_t at = settled.exactAt;
      while (at < exactIndex && replaced_[settled.exact[at]]) ++at;
      settled.exactAt = at;
      if (at < exactIndex) {
        ++settled.exactAt;
        return settled.exact[at];
      }
      if (!replaced_[visited]) {
        ++settled.exactAt;
        return visited;
      }
    }
    Filing& filing = filings_[macro];
    if (filing.level != level_) return kNone;
    if (settled.exactAt != kUnsettled) filing.exact.at = settled.exactAt;
    const int32_t first = TakeFirstOfFiling(filing, visited, exactIndex);
    Settle(filing, settled);
    return first;
  }

 private:
  // A list of sites in label order, walked with a cursor past the replaced ones.
  struct Cursor {
    const int32_t* sites = nullptr;
    uint32_t size = 0, at = 0;
  };
  // What finding a first site reads mostly, in the first cache line.
  struct alignas(64) Filing {
    uint64_t level = 0;  // the level the rest belongs to; an older one is as empty
    Cursor exact;
    uint32_t laterAt = 0;
    std::vector<int32_t> later;  // in label order
    uint32_t earlierCount = 0;   // of "earlier"
    Cursor longer;
    // The label of the last of "later" when it was filed, and the relabellings then.
    uint64_t lastLabel = 0, lastLabelled = 0;
    std::vector<int32_t> earlier;  // a heap, the least label on top
  };
  Filing& Current(int32_t macro);
  // Of a settled macro, one that has no live site filed but the input's: its exact sites and their
  // cursor, and a site of the input that no live longer site of it comes before (its first live one when
  // settled, which a replacement may leave behind). Kept apart from the filing, in a small array, so that
  // most visits read nothing else. An unsettled macro's exactAt is kUnsettled.
  struct Settled {
    const int32_t* exact;
    uint32_t exactAt;
    int32_t longer;
  };
  static constexpr uint32_t kUnsettled = UINT32_MAX;
  static constexpr int32_t kNoSite = INT32_MAX;  // as "longer" when no longer site is live
  void Unsettle(int32_t macro) {
    Settled& settled = settled_[macro];
    if (settled.exactAt == kUnsettled) return;
    filings_[macro].exact.at = settled.exactAt;
    settled.exactAt = kUnsettled;
  }
  void Settle(Filing& filing, Settled& settled) {
    if (filing.earlierCount != 0 || filing.laterAt != filing.later.size()) {
      settled.exactAt = kUnsettled;
      return;
    }
    const int32_t longer = FirstLive(filing.longer);
    settled = {filing.exact.sites, filing.exact.at, longer == kNone ? kNoSite : longer};
  }
  // Whether a live longer site of the input comes before input site "visited".
  bool LongerBefore(Filing& filing, int32_t visited) {
    const int32_t longer = FirstLive(filing.longer);
    return longer != kNone && longer < visited;
  }
  int32_t TakeFirstOfFiling(Filing& filing, int32_t visited, uint32_t exactIndex) {
    if (filing.earlierCount == 0 && !LongerBefore(filing, visited)) {
      const int32_t exact =
          filing.exact.at == exactIndex && !replaced_[visited] ? visited : FirstLive(filing.exact);
      if (exact != kNone && exact <= visited) {
        const int32_t later = FirstLiveLater(filing);
        if (later != kNone && Before(later, exact)) {
          ++filing.laterAt;
          return later;
        }
        ++filing.exact.at;
        return exact;
      }
    }
    return TakeFirstOfAll(filing);
  }
  // Files a site under a macro with nothing filed in the level yet, or before the last filed.
  void FileAnew(int32_t macro, int32_t site);
  int32_t TakeFirstOfAll(Filing& filing);
  int32_t FirstLive(Cursor& cursor) const {
    while (cursor.at < cursor.size && replaced_[cursor.sites[cursor.at]]) ++cursor.at;
    return cursor.at < cursor.size ? cursor.sites[cursor.at] : kNone;
  }
  int32_t FirstLiveLater(Filing& filing) const {
    auto& later = filing.later;
    while (filing.laterAt < later.size() && replaced_[later[filing.laterAt]]) ++filing.laterAt;
    return filing.laterAt < later.size() ? later[filing.laterAt] : kNone;
  }
  int32_t FirstLiveEarlier(Filing& filing) const;
  bool Before(int32_t a, int32_t b) const { return order_.Label(a) < order_.Label(b); }
  uint64_t LastLabel(const Filing& filing) const {
    return filing.lastLabelled == order_.Relabellings() ? filing.lastLabel
                                                        : order_.Label(filing.later.back());
  }

  const std::vector<uint8_t>& replaced_;
  const SiteOrder& order_;
  std::vector<Filing> filings_;
  std::vector<Settled> settled_;
  uint64_t level_ = 0;
};

}  // namespace tavrelo
