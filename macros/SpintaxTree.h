#pragma once

// Spintax, the exchange format of text-spinning tools: a text with brace groups such as "{a|b|{c|d}}",
// which stands for every text made by choosing one alternative of each group. Groups nest. "\{", "\|",
// "\}" and "\\" stand for the second character; a backslash before anything else stands for itself, and a
// "|" outside every group is text. doc/formats.md writes the grammar down.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"

namespace tavrelo {

inline constexpr char kSpintaxOpen = '{';
inline constexpr char kSpintaxBar = '|';
inline constexpr char kSpintaxClose = '}';
inline constexpr char kSpintaxEscape = '\\';

// A spintax text that cannot be turned into macros, with the place that says why: 1-based line and column,
// counting characters, lines ending at CR LF, CR or LF. what() ends with the place in words.
class SpintaxError : public Error {
 public:
  SpintaxError(const std::string& reason, size_t line, size_t column);
  const std::string& reason() const { return reason_; }
  size_t line() const { return line_; }
  size_t column() const { return column_; }

 private:
  std::string reason_;
  size_t line_, column_;
};

struct SpintaxNode;
using SpintaxSequence = std::vector<SpintaxNode>;

// A piece of text, or a group of alternatives.
struct SpintaxNode {
  bool group = false;
  std::string text;                           // a text: its characters, escapes resolved
  std::vector<SpintaxSequence> alternatives;  // a group: one or more, each possibly empty
  size_t line = 0, column = 0;                // a group: where its "{" stands
  std::string name;                           // a group: the macro name that the import gives it
};

// Groups nest at most this deep: deeper ones could not be resolved at the largest maximum nesting.
inline constexpr size_t kMaxSpintaxDepth = 100;
// A spintax holds at most this many alternatives in all (a long spun article has some tens of thousands),
// so that the memory an import takes stays bounded (an alternative costs some 150 bytes while it is read, a
// group with its macro some kilobyte until the macro file is written): a hostile 10 MB "{x|x|…}" is refused
// instead of taking a gigabyte.
inline constexpr size_t kMaxSpintaxAlternatives = 200'000;

// Reads a spintax text (Windows-1251). A macro's variant is one line, so a line break inside a group is an
// error, as are a "}" without its "{", a "{" without its "}", groups nested deeper than kMaxSpintaxDepth
// and more than kMaxSpintaxAlternatives alternatives; each throws SpintaxError at that character.
SpintaxSequence ParseSpintax(std::string_view spintax);

// "text" with "{", "|", "}" and every backslash escaped, so that ParseSpintax reads it back as it is.
std::string EscapeSpintax(std::string_view text);

}  // namespace tavrelo
