#pragma once

#include <string>
#include <string_view>

namespace tavrelo {

// The visible text of an HTML document (Windows-1251 in, Windows-1251 out): the text of the body, without
// markup, script, style, head and comments; character references decoded, and characters with no
// Windows-1251 form as "?". Block elements, <br> and line breaks of the source come out as LF, never as
// CR LF, so that they always separate words. A text with no "<" and no "&" is not parsed: it gives the
// same words as the parser would.
std::string HtmlToText(std::string_view html);

// What HtmlToText reads in place of each byte: control characters other than tab and line breaks, and
// DEL, as blanks, and CR as LF. (The parser may drop invalid characters, which would join the words
// around them; CR LF inside text is one line break either way.)
constexpr char SanitisedByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (c == '\r') return '\n';
  return (b < 0x20 && c != '\t' && c != '\n') || b == 0x7F ? ' ' : c;
}

namespace detail {

// The same text by the full parser alone, without reading plain HTML directly (SimpleHtml.h): the words
// the direct path must give, for the tests that compare the two.
std::string LibxmlHtmlToText(std::string_view html);

}  // namespace detail

}  // namespace tavrelo
