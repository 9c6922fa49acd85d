#include "generation/WorkingText.h"

#include "generation/PaddedCopy.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tavrelo {

WorkingText::WorkingText(const MacroNameTrie& trie, const VariantCatalog& catalog, size_t macroCount)
    : trie_(trie), catalog_(catalog), filed_(macroCount, replaced_, order_) {}

void WorkingText::Start(std::string_view input, const TextSites& sites) {
  input_ = input;
  inputOffsets_ = sites.Offsets();
  inputSites_ = &sites;
  size_ = input.size();
  made_ = inputOffsets_.size();
  instances_.clear();
  exits_.clear();
  Reserve(made_);
  std::fill_n(replaced_.begin(), made_, 0);
  std::fill_n(linked_.begin(), made_, 0);
  order_.Reset(made_);
  filed_.StartLevel(sites);
  for (const TextSites::OpenRun& run : sites.OpenRuns()) Link(run.site, run.site + 1, run.node);
}

void WorkingText::Reserve(size_t count) {
  if (replaced_.size() >= count) return;
  const size_t size = std::max(count, 2 * replaced_.size());
  replaced_.resize(size);
  replacements_.resize(size);
  instanceOf_.resize(size);
  linked_.resize(size);
  links_.resize(size);
  sourceOf_.resize(size);
}

void WorkingText::Link(int32_t site, int32_t next, int32_t node) {
  links_[site].runEnd = next;
  links_[site].node = node;
  linked_[site] |= kRunEnds;
  links_[next].leftOpen = site;
  linked_[next] |= kLeftOpen;
}

void WorkingText::Unlink(int32_t site) {
  // The run that met this site's prefix character, and the one that went on from it, end no more here.
  if (linked_[site] & kLeftOpen) linked_[links_[site].leftOpen] &= ~kRunEnds;
  if (linked_[site] & kRunEnds) linked_[links_[site].runEnd] &= ~kLeftOpen;
  linked_[site] = 0;
}

WorkingText::Source WorkingText::SourceOf(int32_t source) const {
  if (source == kInput) {
    return {input_.data(), static_cast<uint32_t>(input_.size()), static_cast<uint32_t>(inputOffsets_.size()),
            inputOffsets_.data(), 0};
  }
  const Instance& y = instances_[source];
  return {y.text, y.size, y.siteCount, catalog_.Offsets() + y.sitesBegin, y.firstSite};
}

WorkingText::Place WorkingText::PlaceOf(int32_t site) const {
  const auto inputSites = static_cast<int32_t>(inputOffsets_.size());
  if (site < inputSites) return {kInput, inputOffsets_[site], static_cast<uint32_t>(site), 0};
  const int32_t source = sourceOf_[site];
  const Instance& y = instances_[source];
  const auto index = static_cast<uint32_t>(site - y.firstSite);
  return {source, catalog_.Offsets()[y.sitesBegin + index], index, 0};
}

WorkingText::Place WorkingText::After(int32_t instance) const {
  const Instance& y = instances_[instance];
  return {y.parentSource, y.parentOffset, y.parentIndex + 1, y.referenceSize};
}

WorkingText::Place WorkingText::ExitOf(int32_t instance) const {
  // The instances left on the way, each at its source's end with nothing more to skip, so that where the
  // text goes on after each is where it goes on after the last.
  // Sized here, not as instances are made: only runs that go on past an instance's end ask.
  if (exits_.size() < instances_.size()) exits_.resize(instances_.size(), {kUnknownSource, 0, 0, 0});
  climbed_.clear();
  Place place;
  for (int32_t y = instance;;) {
    if (exits_[y].source != kUnknownSource) {
      place = exits_[y];
      break;
    }
    climbed_.push_back(y);
    place = After(y);
    const Source source = SourceOf(place.source);
    const bool atSite = place.nextSite < source.siteCount;
    const uint32_t end = atSite ? source.offsets[place.nextSite] : source.size;
    const size_t skipped = std::min<size_t>(place.skip, end - place.offset);
    place.offset += static_cast<uint32_t>(skipped);
    place.skip -= skipped;
    if (atSite || place.offset < end || place.skip > 0 || place.source == kInput) break;
    y = place.source;
  }
  for (int32_t y : climbed_) exits_[y] = place;
  return place;
}

