// A macro file from anywhere: the wrong-file check, every line parsed, the variants table built.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "fuzz/FuzzHome.h"
#include "macros/MacroRowsCheck.h"
#include "macros/Variants.h"
#include "tests/support/TestSupport.h"

// Takes any bytes as macro lines through the row check, the parser, the name lookup and the
// variants table. Errors of the expected types are accepted; a field over its limit or a table out
// of step with the lines aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& home = tavrelo::fuzz::Home();
  tavrelo::MacroSet macros;
  macros.SetLines(tavrelo::SplitLines({reinterpret_cast<const char*>(data), size}));
  try {
    tavrelo::CheckMacroRows(macros);
  } catch (const tavrelo::Error&) {
  }
  for (int i = 0; i < macros.Count(); ++i) {
    try {
      const auto macro = macros.ReadMacro(i);
      if (macro.Name.size() > tavrelo::kMacroFieldLimit ||
          macro.Variants.size() > tavrelo::kMacroFieldLimit) {
        std::abort();
      }
    } catch (const tavrelo::ConversionError&) {
    }
    // Outside the try, so a line that ReadMacro refused still has its name looked up.
    macros.FindMacro(tavrelo::StoredName(macros.Line(i)));
  }
  if (tavrelo::fuzz::NamesAbsoluteFiles(macros)) return 0;
  try {
    const auto table = tavrelo::BuildVariantsTable(macros, '&', home, tavrelo::test::Ignored());
    // A table that was built holds one entry for each macro line.
    if (table.entries.size() != static_cast<size_t>(macros.Count())) std::abort();
  } catch (const tavrelo::Error&) {
  }
  return 0;
}
