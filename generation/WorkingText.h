#pragma once

// The working text of one level: the level's input, a text all in one piece, with the replacements made
// so far. A replacement is never spliced into a text: a replaced site (prefix character) keeps the
// variant that took its place and how long its reference (prefix and name) was. A variant that brings
// sites of its own becomes an instance, a source of its own with its sites, as the input is one.
// Replacing costs a few stores and the sites the variant brings, whose runs were read once per variant;
// the text is written out once, at the end of the level.
//
// Invariants:
// - The text is the walk of the sources: a source's text up to its next site; then for a live site its
//   prefix character and on; for a replaced one its variant (or instance), and then, skipped, as many
//   characters as its reference held, whatever sources they lie in.
// - Every live site is filed (FiledSites) under exactly the macros whose stored names its run begins
//   with, as the run stands in that text.
// - A live site whose run reaches the next site, with a stored name still beginning with it, is linked
//   with it (Link), with the trie node where the run stands: a replacement of the next site makes that
//   run longer, and only then.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generation/FiledSites.h"
#include "generation/MacroNameTrie.h"
#include "generation/PieceMap.h"
#include "generation/SiteOrder.h"
#include "generation/TextSites.h"
#include "generation/VariantCatalog.h"

namespace tavrelo {

class WorkingText {
 public:
  static constexpr int32_t kNone = -1;

  // "trie" and "catalog" must outlive this.
  WorkingText(const MacroNameTrie& trie, const VariantCatalog& catalog, size_t macroCount);

  // Starts a level on "input" read as "sites"; both must stay as they are until WriteOut, and kCopySlack
  // bytes past the input must be readable. So must they past every variant: the catalog keeps them so.
  void Start(std::string_view input, const TextSites& sites);

  // For "visit", replaces the first occurrence of its reference with "variant" (its text the form drawn).
  // Returns false when the text holds no such reference. Visits must come in the input's order.
  bool ReplaceFirst(const TextSites::Visit& visit, const VariantCatalog::Variant& variant) {
    const int32_t site = TakeFirst(visit);
    if (site == kNone) return false;
    Replace(site, visit, variant);
    return true;
  }
  // ReplaceFirst in two steps: the first occurrence, or kNone, then its replacement. The steps of one
  // visit must follow each other.
  int32_t TakeFirst(const TextSites::Visit& visit) {
    return filed_.TakeFirst(visit.macro, visit.site, visit.exactIndex);
  }
  void Replace(int32_t site, const TextSites::Visit& visit, const VariantCatalog::Variant& variant) {
    Replacement& replaced = replacements_[site];
    replaced.text = variant.text;
    replaced.size = variant.size;
    replaced.referenceSize = visit.referenceSize;
    replaced_[site] = variant.siteCount > 0 ? kByInstance : kByText;
    size_ = size_ - visit.referenceSize + variant.size;
    if (linked_[site] != 0 || variant.siteCount > 0) ReplaceFurther(site, variant);
  }

  // The length of the text.
  size_t Size() const { return size_; }
  // The sites of the input and those brought in, replaced or not.
  size_t SitesMade() const { return made_; }

  // Writes the text into "text", followed by kCopySlack bytes of slack (text.size() is Size() +
  // kCopySlack), and the offsets of its prefix characters into "sites"; with "map", the map of the text,
  // given "inputMap", the map of the input.
  void WriteOut(std::string& text, std::vector<uint32_t>& sites, const PieceMap* inputMap,
                PieceMap* map) const;

 private:
  static constexpr int32_t kInput = -1;  // the source that is no instance