template <bool kExitsKept, class OnText, class OnSite>
bool WorkingText::Step(Place& place, Source& source, OnText&& onText, OnSite&& onSite) const {
  const bool atSite = place.nextSite < source.siteCount;
  const uint32_t end = atSite ? source.offsets[place.nextSite] : source.size;
  if (place.skip > 0) {
    const size_t skipped = std::min<size_t>(place.skip, end - place.offset);
    place.offset += static_cast<uint32_t>(skipped);
    place.skip -= skipped;
  }
  if (place.offset < end) {
    if (!onText(place.source == kInput, source.text + place.offset, end - place.offset)) return false;
    place.offset = end;
  }
  if (!atSite) {
    // The source's end: the text goes on after the site it replaced.
    if (place.source == kInput) return false;
    if (kExitsKept && place.skip == 0) {
      place = ExitOf(place.source);
    } else {
      const size_t skip = place.skip;
      place = After(place.source);
      place.skip += skip;
    }
    source = SourceOf(place.source);
    return true;
  }
  const int32_t site = source.firstSite + static_cast<int32_t>(place.nextSite);
  if (!replaced_[site]) {
    // A reference holds no prefix character, so nothing skipped reaches a live site.
    assert(place.skip == 0);
    if (!onSite(site)) return false;
    ++place.nextSite;
    return true;
  }
  if (replaced_[site] == kByInstance) {
    place = {instanceOf_[site], 0, 0, place.skip};
    source = SourceOf(place.source);
    return true;
  }
  // A variant without sites: its text, then the reference skipped, in the source in hand.
  const Replacement& replaced = replacements_[site];
  const size_t skipped = std::min<size_t>(place.skip, replaced.size);
  if (skipped < replaced.size) {
    if (!onText(false, replaced.text + skipped, replaced.size - skipped)) return false;
  }
  place.skip = place.skip - skipped + replaced.referenceSize;
  ++place.nextSite;
  return true;
}

template <class OnText, class OnSite>
void WorkingText::Walk(Place place, OnText&& onText, OnSite&& onSite) const {
  Source source = SourceOf(place.source);
  while (Step<true>(place, source, onText, onSite)) {
  }
}

void WorkingText::ReplaceFurther(int32_t site, const VariantCatalog::Variant& variant) {
  const bool leftOpen = linked_[site] & kLeftOpen;
  const int32_t left = links_[site].leftOpen;
  if (linked_[site] != 0) Unlink(site);
  if (variant.siteCount > 0) {
    const int32_t instance = BringSites(site, variant);
    instanceOf_[site] = instance;
  }
  if (leftOpen) ContinueRun(left, PlaceOf(site));
}

int32_t WorkingText::BringSites(int32_t site, const VariantCatalog::Variant& variant) {
  const auto instance = static_cast<int32_t>(instances_.size());
  const auto first = static_cast<int32_t>(made_);
  const uint32_t count = variant.siteCount;
  const VariantSite* sites = catalog_.Sites().data() + variant.sitesBegin;
  for (uint32_t i = 0; i < count; ++i) {
    for (int32_t name : catalog_.NamesOf(sites[i])) filed_.Prefetch(name);
  }
  const Place place = PlaceOf(site);
  // Filled in place: an Instance made field by field on the stack would be read back wider than it was
  // written, which stalls.
  Instance& y = instances_.emplace_back();
  y.text = variant.text;
  y.size = variant.size;
  y.sitesBegin = variant.sitesBegin;
  y.siteCount = count;
  y.firstSite = first;
  y.parentSource = place.source;
  y.parentIndex = place.nextSite;
  y.parentOffset = place.offset;
  y.referenceSize = replacements_[site].referenceSize;

  made_ += count;
  Reserve(made_);
  order_.InsertAfter(site, first, count);
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t brought = first + static_cast<int32_t>(i);
    replaced_[brought] = kLive;
    linked_[brought] = 0;
    sourceOf_[brought] = instance;
    for (int32_t name : catalog_.NamesOf(sites[i])) filed_.File(name, brought);
  }
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t brought = first + static_cast<int32_t>(i);
    if (sites[i].stop == RunStop::kNextSite) Link(brought, brought + 1, sites[i].node);
  }
  // The last site's run reaches the variant's end and goes on with what followed the reference.
  const VariantSite& last = sites[count - 1];
  if (last.stop == RunStop::kVariantEnd) {
    const int32_t brought = first + static_cast<int32_t>(count) - 1;
    links_[brought].node = last.node;
    // Mostly the reference was a whole run of the input that a delimiter ends, and the run ends there too.
    const bool wholeClosedRun = static_cast<size_t>(site) < inputOffsets_.size() &&
                                inputSites_->ClosedRun(site) + 1 == y.referenceSize;
    if (!wholeClosedRun) ContinueRun(brought, After(instance));
  }
  return instance;
}

