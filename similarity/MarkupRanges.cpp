#include "similarity/MarkupRanges.h"

#include <algorithm>
#include <string>

#include "similarity/HtmlCharacters.h"
#include "similarity/HtmlElements.h"

namespace tavrelo {
namespace {

using html::AsciiLower;
using html::IsAsciiDigit;
using html::IsAsciiLetter;

// True when "word" (lower-case ASCII) stands at "at", in any case, and no letter or digit follows it.
bool NameAt(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (AsciiLower(text[at + i]) != word[i]) return false;
  }
  const size_t after = at + word.size();
  return after == text.size() || !(IsAsciiLetter(text[after]) || IsAsciiDigit(text[after]));
}

// The position after the ">" that ends the tag opened at "at", or the text's size.
size_t TagEnd(std::string_view text, size_t at) {
  for (size_t j = at + 1; j < text.size(); ++j) {
    if (text[j] == '>') return j + 1;
    if (text[j] != '=') continue;
    size_t k = j + 1;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n')) ++k;
    if (k < text.size() && (text[k] == '"' || text[k] == '\'')) {
      const size_t close = text.find(text[k], k + 1);
      if (close == std::string_view::npos) return text.size();
      j = close;
    }
  }
  return text.size();
}

// The position of "</name" at or after "from" in any case, or npos.
size_t FindClosingTag(std::string_view text, size_t from, std::string_view name) {
  for (size_t at = text.find("</", from); at != std::string_view::npos; at = text.find("</", at + 1)) {
    if (NameAt(text, at + 2, name)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<uint8_t> MarkupMask(std::string_view text) {
  std::vector<uint8_t> mask(text.size(), 0);
  const auto mark = [&](size_t from, size_t to) { std::fill(mask.begin() + from, mask.begin() + to, 1); };
  size_t i = text.find('<');
  while (i != std::string_view::npos && i + 1 < text.size()) {
    const char next = text[i + 1];
    size_t end = i + 1;
    if (text.substr(i, 4) == "<!--") {
      const size_t close = text.find("-->", i + 4);
      end = close == std::string_view::npos ? text.size() : close + 3;
      mark(i, end);
    } else if (IsAsciiLetter(next) || next == '/' || next == '!' || next == '?') {
      end = TagEnd(text, i);
      mark(i, end);
      const bool selfClosed = end >= 2 && end <= text.size() && text.substr(end - 2, 2) == "/>";
      for (std::string_view raw : html::kCodeElements) {
        if (!NameAt(text, i + 1, raw) || selfClosed) continue;
        // The element's contents are script or style code up to its closing tag.
        const size_t close = FindClosingTag(text, end, raw);
        const size_t closeEnd = close == std::string_view::npos ? text.size() : TagEnd(text, close);
        mark(end, closeEnd);
        end = closeEnd;
      }
    }
    i = text.find('<', end);
  }
  return mask;
}

}  // namespace tavrelo
