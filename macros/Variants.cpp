#include "macros/Variants.h"

#include <algorithm>

#include "base/Cp1251.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::filesystem::path VariantsFilePath(const std::string& variantsText, const std::filesystem::path& home) {
  if (!variantsText.empty() && variantsText.front() == '\\') {
    std::string relative = ToUtf8(std::string_view(variantsText).substr(1));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return home / relative;
  }
  // Any other relative name is taken from the program folder too, never from wherever the program was
  // started; an absolute name stays as it is (the / operator keeps it).
  return home / std::filesystem::path(ToUtf8(variantsText));
}

VariantsTable BuildVariantsTable(const MacroSet& macros, char separator, const std::filesystem::path& home,
                                 Diagnostics& diagnostics) {
  VariantsTable table;
  table.entries.resize(macros.Count());
  for (int i = 0; i < macros.Count(); ++i) {
    Macro macro = macros.ReadMacro(i);
    MacroVariants& entry = table.entries[i];
    entry.order = macro.Order;
    if (macro.Name.empty()) continue;
    std::filesystem::path file = VariantsFilePath(macro.Variants, home);
    // Only a regular file gives variants: a device named by a variants text would never end.
    if (IsRegularFile(file)) {
      entry.variants = ReadTextFile(file, diagnostics).lines;
    } else {
      std::string text = macro.Variants;
      // A backslash name whose file is missing is split like any text, with the folder in front.
      if (!text.empty() && text.front() == '\\') text = FromUtf8((home / "").string()) + text.substr(1);
      entry.variants = SplitAt(text, separator);
    }
    entry.capitalised = entry.variants;
    for (auto& variant : entry.capitalised) {
      if (variant.size() >= 2) variant[0] = ToUpperCp1251(variant[0]);
    }
    table.maxVariants = std::max(table.maxVariants, entry.variants.size());
  }
  return table;
}

const std::string* ChooseVariant(const VariantsTable& table, int index, int64_t n, bool capitalise,
                                 Random& random) {
  const MacroVariants& entry = table.entries.at(index);
  if (entry.variants.empty()) return nullptr;
  const size_t position = ChooseVariantPosition(entry.order, entry.variants.size(), n, random);
  return capitalise ? &entry.capitalised[position] : &entry.variants[position];
}

}  // namespace tavrelo