void WorkingText::ContinueRun(int32_t site, Place from) {
  int32_t node = links_[site].node;
  Walk(
      from,
      [&](bool, const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
          node = trie_.Step(node, data[i]);
          if (node < 0) return false;  // a delimiter, or no stored name goes on
          const int32_t macro = trie_.Macro(node);
          if (macro != MacroNameTrie::kNoName) filed_.File(macro, site);
        }
        return true;
      },
      [&](int32_t next) {
        Link(site, next, node);
        return false;
      });
}

void WorkingText::WriteOut(std::string& text, std::vector<uint32_t>& sites, const PieceMap* inputMap,
                           PieceMap* map) const {
  // Sized once and filled in place: appending the many short stretches one by one costs more. The slack
  // takes what CopyPadded writes past the end.
  text.resize(size_ + kCopySlack);
  sites.clear();
  if (map == nullptr) {
    Write<false>(text.data(), sites, nullptr, nullptr);
  } else {
    map->Clear();
    Write<true>(text.data(), sites, inputMap, map);
  }
}

template <bool kMapped>
void WorkingText::Write(char* const begin, std::vector<uint32_t>& sites, const PieceMap* inputMap,
                        PieceMap* map) const {
  char* at = begin;
  size_t inputRun = 0;
  auto write = [&](bool fromInput, const char* data, size_t size) {
    CopyPadded(at, data, size);
    if constexpr (kMapped) {
      if (fromInput) {
        map->AppendPart(*inputMap, static_cast<size_t>(data - input_.data()), size, inputRun);
      } else {
        map->Append(data, size);
      }
    }
    at += size;
  };
  // Held here, apart from the members: the text written could be anything as far as the compiler knows.
  const uint8_t* const replacedOf = replaced_.data();
  const Replacement* const replacementOf = replacements_.data();
  Place place{kInput, 0, 0, 0};
  Source source = SourceOf(kInput);
  for (;;) {
    if (place.skip > 0) {
      // What a reference left to skip, as far as the source's next site.
      const uint32_t end = place.nextSite < source.siteCount ? source.offsets[place.nextSite] : source.size;
      const size_t skipped = std::min<size_t>(place.skip, end - place.offset);
      place.offset += static_cast<uint32_t>(skipped);
      place.skip -= skipped;
    }
    if (place.skip == 0) {
      // The common stretch: live sites and variants without sites of their own, each reference within the
      // text up to the next site; it runs on in the source in hand.
      const bool fromInput = place.source == kInput;
      uint32_t next = place.nextSite;
      uint32_t offset = place.offset;
      while (next < source.siteCount) {
        const int32_t site = source.firstSite + static_cast<int32_t>(next);
        const uint32_t siteOffset = source.offsets[next];
        const uint8_t replacedBy = replacedOf[site];
        if (replacedBy == kLive) {
          sites.push_back(static_cast<uint32_t>(at - begin) + (siteOffset - offset));
          ++next;
          continue;
        }
        if (replacedBy == kByInstance) break;
        const Replacement& replaced = replacementOf[site];
        const uint32_t end = next + 1 < source.siteCount ? source.offsets[next + 1] : source.size;
        const uint32_t after = siteOffset + replaced.referenceSize;
        if (after > end) break;
        write(fromInput, source.text + offset, siteOffset - offset);
        write(false, replaced.text, replaced.size);
        offset = after;
        ++next;
      }
      place.nextSite = next;
      place.offset = offset;
    }
    // Any other step, as a walk takes it.
    // Every instance's end is passed once here: nothing to keep.
    const bool more = Step<false>(
        place, source,
        [&](bool fromInput, const char* data, size_t size) {
          write(fromInput, data, size);
          return true;
        },
        [&](int32_t) {
          sites.push_back(static_cast<uint32_t>(at - begin));
          return true;
        });
    if (!more) break;
  }
  assert(at == begin + size_);
}

}  // namespace tavrelo
