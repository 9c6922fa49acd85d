#include "generation/TextSites.h"

#include <cstring>

#include "base/Cp1251.h"

namespace tavrelo {
namespace {

constexpr uint32_t kNoSlot = UINT32_MAX;

}  // namespace

TextSites::TextSites(const MacroNameTrie& trie, char prefix)
    : trie_(trie), prefix_(prefix), slotOf_(trie.MacroCount(), kNoSlot) {}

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
  if (count_ > maxSites) {
    offsets_.clear();
    offsets_.shrink_to_fit();
  }
  ReadRuns(text);
}

void TextSites::ReadRuns(std::string_view text) {
  visits_.clear();
  filings_.clear();
  filedSites_.clear();
  longerNames_.clear();
  longerNamesOf_.clear();
  openRuns_.clear();
  filed_.clear();
  auto file = [&](int32_t macro, int32_t site, bool exact) {
    if (slotOf_[macro] == kNoSlot) {
      slotOf_[macro] = static_cast<uint32_t>(filings_.size());
      filings_.push_back({macro, 0, 0, 0, 0});
    }
    Filing& filing = filings_[slotOf_[macro]];
    ++(exact ? filing.exactCount : filing.longerCount);
    filed_.push_back({macro, site, exact});
  };
  for (size_t i = 0; i < offsets_.size(); ++i) {
    const auto site = static_cast<int32_t>(i);
    const size_t from = offsets_[i] + 1;
    longerNamesOf_.push_back(static_cast<uint32_t>(longerNames_.size()));
    // Names come shortest first: each is longer, but for the whole run's own.
    const MacroNameTrie::RunEnd end =
        trie_.Walk(text, from, MacroNameTrie::kRoot, [&](int32_t macro) { longerNames_.push_back(macro); });
    if (end.node == MacroNameTrie::kNoName) {
      for (size_t n = longerNamesOf_.back(); n < longerNames_.size(); ++n) file(longerNames_[n], site, false);
      continue;
    }
    const int32_t macro = trie_.Macro(end.node);
    const bool named = macro != MacroNameTrie::kNoName;
    if (named) {
      longerNames_.pop_back();
      visits_.push_back({site, macro, 1 + trie_.NameSize(macro), StartsWithCapital(text.substr(from, 1))});
    }
    for (size_t n = longerNamesOf_.back(); n < longerNames_.size(); ++n) file(longerNames_[n], site, false);
    if (named) file(macro, site, true);
    if (end.end < text.size() && text[end.end] == prefix_) openRuns_.push_back({site, end.node});
  }
  longerNamesOf_.push_back(static_cast<uint32_t>(longerNames_.size()));
  // Every macro's sites together, in site order: a counting sort of the filings.
  uint32_t begin = 0;
  for (Filing& filing : filings_) {
    filing.exactBegin = begin;
    filing.longerBegin = begin + filing.exactCount;
    begin += filing.exactCount + filing.longerCount;
    filing.exactCount = filing.longerCount = 0;
  }
  filedSites_.resize(begin);
  for (const Filed& f : filed_) {
    Filing& filing = filings_[slotOf_[f.macro]];
    if (f.exact) {
      filedSites_[filing.exactBegin + filing.exactCount++] = f.site;
    } else {
      filedSites_[filing.longerBegin + filing.longerCount++] = f.site;
    }
  }
  for (const Filing& filing : filings_) slotOf_[filing.macro] = kNoSlot;
}

}  // namespace tavrelo
