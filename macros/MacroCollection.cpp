#include "macros/MacroCollection.h"

#include <unordered_set>

#include "base/Cp1251.h"
#include "macros/Variants.h"

namespace tavrelo {
namespace {

// Blanks and control characters at either end go, as a text field's trim removes them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

void ScanMacroNames(std::string_view text, char prefix,
                    const std::function<void(size_t position, std::string_view name)>& name) {
  for (size_t p = text.find(prefix); p != std::string_view::npos; p = text.find(prefix, p + 1)) {
    const size_t end = FindNameEnd(text, p);
    name(p, text.substr(p + 1, end - p - 1));
  }
}

int CollectMacrosFromText(std::string_view text, MacroSet& macros, char prefix) {
  // The stored names, as FindMacro compares them, in constant time: a set of 100 000 macros is collected
  // as fast as one of a hundred, name for name.
  std::unordered_set<std::string> names;
  names.reserve(static_cast<size_t>(macros.Count()));
  for (const std::string& line : macros.Lines()) names.emplace(StoredName(line));
  int added = 0;
  ScanMacroNames(Trim(text), prefix, [&](size_t, std::string_view name) {
    // An empty name would make a nameless first macro, which marks a set as a wrong macro file.
    if (name.empty() || names.contains(LowerCase(name))) return;
    macros.AddMacro(name, name, kOrderSequential);
    names.emplace(StoredName(macros.Lines().back()));
    ++added;
  });
  return added;
}

int CollectMacrosFromVariants(MacroSet& macros, char prefix, char separator,
                              const std::filesystem::path& home, Diagnostics& diagnostics) {
  const VariantsTable table = BuildVariantsTable(macros, separator, home, diagnostics);
  std::string text;
  for (const auto& entry : table.entries) {
    for (const auto& variant : entry.variants) {
      text += variant;
      text += "\r\n";
    }
  }
  return CollectMacrosFromText(text, macros, prefix);
}

}  // namespace tavrelo
