#pragma once

// The prefix characters ("sites") of a level's input, a text all in one piece, each read with the run of
// name characters after it to its end: the visits of the level, the macros each site is filed under, and
// the runs that reach the next site, which a replacement of that site makes longer.
//
// Invariant: after Read, site i is the i-th prefix character of the text; its visit is there exactly
// when its whole run is the name of a macro with variants (MacroSet::FindMacro's macro), with the run's
// first letter deciding the capital. It is filed under exactly the macros (as MacroNameTrie::Macro gives
// them) whose stored names its run begins with: as exact under the one its whole run is, as longer under
// the others; every filing lists its sites in text order. An open run is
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
    uint32_t exactIndex;     // of the site among the exact sites of the macro
    bool capital;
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
  // The macros with sites filed under them.
  std::span<const int32_t> Filed() const { return filed_; }
  std::span<const int32_t> ExactSites(int32_t macro) const { return lists_[macro].exact; }
  std::span<const int32_t> LongerSites(int32_t macro) const { return lists_[macro].longer; }
  // The length of the run of "site" when it ends at a delimiter that is no prefix character, or at the
  // text's end, and a stored name begins with it; else kOpenRun.
  static constexpr uint32_t kOpenRun = UINT32_MAX;
  uint32_t ClosedRun(int32_t site) const { return closedRuns_[site]; }
  std::span<const OpenRun> OpenRuns() const { return openRuns_; }

 private:
  void ReadRuns(std::string_view text);

  const MacroNameTrie& trie_;
  const char prefix_;
  size_t count_ = 0;
  std::vector<uint32_t> offsets_;
  std::vector<Visit> visits_;
  // Per macro; those of macros not in filed_ are left over from an earlier read.
  struct Lists {
    std::vector<int32_t> exact, longer;
  };
  std::vector<Lists> lists_;
  std::vector<int32_t> filed_;
  std::vector<int32_t> names_;  // of the site being read, as its run goes
  std::vector<uint32_t> closedRuns_;
  std::vector<OpenRun> openRuns_;
};

}  // namespace tavrelo
