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
// same text in time proportional to the text and the references: the working text is a list of segments,
// each starting at one prefix character and running to the next, and every segment is filed under the
// macro names that its run of name characters begins with. The first occurrence of a name is then the
// first live segment filed under it. The template's own segments and filing, the same for every copy, are
// made once; a level after the first starts from the segments the level before left, without making the
// text in between, and the text is put together once, at the end.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "base/Random.h"
#include "macros/MacroSet.h"
#include "macros/Variants.h"

namespace tavrelo {

// A copy grew past CopyBuilder::kMaxCopyBytes, usually through a macro that refers to itself.
class CopyTooLargeError : public Error {
 public:
  using Error::Error;
};

// How much a copy's levels may pile up in a CopyBuilder before a level starts from less: the pieces,
// after which a level's text is made and read anew, and the replaced segments beyond four per live one,
// after which they are folded into the live ones. Either way the text is the same; tests set small values.
struct CopyBuilderBudget {
  size_t pieces = size_t{4} << 20;
  size_t replaced = 4096;
};

class CopyBuilder {
 public:
  // Limits that keep a runaway copy (a macro that refers to itself, a high nesting limit) from taking all
  // memory: the copy's size, and the macro prefix characters it holds, each of which costs some 80
  // bytes of bookkeeping while a level is built.
  static constexpr size_t kMaxCopyBytes = size_t{64} << 20;
  static constexpr size_t kMaxPrefixCharacters = 1'000'000;
  // "macros", "table" and "random" must stay alive and unchanged while the builder is in use.
  CopyBuilder(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting, Random& random,
              CopyBuilderBudget budget = {});

  // The text of copy k, valid until the next call. Throws CopyTooLargeError when the text would grow
  // past kMaxCopyBytes or hold more than kMaxPrefixCharacters prefix characters.
  const std::string& Build(std::string_view templ, int64_t k);
  // The same text written into "text"; with "pieces", also the text as its parts in order, each a part of
  // the template as Prepare returns it or of a variant of the table (never empty), valid until the builder
  // builds from another template or goes.
  void Build(std::string_view templ, int64_t k, std::string& text, std::vector<std::string_view>* pieces);

  // Makes what the builder keeps of "templ" for all its copies, as the first Build does, and returns the
  // builder's own copy of it: the memory that the template's pieces of every copy point into. Building
  // from that view spares the comparison with the template kept.
  std::string_view Prepare(std::string_view templ);
  char Prefix() const { return prefix_; }

 private:
  struct Piece {
    const char* data;
    uint32_t size;
    int32_t next;
  };
  // One segment of the working text: a prefix character and the text up to the next one. Segment 0 is
  // the text before the first prefix character. A replaced segment leaves the live segments (prev/next)
  // but keeps its place in the order list (orderPrev/orderNext), so that labels of live and dead segments,
  // which the heaps compare, always stay in text order; it then holds what replaced it there, so the text
  // is every segment's pieces along the order list. Labels and the dead marks live in arrays of their own:
  // finding the first live segment of a name reads only them.
  struct Segment {
    int32_t prev, next;
    int32_t orderPrev, orderNext;
    int32_t firstPiece, lastPiece;
    int32_t trieNode;  // where the run of name characters has got to in the name trie
    bool runOpen;      // the run reaches the end of the segment and can still grow
  };
  struct Visit {
    int32_t macro;
    uint32_t nameSize;
    bool capital;
  };
  // The segments filed under one macro in a level's input, in text order: a range of
  // FirstLevel::filedSegments.
  struct FiledRange {
    int32_t macro;
    uint32_t from, count;
  };
  // The first level's input, the template, made into segments and filed once for every copy.
  struct FirstLevel {
    size_t prefixCharacters = 0;  // when above the limit, nothing else is made
    std::vector<Piece> pieces;
    std::vector<Segment> segments;
    std::vector<uint64_t> labels;
    std::vector<Visit> visits;
    std::vector<int32_t> filedSegments;
    std::vector<FiledRange> filed;
    bool replaces = false;  // a reference names a macro with variants
  };

