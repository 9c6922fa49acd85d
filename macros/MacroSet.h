#pragma once

// The macro set: the ordered list of macro lines "name|||order|||variants" that a template refers to,
// held in the same text form as the macro file stores it. Every operation that needs the parts of a
// macro parses its line again. All text is Windows-1251.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrelo {

inline constexpr std::string_view kMacroFieldSeparator = "|||";
inline constexpr size_t kMacroFieldLimit = 255;  // ReadMacro cuts Name and Variants to this length

// How many levels of references a copy resolves, at least and at most: one range for the run, the check,
// the preview and spintax, wherever the number comes from. A hundred levels hold any template a person
// writes; past them a macro that refers to itself would cost time and memory before it is found.
inline constexpr int32_t kMinNesting = 1;
inline constexpr int32_t kMaxNesting = 100;

// Substitution orders: the item positions of the macro panel's order selector.
inline constexpr int32_t kOrderSequential = 0;
inline constexpr int32_t kOrderRandom = 1;

// A parsed macro line. An empty Name means that there is no macro.
struct Macro {
  std::string Name;
  int32_t Order = 0;
  std::string Variants;

  bool operator==(const Macro&) const = default;
};

class MacroSet {
 public:
  // Appends "lower(name)|||order|||variants".
  void AddMacro(std::string_view name, std::string_view variants, int32_t order);
  // Overwrites line "index" with a line built as AddMacro builds it.
  void ReplaceMacro(int index, std::string_view name, int32_t order, std::string_view variants);
  // The empty macro for an index outside the set or a line without "|||". Throws ConversionError naming
  // the macro, its line (index + 1) and the text when the order field is not an integer.
  Macro ReadMacro(int index) const;
  // Index of the first line whose stored name equals lower(name), or -1. Stored names are compared as
  // they are, so a name written in capitals into a macro file by hand is never found.
  int FindMacro(std::string_view name) const;
  // Removes line "index"; later lines move up.
  void DeleteMacro(int index);
  // Removes every line.
  void ClearMacros() { lines_.clear(); }
  // Replaces every "from" in every line, names and order fields included.
  void ReplaceSeparatorInMacros(char from, char to);

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const { return lines_.at(index); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Replaces the whole set (macro file load).
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }

  bool operator==(const MacroSet&) const = default;

 private:
  std::vector<std::string> lines_;
};

// FindMacro for many lookups: every stored name's first line, found in constant time. The set must not
// change while the index is in use.
class MacroNameIndex {
 public:
  explicit MacroNameIndex(const MacroSet& macros);
  // As MacroSet::FindMacro.
  int Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, int> first_;
};

// The text of a line before its first "|||"; empty for a line without one.
std::string_view StoredName(std::string_view line);

// Parses an order field: optional blanks around an optional sign and decimal digits, 32-bit range.
// Throws ConversionError naming the text.
int32_t ParseOrderField(std::string_view text);

// The 30 characters that end a macro name in a text.
bool IsDelimiter(char c);

// Position of the first delimiter after position p, or text.size() when none follows. The name of a
// reference whose prefix stands at p is the text strictly between p and that position.
size_t FindNameEnd(std::string_view text, size_t p);

}  // namespace tavrelo
