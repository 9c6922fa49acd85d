#pragma once

// The prefix characters ("sites") of a level's input, a text all in one piece, each read with the run of
// name characters after it to its end: the visits of the level, the macros each site is filed under, and
// the runs that reach the next site, which a replacement of that site makes longer.
//
// Invariant: after Read, site i is the i-th prefix character of the text; its visit is there exactly
// when its whole run is the name of a macro with variants (MacroSet::FindMacro's macro), with the run's
// first letter deciding the capital. It is filed under exactly the macros (as MacroNameTrie::Macro gives
// them) whose stored names its run begins with: as exact under the one its whole run is, as longer under
// the others, and its longer names are listed; every filing lists its sites in text order. An open run is
// recorded exactly when the run ends at the next site and a stored name still begins with it.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "generation/MacroNameTrie.h"

namespace tavrelo {

class TextSites {
 public:
  struct Visit {
    int32_t site;
    int32_t macro;
    uint32_t referenceSize;  // prefix and name
    bool capital;
  };
  // The sites filed under a macro, in FiledSites(): exact ones, then longer ones.
  struct Filing {
    int32_t macro;
    uint32_t exactBegin, exactCount;
    uint32_t longerBegin, longerCount;
  };
  struct OpenRun {
    int32_t site;  // its run reaches site + 1
    int32_t node;  // where the walk over the run stands
  };

  TextSites(const MacroNameTrie& trie, char prefix);

  // Reads "text" with its sites at "offsets", which must be all its prefix characters in order.
  void Read(std::string_view text, std::vector<uint32_t>&& offsets);
  // Reads "text", finding its sites; when it holds more than "maxSites" of them, only counts them.
  void Read(std::string_view text, size_t maxSites);

  size_t Count() const { return count_; }
  std::span<const uint32_t> Offsets() const { return offsets_; }
  std::span<const Visit> Visits() const { return visits_; }
  std::span<const Filing> Filings() const { return filings_; }
  std::span<const int32_t> ExactSites(const Filing& filing) const {
    return std::span<const int32_t>(filedSites_).subspan(filing.exactBegin, filing.exactCount);
  }
  std::span<const int32_t> LongerSites(const Filing& filing) const {
    return std::span<const int32_t>(filedSites_).subspan(filing.longerBegin, filing.longerCount);
  }
  // The macros "site" is filed under as longer.
  std::span<const int32_t> LongerNames(int32_t site) const {
    return std::span<const int32_t>(longerNames_)
        .subspan(longerNamesOf_[site], longerNamesOf_[site + 1] - longerNamesOf_[site]);
  }
  std::span<const OpenRun> OpenRuns() const { return openRuns_; }

 private:
  void ReadRuns(std::string_view text);

  const MacroNameTrie& trie_;
  const char prefix_;
  size_t count_ = 0;
  std::vector<uint32_t> offsets_;
  std::vector<Visit> visits_;
  std::vector<Filing> filings_;
  std::vector<int32_t> filedSites_;
  std::vector<int32_t> longerNames_;
  std::vector<uint32_t> longerNamesOf_;  // per site and one past the last: where its longer names begin
  std::vector<OpenRun> openRuns_;
  // Scratch of ReadRuns: every (macro, site) filing in site order, and where each macro's sites go.
  struct Filed {
    int32_t macro, site;
    bool exact;
  };
  std::vector<Filed> filed_;
  std::vector<uint32_t> slotOf_;  // per macro: its Filing's index while reading, or kNoSlot
};

}  // namespace tavrelo
