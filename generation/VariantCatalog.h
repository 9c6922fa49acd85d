#pragma once

// What each variant of the table brings into a copy, read once per builder instead of once per
// replacement: its text, kept for CopyPadded in both forms, the positions of its prefix characters, and
// for each the run of name characters after it as far as the variant goes. A variant is read the first
// time it is drawn.
//
// Invariant: a variant's text and its capital form (the same but for a capital first letter, when the
// variant has two characters or more) are the table's, one right after the other; its sites are exactly
// its prefix characters, in order; a site's names are the macros (as MacroNameTrie::Macro gives them)
// whose stored names its run (up to the variant's next delimiter or end) begins with, shortest first, and
// its stop says how that run ends inside the variant. The capital form differs only in its first
// character, which no run holds, so both forms share one reading.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "generation/MacroNameTrie.h"
#include "generation/TextArena.h"
#include "macros/Variants.h"

namespace tavrelo {

// How the run of a variant's site ends within the variant.
enum class RunStop : uint8_t {
  kClosed,      // at a delimiter that is no prefix character, or where no stored name goes on
  kNextSite,    // at the variant's next prefix character, with "node" where the walk stands
  kVariantEnd,  // at the variant's end, with "node": the text after the variant goes on with it
};

struct VariantSite {
  uint32_t offset;  // of the prefix character in the variant
  uint32_t namesBegin, namesCount;
  int32_t node;
  RunStop stop;
};

class VariantCatalog {
 public:
  // "table" and "trie" must outlive the catalog.
  VariantCatalog(const VariantsTable& table, const MacroNameTrie& trie, char prefix);

  struct Variant {
    const char* text;  // the variant, then its capital form
    uint32_t size;
    uint32_t sitesBegin, siteCount;  // in Sites()
  };
  // Variant "position" of "macro": valid while the catalog lives, though the storage of the sites moves as
  // more variants are read.
  Variant Get(int32_t macro, size_t position) {
    const Variant* read = read_[macro].get();
    if (read != nullptr && read[position].text != nullptr) return read[position];
    return ReadVariant(macro, position);
  }
  // The variants of "macro" by position, those not read yet without text; where they are stays for the
  // catalog's life, so that a caller may keep it and read what Get returns without asking for the macro.
  const Variant* VariantsOf(int32_t macro);
  std::span<const VariantSite> Sites() const { return sites_; }
  // The offsets of Sites(), apart, for walks that read only them.
  const uint32_t* Offsets() const { return offsets_.data(); }
  std::span<const int32_t> NamesOf(const VariantSite& site) const {
    return std::span<const int32_t>(names_).subspan(site.namesBegin, site.namesCount);
  }

 private:
  Variant ReadVariant(int32_t macro, size_t position);

  const VariantsTable& table_;
  const MacroNameTrie& trie_;
  const char prefix_;
  // Per macro, per variant, with no text until read; none until the macro is first drawn.
  std::vector<std::unique_ptr<Variant[]>> read_;
  TextArena texts_;
  std::vector<VariantSite> sites_;
  std::vector<uint32_t> offsets_;
  std::vector<int32_t> names_;
};

}  // namespace tavrelo
