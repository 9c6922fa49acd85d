#include "similarity/TemplateShingles.h"

#include <zlib.h>

#include <algorithm>

#include "similarity/HtmlToText.h"
#include "similarity/SimpleHtml.h"

namespace tavrelo {
namespace {

// Templates longer than this are read whole for every copy: what is found once would take several times
// their size in memory.
constexpr size_t kMaxTemplateBytes = size_t{1} << 20;

uint32_t StemAndBlankCrc(std::string_view word, size_t stem) {
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(word.data()), static_cast<uInt>(stem));
  return static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(" "), 1));
}

// How a byte of a piece of its own reads: its lower case after sanitising, and whether it is a word
// character, a separator, or something that only reading the whole text can place.
enum class ByteKind : uint8_t { kSeparator, kWord, kWholeText };

}  // namespace

TemplateShingles::TemplateShingles(std::string_view templ, char prefix, const ShingleMeasure& measure,
                                   const CheckerReader* checker)
    : template_(templ), measure_(measure), checker_(checker) {
  if (templ.size() > kMaxTemplateBytes) return;
  std::string sanitised(templ);
  for (char& c : sanitised) c = SanitisedByte(c);
  if (sanitised.find_first_of("<&") == std::string::npos) {
    // Not parsed at all, whatever variants without markup stand in it.
    mode_ = Mode::kPlain;
    visible_ = std::move(sanitised);
  } else {
    std::vector<HtmlTextMark> marks;
    std::optional<std::string> text = SimpleHtmlToText(sanitised, &marks);
    if (!text) return;
    // A reference inside markup could change how the copy reads.
    for (size_t at = templ.find(prefix); at != std::string_view::npos; at = templ.find(prefix, at + 1)) {
      auto mark = std::upper_bound(marks.begin(), marks.end(), at,
                                   [](size_t a, const HtmlTextMark& m) { return a < m.input; });
      if (mark == marks.begin() || !std::prev(mark)->text) return;
    }
    mode_ = Mode::kHtml;
    visible_ = std::move(*text);
    // Where each position of the template lands in its visible text: inside plain text and where a piece
    // of markup starts; nowhere inside markup, where no piece of a copy starts or ends.
    visibleOf_.assign(templ.size() + 1, -1);
    for (size_t m = 0; m < marks.size(); ++m) {
      const HtmlTextMark& mark = marks[m];
      const size_t end =
          mark.text ? (m + 1 < marks.size() ? marks[m + 1].input : templ.size()) : mark.input + 1;
      for (size_t at = mark.input; at < end; ++at)
        visibleOf_[at] = static_cast<int32_t>(mark.output + at - mark.input);
    }
    visibleOf_[templ.size()] = static_cast<int32_t>(visible_.size());
  }
  const std::array<char, 256>& lower = LowerCaseTable();
  for (char& c : visible_) c = lower[static_cast<unsigned char>(c)];

  for (size_t at = 0; at < visible_.size();) {
    if (!IsWordChar(visible_[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < visible_.size() && IsWordChar(visible_[end])) ++end;
    const std::string_view word(visible_.data() + at, end - at);
    const size_t stem = measure_.lemmatize ? StemSize(word.size()) : word.size();
    words_.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(end),
                      measure_.dropStopWords && IsStopWord(word), StemAndBlankCrc(word, stem),
                      static_cast<uint32_t>(stem + 1), checker_ ? checker_->WordHash(word) : 0});
    at = end;
  }
  wordFrom_.resize(visible_.size() + 1);
  uint32_t word = 0;
  for (size_t at = 0; at <= visible_.size(); ++at) {
    while (word < words_.size() && words_[word].end <= at) ++word;
    wordFrom_[at] = word;
  }
}

int64_t TemplateShingles::Visible(size_t at) const {
  if (mode_ == Mode::kPlain) return static_cast<int64_t>(at);
  return visibleOf_[at];
}

bool TemplateShingles::Make(std::span<const std::string_view> pieces, ShingleList& list) const {
  thread_local CopyWords words;
  if (!Read(pieces, words)) return false;
  // A text of no more words than a shingle is one hash of all its words: GetShingles has them.
  if (words.crcs.size() <= static_cast<size_t>(measure_.words)) return false;
  MakeShinglesOfWordHashes(words.crcs, words.sizes, measure_.words, list);
  return true;
}

bool TemplateShingles::Read(std::span<const std::string_view> pieces, CopyWords& words) const {
  static const std::array<std::pair<char, ByteKind>, 256> kBytes = [] {
    std::array<std::pair<char, ByteKind>, 256> table{};
    for (int b = 0; b < 256; ++b) {
      const char c = LowerCaseTable()[static_cast<unsigned char>(SanitisedByte(static_cast<char>(b)))];
      table[b] = {c, IsWordChar(c) ? ByteKind::kWord : ByteKind::kSeparator};
    }
    for (char c : {'<', '&'}) table[static_cast<unsigned char>(c)].second = ByteKind::kWholeText;
    return table;
  }();
  std::vector<uint32_t>& crcs = words.crcs;
  std::vector<uint32_t>& sizes = words.sizes;
  crcs.clear();
  sizes.clear();
  words.checker.clear();
  thread_local std::string pending;  // a word whose end is not yet in sight
  pending.clear();
  auto flush = [&] {
    if (pending.empty()) return;
    if (!(measure_.dropStopWords && IsStopWord(pending))) {
      const size_t stem = measure_.lemmatize ? StemSize(pending.size()) : pending.size();
      crcs.push_back(StemAndBlankCrc(pending, stem));
      sizes.push_back(static_cast<uint32_t>(stem + 1));
    }
    if (checker_) {
      if (const uint64_t hash = checker_->WordHash(pending)) words.checker.push_back(hash);
    }
    pending.clear();
  };

  const char* const base = template_.data();
  for (std::string_view piece : pieces) {
    // std::less orders any two pointers, also into different objects.
    const bool inTemplate = !std::less<const char*>()(piece.data(), base) &&
                            std::less<const char*>()(piece.data(), base + template_.size());
    if (!inTemplate) {
      for (char c : piece) {
        const auto [lower, kind] = kBytes[static_cast<unsigned char>(c)];
        if (kind == ByteKind::kWord) {
          pending += lower;
        } else if (kind == ByteKind::kSeparator && !(mode_ == Mode::kHtml && c == '\x98')) {
          flush();
        } else {
          return false;
        }
      }
      continue;
    }
    const auto from = static_cast<size_t>(piece.data() - base);
    const int64_t a = Visible(from), b = Visible(from + piece.size());
    if (a < 0 || b < 0) return false;
    if (a == b) continue;
    const auto begin = static_cast<uint32_t>(a), end = static_cast<uint32_t>(b);
    uint32_t w = wordFrom_[begin];
    if (w < words_.size() && words_[w].start <= begin) {
      // The piece starts inside a word: its first characters go on with whatever came before.
      pending.append(visible_, begin, std::min(words_[w].end, end) - begin);
      if (words_[w].end < end) flush();
      ++w;
    } else {
      flush();
    }
    for (; w < words_.size() && words_[w].end < end; ++w) {
      const Word& word = words_[w];
      if (!word.dropped) {
        crcs.push_back(word.crc);
        sizes.push_back(word.size);
      }
      if (word.checker != 0) words.checker.push_back(word.checker);
    }
    // A word that reaches the piece's end may go on in the next piece.
    if (w < words_.size() && words_[w].start < end)
      pending.append(visible_, words_[w].start, end - words_[w].start);
  }
  flush();
  return true;
}

}  // namespace tavrelo
