/*
 * Turns a level's text into filed sites in two steps: one of the Read calls settles the offsets of
 * the prefix characters, then ReadRuns walks the trie from each of them and rebuilds visits,
 * filings and runs. The vectors are reused from one read to the next.
 */
#include "generation/TextSites.h"

#include <cstring>

#include "base/Cp1251.h"

namespace tavrelo {

TextSites::TextSites(const MacroNameTrie& trie, char prefix)
    : trie_(trie), prefix_(prefix), lists_(trie.MacroCount()) {}

void TextSites::Read(std::string_view text, std::vector<uint32_t>&& offsets) {
  offsets_.swap(offsets);
  count_ = offsets_.size();
  ReadRuns(text);
}

void TextSites::Read(std::string_view text, size_t maxSites) {
  offsets_.clear();
  count_ = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // An empty view may have no address at all.
  for (const char* at = begin; at != end;) {
    const void* found = std::memchr(at, prefix_, static_cast<size_t>(end - at));
    if (found == nullptr) break;
    at = static_cast<const char*>(found);
    if (++count_ <= maxSites) offsets_.push_back(static_cast<uint32_t>(at - begin));
    ++at;
  }
  // Past the limit Count() still gives the full number, but without offsets ReadRuns leaves every
  // result empty.
  if (count_ > maxSites) {
    offsets_.clear();
    offsets_.shrink_to_fit();
  }
  ReadRuns(text);
}

void TextSites::ReadRuns(std::string_view text) {
  visits_.clear();
  // Only macros in filed_ can have sites left over, so clearing costs what the last read filed,
  // not the whole macro set.
  for (int32_t macro : filed_) {
    lists_[macro].exact.clear();
    lists_[macro].longer.clear();
  }
  filed_.clear();
  closedRuns_.resize(offsets_.size());
  openRuns_.clear();
  auto file = [&](std::vector<int32_t>& list, int32_t macro, int32_t site) {
    Lists& lists = lists_[macro];
    // Tested before the push, so a macro enters filed_ once, with its first site.
    if (lists.exact.empty() && lists.longer.empty()) filed_.push_back(macro);
    list.push_back(site);
  };
  for (size_t i = 0; i < offsets_.size(); ++i) {
    const auto site = static_cast<int32_t>(i);
    const size_t from = offsets_[i] + 1;
    names_.clear();
    closedRuns_[i] = kOpenRun;
    // Names come shortest first: each is longer, but for the whole run's own.
    const MacroNameTrie::RunEnd end =
        trie_.Walk(text, from, MacroNameTrie::kRoot, [&](int32_t macro) { names_.push_back(macro); });
    if (end.node == MacroNameTrie::kNoName) {
      for (int32_t longer : names_) file(lists_[longer].longer, longer, site);
      continue;
    }
    const int32_t macro = trie_.Macro(end.node);
    const bool named = macro != MacroNameTrie::kNoName;
    // With the names "a" and "ab" and a run "ab" at the text's end, names_ holds both: "ab" is
    // popped and gets the visit and the exact filing, "a" the longer one, and the closed run is 2.
    if (named) {
      names_.pop_back();
      // exactIndex is the list's size before this site joins it, so the visit must come before the
      // exact filing below.
      visits_.push_back({site, macro, 1 + trie_.NameSize(macro),
                         static_cast<uint32_t>(lists_[macro].exact.size()),
                         StartsWithCapital(text.substr(from, 1))});
    }
    for (int32_t longer : names_) file(lists_[longer].longer, longer, site);
    if (named) file(lists_[macro].exact, macro, site);
    if (end.end < text.size() && text[end.end] == prefix_) {
      openRuns_.push_back({site, end.node});
    } else {
      closedRuns_[i] = static_cast<uint32_t>(end.end - from);
    }
  }
}

}  // namespace tavrelo
