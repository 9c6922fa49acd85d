#pragma once

// The visible text of HTML written the plain way, read straight from the Windows-1251 bytes: paragraphs,
// headings, lists and divisions with inline markup inside them, properly nested, and the common character
// references. Anything else (comments, scripts, the page head, tables, a misnested or unknown tag, a "<"
// or "&" that is not plain) is left to the full parser, which may restructure such documents.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

// Where the reader was in the document and in its text: at "input" of the document, "output" characters
// had been written. "text" marks the start of plain text, copied as it is up to the next mark; the other
// marks start markup (a tag or a character reference).
struct HtmlTextMark {
  size_t input, output;
  bool text;
};

// The text of "html" (control characters already blanked and CR turned into LF), with LF wherever the
// full parser would report the start or end of a block element; nullopt when the document is not plain.
// Its words are the words of the full parser's text. With "marks", also where each run of text and each
// piece of markup began, in document order.
std::optional<std::string> SimpleHtmlToText(std::string_view html,
                                            std::vector<HtmlTextMark>* marks = nullptr);

}  // namespace tavrelo
