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
// first live segment filed under it.

#include <array>
#include <cstdint>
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

class CopyBuilder {
 public:
  // Limits that keep a runaway copy (a macro that refers to itself, a high nesting limit) from taking all
  // memory: the copy's size, and the macro prefix characters it holds, each of which costs some 80
  // bytes of bookkeeping while a level is built.
  static constexpr size_t kMaxCopyBytes = size_t{64} << 20;
  static constexpr size_t kMaxPrefixCharacters = 1'000'000;

  // "macros", "table" and "random" must stay alive and unchanged while the builder is in use.
  CopyBuilder(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting,
              Random& random);

  // The text of copy k, valid until the next call. Throws CopyTooLargeError when the text would grow
  // past kMaxCopyBytes or hold more than kMaxPrefixCharacters prefix characters.
  const std::string& Build(std::string_view templ, int64_t k);

 private:
  struct Piece {
    const char* data;
    uint32_t size;
    int32_t next;
  };
  // One segment of the working text: a prefix character and the text up to the next one. Segment 0 is
  // the text before the first prefix character. A replaced segment leaves the text (prev/next) but keeps
  // its place in the order list (orderPrev/orderNext), so that labels of live and dead segments, which the
  // heaps compare, always stay in text order.
  struct Segment {
    uint64_t label;  // increases along the order list
    int32_t prev, next;
    int32_t orderPrev, orderNext;
    int32_t firstPiece, lastPiece;
    int32_t trieNode;  // where the run of name characters has got to in the name trie
    bool runOpen;      // the run reaches the end of the segment and can still grow
    bool dead;         // replaced
  };
  struct Visit {
    int32_t macro;
    uint32_t nameSize;
    bool capital;
  };

  void BuildTrie(const MacroSet& macros);
  // The trie node after "node" and the text character c: kNone when no stored name goes on with c, and
  // kNameEnd when c is a delimiter.
  int32_t Step(int32_t node, char c) const;
  // Whether RunLevel would replace anything in "input": whether a reference there names a macro with
  // variants. A level that would not is skipped, at the cost of reading the names only. Checks the
  // limits as RunLevel does.
  bool LevelReplaces(std::string_view input, int64_t k);
  bool RunLevel(std::string_view input, int64_t n, int64_t k);
  int32_t NewPiece(const char* data, size_t size);
  int32_t NewSegment(int32_t firstPiece);
  void AppendPieces(int32_t segment, int32_t first, int32_t last);
  void WalkRun(int32_t segment, const char* data, size_t size);
  void FileInOrder(int32_t macro, int32_t segment);
  void File(int32_t macro, int32_t segment);
  int32_t FirstLive(int32_t macro);
  void Replace(int32_t target, size_t matchSize, const std::string& variant, int64_t k);
  void MakeRoomAfter(int32_t segment, uint64_t count);
  void Flatten(std::string& out) const;
  void CheckLimits(int64_t k, size_t prefixCharacters) const;

  const VariantsTable& table_;
  Random& random_;
  const char prefix_;
  const int maxNesting_;

  // Trie of the stored macro names, over character classes: only bytes that occur in a name get one.
  std::vector<uint8_t> classOf_;
  int classes_ = 1;
  // The class of every text character, by its lower-case form; kDelimiterClass for a delimiter.
  std::array<int16_t, 256> stepClass_{};
  static constexpr int16_t kDelimiterClass = -1;
  std::vector<int32_t> children_;  // node * classes_ + class -> child, -1 for none
  std::vector<int32_t> terminal_;  // node -> macro index (first line of that name), -1 for none

  // Working state of one level, kept between calls to reuse the memory.
  std::vector<Piece> pieces_;
  std::vector<Segment> segments_;
  std::vector<Visit> visits_;
  // The segments filed under one macro. Those of the level's input come in text order and are walked
  // with a cursor past the replaced ones; those filed later (brought in by variants, or runs that grew)
  // go into a min-heap by label.
  struct Filed {
    std::vector<int32_t> inOrder;
    size_t cursor = 0;
    std::vector<int32_t> later;
  };
  std::vector<Filed> filed_;
  std::vector<int32_t> filedUsed_;
  size_t size_ = 0;
  std::string buffers_[2];
};

}  // namespace tavrelo

namespace tavrelo {

// One copy without keeping a builder: for callers that build a single copy.
std::string BuildCopy(std::string_view templ, const MacroSet& macros, const VariantsTable& table, char prefix,
                      int maxNesting, int64_t k, Random& random);

}  // namespace tavrelo
