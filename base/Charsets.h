#pragma once

// Character sets named by their files (a thesaurus names its own on its first line), converted with the
// system's iconv.

#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

// True when "name" (such as "UTF-8", "KOI8-R", "windows-1251") is a character set that iconv converts
// from. Only plain names count: letters, digits and "-", "_", ".", ":".
bool IsKnownCharset(std::string_view name);

// "bytes" in the character set "name", as UTF-8. Throws ConversionError when the name is unknown; when a
// byte sequence is not valid in that set, the message gives the 1-based line where it stands.
std::string ConvertToUtf8(std::string_view bytes, std::string_view name);

// The Windows-1251 form of UTF-8 text, or nothing when the bytes are malformed or a character has no
// Windows-1251 form.
std::optional<std::string> ExactCp1251(std::string_view utf8);
// The same into "out" (replacing what it held), so that a loop can reuse one buffer; false, with "out" in
// no particular state, when the text has no Windows-1251 form.
bool ExactCp1251(std::string_view utf8, std::string& out);

}  // namespace tavrelo