  void BuildTrie(const MacroSet& macros);
  // The trie node after "node" and the text character c: kNone when no stored name goes on with c, and
  // kNameEnd when c is a delimiter.
  int32_t Step(int32_t node, char c) const;
  void CacheTemplate(std::string_view templ);
  // Makes the level's segments, visits and filing: the template's for the first level, else the live
  // segments that the level before left. Checks the limits for the level's input. Returns whether a visit
  // names a macro with variants: a level that has none replaces nothing and draws nothing.
  bool StartFirstLevel(int64_t k);
  bool StartNextLevel(int64_t k);
  // Makes the segments of a text of one piece each (the names are read by the caller).
  void ParseText(std::string_view text);
  // Keeps only the live segments, each with the pieces of the replaced ones after it.
  void FoldReplaced();
  // Makes the level's text and its segments anew, in a buffer of the builder's own.
  void ReadLevelText();
  bool AnyVisitReplaces(std::span<const Visit> visits) const;
  void SpreadLabels();
  // Walks the name run of a level's segment (its text from after the prefix character), filing it and
  // recording its visit.
  void ReadName(int32_t segment);
  void ClearFiling();
  void RunVisits(int64_t n, int64_t k);
  int32_t NewPiece(const char* data, size_t size);
  int32_t NewSegment(int32_t firstPiece);
  void WalkRun(int32_t segment, const char* data, size_t size);
  // Goes on with the open run of "segment" over the pieces from "firstPiece" on, then over the text of
  // the replaced segments from "followers" on in the order list, up to a live one.
  void ContinueRun(int32_t segment, int32_t firstPiece, int32_t followers);
  void File(int32_t macro, int32_t segment);
  int32_t FirstLive(int32_t macro);
  // Takes up to "count" characters off the front of the pieces from "piece" on, lowering "count" by those
  // taken; returns the first piece left.
  int32_t TakeFront(int32_t piece, size_t& count);
  void Replace(int32_t target, size_t matchSize, const std::string& variant, int64_t k);
  void MakeRoomAfter(int32_t segment, uint64_t count);
  void Flatten(std::string& out, std::vector<std::string_view>* pieces) const;
  void CheckLimits(int64_t k, size_t prefixCharacters) const;

  const VariantsTable& table_;
  Random& random_;
  const char prefix_;
  const int maxNesting_;
  const CopyBuilderBudget budget_;

  // Trie of the stored macro names, over character classes: only bytes that occur in a name get one.
  std::vector<uint8_t> classOf_;
  int classes_ = 1;
  // The class of every text character, by its lower-case form; kDelimiterClass for a delimiter.
  std::array<int16_t, 256> stepClass_{};
  static constexpr int16_t kDelimiterClass = -1;
  std::vector<int32_t> children_;  // node * classes_ + class -> child, -1 for none
  std::vector<int32_t> terminal_;  // node -> macro index (first line of that name), -1 for none

  std::string template_;
  bool cached_ = false;
  FirstLevel first_;

  // Working state of one level, kept between calls to reuse the memory.
  std::vector<Piece> pieces_;
  std::vector<Segment> segments_;
  std::vector<uint64_t> labels_;  // of every segment, increasing along the order list
  std::vector<uint8_t> dead_;     // of every segment: replaced
  std::span<const Visit> visits_;
  std::vector<Visit> ownVisits_;  // of a level after the first
  // The segments filed under one macro. Those of the level's input come in text order, those filed later
  // (brought in by variants, or runs that grew) are kept in label order; each list is walked with a
  // cursor past the replaced ones.
  struct Filed {
    std::span<const int32_t> inOrder;
    std::vector<int32_t> ownInOrder;  // of a level after the first
    size_t cursor = 0;
    std::vector<int32_t> later;
    size_t laterCursor = 0;
    // Those filed before the last of "later": a heap, least label on top, so that a level whose
    // replacements land out of order (a macro that refers to itself) files each in log time.
    std::vector<int32_t> earlier;
  };
  // The first live segment of "earlier", taking the replaced ones off the heap; kNone for none.
  int32_t FirstLiveEarlier(Filed& filed);
  // The heap's order: the least label on top.
  auto LaterLabel() const {
    return [this](int32_t a, int32_t b) { return labels_[a] > labels_[b]; };
  }
  std::vector<Filed> filed_;
  std::vector<int32_t> filedUsed_;
  std::vector<Segment> nextSegments_;  // scratch of StartNextLevel
  // The variant a sequential macro gives the level in hand, found once per level.
  struct Sequential {
    uint64_t stamp = 0;
    size_t position = 0;
  };
  std::vector<Sequential> sequential_;
  uint64_t levelStamp_ = 0;
  size_t size_ = 0;
  size_t levelSegments_ = 0;  // segment 0, the input's prefix characters and those the level brought in
  // Whether every piece is part of the template or of a variant: not after ReadLevelText.
  bool piecesOfSources_ = true;
  std::string levelText_[2];
  int levelTextInUse_ = 0;
  std::string text_;
};

}  // namespace tavrelo
