#pragma once

// Where markup stands in an HTML template, so that the synonym finder leaves it alone: tags from "<" to
// their ">" (a ">" inside a quoted attribute value does not end a tag), comments "<!-- ... -->", and the
// contents of script and style elements (kCodeElements, HtmlElements.h) up to their closing tags. "<"
// starts a tag only when a Latin letter, "/", "!" or "?" follows it, so "a < b" is text. Markup that is
// not closed runs to the end.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrelo {

// One flag a byte of "text": 1 for markup, 0 for text. All 0 when the text holds no "<".
std::vector<uint8_t> MarkupMask(std::string_view text);

}  // namespace tavrelo
