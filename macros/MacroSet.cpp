/*
 * Keeps each macro as one text line of name, order and variants, joined by a separator, and parses
 * that line anew on every read. AddMacro and ReplaceMacro store the name in lower case, and both
 * lookups lower-case the name they are asked for, so the two must keep folding case alike. The
 * delimiter table serves the other side, finding where a name ends inside a text.
 */
#include "macros/MacroSet.h"

#include <array>
#include <charconv>
#include <limits>

#include "base/Cp1251.h"
#include "base/Errors.h"

namespace tavrelo {
namespace {

constexpr std::array<bool, 256> MakeDelimiterTable() {
  std::array<bool, 256> table{};
  for (unsigned char c : std::string_view(" ,.:;<>?!@#$%^&*()+-=\\|/`~\"'\r\n")) table[c] = true;
  return table;
}

constexpr std::array<bool, 256> kDelimiters = MakeDelimiterTable();

std::string MakeLine(std::string_view name, int32_t order, std::string_view variants) {
  std::string line = LowerCase(name);
  line += kMacroFieldSeparator;
  line += std::to_string(order);
  line += kMacroFieldSeparator;
  line += variants;
  return line;
}

}  // namespace

bool IsDelimiter(char c) {
  // Windows-1251 letters lie above 127 and are negative where char is signed; the cast keeps the
  // index within 0..255.
  return kDelimiters[static_cast<unsigned char>(c)];
}

size_t FindNameEnd(std::string_view text, size_t p) {
  // Starts past the prefix character at p, which may itself be a delimiter: in "a%city b" with p =
  // 1 the result is 6.
  for (size_t i = p + 1; i < text.size(); ++i) {
    if (IsDelimiter(text[i])) return i;
  }
  return text.size();
}

std::string_view StoredName(std::string_view line) {
  size_t sep = line.find(kMacroFieldSeparator);
  return sep == std::string_view::npos ? std::string_view() : line.substr(0, sep);
}

int32_t ParseOrderField(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // from_chars takes no leading plus, so it is dropped first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  // Read into 64 bits so that 3000000000 parses and then fails the range check; "7x" fails because
  // parsing stops before the end.
  int64_t value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() ||
      value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw ConversionError("«" + ToUtf8(text) + "» — неверное целое число (порядок подстановки макроса)");
  }
  return static_cast<int32_t>(value);
}

void MacroSet::AddMacro(std::string_view name, std::string_view variants, int32_t order) {
  lines_.push_back(MakeLine(name, order, variants));
}

void MacroSet::ReplaceMacro(int index, std::string_view name, int32_t order, std::string_view variants) {
  lines_.at(index) = MakeLine(name, order, variants);
}

Macro MacroSet::ReadMacro(int index) const {
  Macro macro;
  if (index < 0 || index >= Count()) return macro;
  std::string_view line = lines_[index];
  size_t first = line.find(kMacroFieldSeparator);
  if (first == std::string_view::npos) return macro;
  macro.Name = line.substr(0, std::min(first, kMacroFieldLimit));
  size_t orderStart = first + kMacroFieldSeparator.size();
  size_t second = line.find(kMacroFieldSeparator, orderStart);
  // With one separator the order text counts as empty, which is no integer.
  const std::string_view order =
      second == std::string_view::npos ? std::string_view() : line.substr(orderStart, second - orderStart);
  try {
    macro.Order = ParseOrderField(order);
  } catch (const ConversionError& e) {
    throw ConversionError("Макрос «" + ToUtf8(macro.Name) + "» (строка " + std::to_string(index + 1) +
                          " набора макросов): " + e.what());
  }
  // Only the first two separators split the line, so the variants may hold the separator
  // themselves.
  if (second != std::string_view::npos) {
    macro.Variants = line.substr(second + kMacroFieldSeparator.size(), kMacroFieldLimit);
  }
  return macro;
}

int MacroSet::FindMacro(std::string_view name) const {
  std::string wanted = LowerCase(name);
  for (int i = 0; i < Count(); ++i) {
    if (StoredName(lines_[i]) == wanted) return i;
  }
  return -1;
}

MacroNameIndex::MacroNameIndex(const MacroSet& macros) {
  first_.reserve(static_cast<size_t>(macros.Count()));
  // try_emplace keeps the first index of a repeated name, the one FindMacro would return. The
  // indexes are a snapshot: after a deletion in the set they must be built anew.
  for (int i = 0; i < macros.Count(); ++i) first_.try_emplace(std::string(StoredName(macros.Line(i))), i);
}

int MacroNameIndex::Find(std::string_view name) const {
  const auto it = first_.find(LowerCase(name));
  return it == first_.end() ? -1 : it->second;
}

void MacroSet::DeleteMacro(int index) {
  if (index < 0 || index >= Count()) return;
  lines_.erase(lines_.begin() + index);
}

void MacroSet::ReplaceSeparatorInMacros(char from, char to) {
  // Runs over the whole line, name and order field included; line lengths and indexes stay the
  // same.
  for (auto& line : lines_) {
    for (char& c : line) {
      if (c == from) c = to;
    }
  }
}

}  // namespace tavrelo
