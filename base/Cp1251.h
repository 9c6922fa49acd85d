#pragma once

// Windows-1251 text: the code page every template, macro set and file of the program is written in.
// Core text is std::string holding these bytes exactly as on disk; UTF-8 appears only at the edges
// (widgets, terminal, file names).

#include <string>
#include <string_view>

namespace tavrelo {

// Case rules of the code page: Latin A-Z, Russian А-Я, Ё and the code page's other Cyrillic capitals
// (Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Є Ї І Ѕ) map to their small forms and back. Other bytes are left alone, so a
// text never changes its length and a position found in a lower-cased copy holds in the text itself.
char ToLowerCp1251(char c);
char ToUpperCp1251(char c);
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// A key that orders Windows-1251 texts as a Russian dictionary does: case aside, "ё" right after "е" (in
// the code page it comes before every letter), Latin letters, digits and signs before the Russian
// alphabet.
std::u16string RussianSortKey(std::string_view text);

// True when the first character is one of the Latin capitals A-Z or the Russian capitals А-Я and Ё.
bool StartsWithCapital(std::string_view text);

// Conversions between Windows-1251 and UTF-8. Characters with no Windows-1251 form, and malformed
// UTF-8 sequences, become "?".
std::string ToUtf8(std::string_view cp1251);
std::string FromUtf8(std::string_view utf8);

// The UTF-8 sequence that starts at byte "i" (i < utf8.size()): its code point and length in bytes. A
// malformed sequence is not valid; its length then reaches the next byte that can start a sequence.
struct Utf8Step {
  char32_t codePoint;
  size_t length;
  bool valid;
};
Utf8Step NextUtf8(std::string_view utf8, size_t i);

// One character: its Unicode code point, and the byte of a code point ("?" when it has none).
char32_t CodePointOf(char cp1251);
char Cp1251Of(char32_t codePoint);

}  // namespace tavrelo