  // A variant that brought sites, as a source.
  struct Instance {
    const char* text;
    uint32_t size;
    uint32_t sitesBegin, siteCount;  // in the catalog
    int32_t firstSite;               // the site made of its first prefix character; the rest follow
    int32_t parentSource;            // where the site it replaced is: kInput or an instance
    uint32_t parentIndex;            // that site's index among its source's sites
    uint32_t parentOffset;           // that site's offset in its source
    uint32_t referenceSize;
  };
  // A source's text and sites, as a walk reads them.
  struct Source {
    const char* text;
    uint32_t size, siteCount;
    const uint32_t* offsets;
    int32_t firstSite;
  };
  Source SourceOf(int32_t source) const;
  // A place in the text: in "source", at "offset", with "nextSite" the index of the source's first site
  // not yet passed, and "skip" characters still to drop.
  struct Place {
    int32_t source;
    uint32_t offset;
    uint32_t nextSite;
    size_t skip;
  };
  // Where "site" is, not yet passed: a walk from there begins with what took its place.
  Place PlaceOf(int32_t site) const;
  Place After(int32_t instance) const;
  // Where the text goes on after the end of "instance" reached with nothing left to skip: After it, and
  // past the ends of the sources that then end too. Kept once found, as what it depends on never changes
  // in a level: else a run that goes on after an instance replaced again and again in one place, each
  // time within the last, would climb them all every time.
  Place ExitOf(int32_t instance) const;
  // Walks the text from "place": onText(fromInput, data, size) for every stretch of text up to a site,
  // onSite(site) for every live site met (its prefix character begins the next stretch); either returns
  // false to stop.
  template <class OnText, class OnSite>
  void Walk(Place place, OnText&& onText, OnSite&& onSite) const;
  // One step of a walk: the text up to the source's next site or end, and then that site, or the move to
  // the source that goes on, through ExitOf when "kExitsKept". Returns false once the walk is over or
  // stopped.
  template <bool kExitsKept, class OnText, class OnSite>
  bool Step(Place& place, Source& source, OnText&& onText, OnSite&& onSite) const;

  template <bool kMapped>
  void Write(char* begin, std::vector<uint32_t>& sites, const PieceMap* inputMap, PieceMap* map) const;
  // What a replacement does beyond the common: the runs linked with the site, the sites it brings.
  void ReplaceFurther(int32_t site, const VariantCatalog::Variant& variant);
  // Makes the instance of the variant that replaces "site" and files the sites it brings.
  int32_t BringSites(int32_t site, const VariantCatalog::Variant& variant);
  // Makes room for sites up to "count", keeping those made.
  void Reserve(size_t count);
  // Goes on with the run of "site", open so far, over the text from "from", filing it as it grows.
  void ContinueRun(int32_t site, Place from);
  void Link(int32_t site, int32_t next, int32_t node);
  void Unlink(int32_t site);

  const MacroNameTrie& trie_;
  const VariantCatalog& catalog_;
  std::string_view input_;
  std::span<const uint32_t> inputOffsets_;
  const TextSites* inputSites_ = nullptr;
  size_t size_ = 0;

  std::vector<Instance> instances_;
  static constexpr int32_t kUnknownSource = -2;  // as the source of an exit not found yet
  mutable std::vector<Place> exits_;             // per instance, for ExitOf
  mutable std::vector<int32_t> climbed_;
  // Per site, for the sites made in the level, which are the first SitesMade() of each; the storage only
  // grows, so a level writes what it uses and nothing else.
  size_t made_ = 0;
  // Whether replaced, and by what; apart, as finding a first occurrence reads it for many sites.
  enum : uint8_t { kLive = 0, kByText = 1, kByInstance = 2 };
  std::vector<uint8_t> replaced_;
  // Of a replaced site: what took its place; of one replaced by an instance, also which.
  struct Replacement {
    const char* text;
    uint32_t size;
    uint32_t referenceSize;  // prefix and name, skipped after the variant
  };
  std::vector<Replacement> replacements_;
  std::vector<int32_t> instanceOf_;
  // Of a linked site, which of its links are set, and they.
  enum : uint8_t { kRunEnds = 1, kLeftOpen = 2 };
  std::vector<uint8_t> linked_;
  struct Links {
    int32_t runEnd;    // the site its run reaches
    int32_t leftOpen;  // the site whose run reaches this one
    int32_t node;      // where the run of a site with runEnd stands in the trie
  };
  std::vector<Links> links_;
  std::vector<int32_t> sourceOf_;  // of a site brought in: its instance
  SiteOrder order_;
  FiledSites filed_;
};

}  // namespace tavrelo
