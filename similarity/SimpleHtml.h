#pragma once

// The visible text of HTML written the plain way, read straight from the Windows-1251 bytes: paragraphs,
// headings, lists and divisions with inline markup inside them, properly nested, and the common character
// references. Anything else (comments, scripts, the page head, tables, a misnested or unknown tag, a "<"
// or "&" that is not plain) is left to the full parser, which may restructure such documents.

#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

// The text of "html" (control characters already blanked and CR turned into LF), with LF wherever the
// full parser would report the start or end of a block element; nullopt when the document is not plain.
// Its words are the words of the full parser's text.
std::optional<std::string> SimpleHtmlToText(std::string_view html);

}  // namespace tavrelo
