#pragma once

// Builds the text of one copy of a template: every macro reference replaced by a variant, level by level,
// up to the maximum nesting.
//
// The rule of a level: walk the level's input from left to right; for every prefix character take the
// name that follows it (up to the next delimiter); when the macro set holds that name, replace the first
// occurrence of prefix + name in the working text, found without regard to letter case, by the macro's
// variant for number k + level. A visit may therefore replace an occurrence that an earlier replacement
// brought in, or the beginning of a longer name ($h1 in $h1x). The working text becomes the next level's
// input.
//
// Done literally, every visit searches and rebuilds the whole working text. CopyBuilder gives exactly the
// same text in time proportional to the text and the references. A level's input is a text in one piece,
// read once for its prefix characters and the names their runs begin with (TextSites; the template's
// once for all copies). The visits then replace in a WorkingText, where a replacement is a few stores and
// the first occurrence of a name is the first live site filed under it, and the level's text is written
// out in one pass as the next level's input. Variants are read once per builder (VariantCatalog).
//
// Every visit of a level draws its variant in the rule's order, whether or not it finds an occurrence, so
// seeded runs give the same copies as the rule done literally.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "base/Random.h"
#include "generation/MacroNameTrie.h"
#include "generation/PieceMap.h"
#include "generation/TextSites.h"
#include "generation/VariantCatalog.h"
#include "generation/WorkingText.h"
#include "macros/MacroSet.h"
#include "macros/Variants.h"

namespace tavrelo {

// A copy grew past CopyBuilder::kMaxCopyBytes, usually through a macro that refers to itself.
class CopyTooLargeError : public Error {
 public:
  using Error::Error;
};

class CopyBuilder {
 public:
  // Limits that keep a runaway copy (a macro that refers to itself, a high nesting limit) from taking all
  // memory: the copy's size, and the macro prefix characters a level holds and brings in, each of which
  // costs some 60 bytes of bookkeeping while the level is built.
  static constexpr size_t kMaxCopyBytes = size_t{64} << 20;
  static constexpr size_t kMaxPrefixCharacters = 1'000'000;
  // "macros", "table" and "random" must stay alive and unchanged while the builder is in use. The prefix
  // must be a delimiter, as every prefix the program offers is.
  CopyBuilder(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting,
              Random& random);

  // The text of copy k, valid until the next call. Throws CopyTooLargeError when the text would grow
  // past kMaxCopyBytes or hold more than kMaxPrefixCharacters prefix characters.
  const std::string& Build(std::string_view templ, int64_t k);
  // The same text written into "text"; with "pieces", also the text as its parts in order, each a part of
  // the template as Prepare returns it or of a variant's text as the builder keeps it (never empty), valid
  // until the builder builds from another template or goes.
  void Build(std::string_view templ, int64_t k, std::string& text, std::vector<std::string_view>* pieces);

  // Makes what the builder keeps of "templ" for all its copies, as the first Build does, and returns the
  // builder's own copy of it: the memory that the template's pieces of every copy point into. Building
  // from that view spares the comparison with the template kept.
  std::string_view Prepare(std::string_view templ);
  char Prefix() const { return prefix_; }

 private:
  // The variant each of a level's visits draws, in the visits' order and the form it takes, into drawn_.
  // The draws do not depend on the replacements, so they are all made before them: apart, a draw waits on
  // nothing but the draw before, and a replacement reads its variant from a list read in order.
  void DrawLevel(std::span<const TextSites::Visit> visits, int64_t n);
  void CheckLimits(int64_t k, size_t size, size_t prefixCharacters) const;

  Random& random_;
  const char prefix_;
  const int maxNesting_;
  const MacroNameTrie trie_;
  // What a draw of each macro reads, together in one cache line. A sequential macro gives every visit of
  // a level the same variant, and draws nothing: found once per level and kept.
  struct alignas(64) MacroDraw {
    uint64_t level;                           // of "variant" for a sequential macro; kRandomOrder for another
    const VariantCatalog::Variant* variant;   // drawn in that level
    const VariantCatalog::Variant* variants;  // the catalog's, once drawn
    RandomRange count;
  };
  static constexpr uint64_t kRandomOrder = UINT64_MAX;
  std::vector<MacroDraw> draws_;
  std::vector<VariantCatalog::Variant> drawn_;  // per visit of the level being built, in its form
  VariantCatalog catalog_;

  // The template kept, and kCopySlack bytes after it for CopyPadded.
  std::string kept_;
  std::string_view template_;
  bool cached_ = false;
  TextSites templateSites_;
  PieceMap templateMap_;

  WorkingText working_;
  // What the next level reads of the text a level writes out, a buffer for that text beside the copy's
  // own, and the maps of both.
  TextSites levelSites_;
  std::vector<uint32_t> levelOffsets_;
  std::string levelText_;
  PieceMap levelMap_[2];
  uint64_t level_ = 0;  // counts the levels built, for draws_
  std::string text_;
};

}  // namespace tavrelo
