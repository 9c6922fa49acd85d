// A spintax text from anywhere: refused with a place inside it, or turned into a template and macros whose
// names are distinct and whose variants texts fit their lines; imported again, it takes the same macros
// where it can and adds no name the set holds. Written back as spintax, the template shows
// what the spintax shows when every group takes its first alternative (the import only moves text and
// groups into groups, which keeps that text).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "macros/SpintaxExport.h"
#include "macros/SpintaxImport.h"
#include "macros/SpintaxTree.h"
#include "tests/support/TestSupport.h"

namespace {

std::string FirstText(const tavrelo::SpintaxSequence& sequence) {
  std::string text;
  for (const tavrelo::SpintaxNode& node : sequence) {
    text += node.group ? FirstText(node.alternatives.front()) : node.text;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view spintax(reinterpret_cast<const char*>(data), size);
  tavrelo::ImportedSpintax imported;
  try {
    imported = tavrelo::ImportSpintax(spintax, tavrelo::MacroSet(), {}, tavrelo::test::Ignored());
  } catch (const tavrelo::SpintaxError& e) {
    if (e.line() == 0 || e.column() == 0) std::abort();
    return 0;
  }

  // The variants table a run would read, taken from the import's own lines and files.
  tavrelo::MacroSet macros;
  tavrelo::VariantsTable table;
  std::set<std::string> names;
  for (const tavrelo::Macro& macro : imported.macros) {
    if (macro.Name.empty() || !names.insert(macro.Name).second) std::abort();
    if (macro.Variants.size() > tavrelo::kMacroFieldLimit) std::abort();
    macros.AddMacro(macro.Name, macro.Variants, macro.Order);
    tavrelo::MacroVariants entry;
    auto file = std::find_if(imported.files.begin(), imported.files.end(),
                             [&](const auto& f) { return f.variantsText == macro.Variants; });
    if (file != imported.files.end()) {
      entry.variants = file->lines;
    } else {
      size_t start = 0;
      for (size_t end; (end = macro.Variants.find('&', start)) != std::string::npos; start = end + 1) {
        entry.variants.push_back(macro.Variants.substr(start, end - start));
      }
      entry.variants.push_back(macro.Variants.substr(start));
    }
    entry.capitalised = entry.variants;
    table.entries.push_back(std::move(entry));
  }
  // Imported again into the set the first import made: what it adds takes names the set does not hold,
  // and it adds no more than the first time.
  const tavrelo::ImportedSpintax again =
      tavrelo::ImportSpintax(spintax, macros, {}, tavrelo::test::Ignored());
  for (const tavrelo::Macro& macro : again.macros) {
    if (macros.FindMacro(macro.Name) >= 0) std::abort();
  }
  if (again.macros.size() > imported.macros.size()) std::abort();

  const tavrelo::ExportedSpintax exported =
      tavrelo::ExportSpintax(imported.templ, macros, table, '$', imported.nesting, tavrelo::test::Ignored());
  if (FirstText(tavrelo::ParseSpintax(exported.text)) != FirstText(tavrelo::ParseSpintax(spintax)))
    std::abort();
  return 0;
}
