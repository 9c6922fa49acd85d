#pragma once

// The shingles of the copies of one template, made without reading each copy again as a whole. A copy is
// its template's fixed text with variants in between; the template's words, lower-cased, stemmed and
// hashed, are found once, so a copy only needs the words of its variants and the words that run across
// a variant's edge (rebuilt from both sides). Where HTML could read a copy otherwise than its template
// (markup or the unassigned byte in a variant, a reference inside markup), the copy is left to
// GetShingles. Whatever it makes is exactly GetShingles's list of the copy's text. With a checker reader it
// reads the checker's words of the copy in the same pass, exactly as CheckerReader reads the copy's text.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "similarity/CheckerShingles.h"
#include "similarity/Shingles.h"
#include "similarity/SimpleHtml.h"

namespace tavrelo {

// The words of one copy as both measures read them.
struct CopyWords {
  // The classic measure's words that it keeps: see MakeShinglesOfWordHashes.
  std::vector<uint32_t> crcs, sizes;
  // CheckerReader::WordHash of every word the profile keeps, when there is a checker reader.
  std::vector<uint64_t> checker;
};

class TemplateShingles {
 public:
  // "templ" is the memory the copies' template pieces point into, and must outlive this; "prefix" is the
  // character before every macro reference. "checker", when given, must outlive this too.
  TemplateShingles(std::string_view templ, char prefix, const ShingleMeasure& measure,
                   const CheckerReader* checker = nullptr);

  // Whether any copy can be shingled from its pieces: the template is plain text, or HTML that the
  // direct reader takes with every prefix character in its text.
  bool Usable() const { return mode_ != Mode::kNone; }

  // The shingles of the text that "pieces" make up, each a part of the template or text of its own;
  // false, with "list" left unspecified, when that text must go to GetShingles: a piece of its own with
  // markup, or no more words than a shingle holds.
  bool Make(std::span<const std::string_view> pieces, ShingleList& list) const;

  // The words of the text that "pieces" make up; false, with "words" left unspecified, when that text
  // must be read whole: a piece of its own with markup.
  bool Read(std::span<const std::string_view> pieces, CopyWords& words) const;

 private:
  enum class Mode { kNone, kPlain, kHtml };
  // A word of the template's visible text: where it is, and what it adds to a copy's words.
  struct Word {
    uint32_t start, end;  // in visible_
    bool dropped;         // a stop word the measure drops
    uint32_t crc;         // of its stem and a blank
    uint32_t size;        // of its stem and a blank
    uint64_t checker;     // its CheckerReader::WordHash
  };
  // The position in visible_ of the template's position "at": in plain text or where markup starts; -1
  // inside markup, where no piece of a copy starts or ends.
  int64_t Visible(size_t at) const;

  std::string_view template_;
  ShingleMeasure measure_;
  const CheckerReader* checker_;
  Mode mode_ = Mode::kNone;
  std::string visible_;             // the template's visible text, lower-cased
  std::vector<int32_t> visibleOf_;  // per template position (and its end), for HTML; see Visible
  std::vector<Word> words_;         // of visible_, in order
  std::vector<uint32_t> wordFrom_;  // per position of visible_ (and its end): the first word ending after it
};

}  // namespace tavrelo
