#pragma once

// The characters of HTML's own syntax (tag and attribute names, numeric references), which are ASCII
// whatever the text's code page: every reader of markup here classifies them with these, so that they
// agree on where a name starts and ends and which names are the same in another case.

namespace tavrelo::html {

constexpr bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// HTML names are case-insensitive in ASCII only: a Cyrillic letter of the code page is never lowered.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace tavrelo::html
