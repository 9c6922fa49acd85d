// A template and a macro set from anywhere. Copies stay within the size and reference limits, and small
// cases give exactly what the rule done literally gives.
//
// Input: byte 0 the nesting limit, then macro lines up to a NUL byte, then the template.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/TextFile.h"
#include "fuzz/FuzzHome.h"
#include "generation/CopyBuilder.h"
#include "tests/support/NaiveCopy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nesting = data[0] % 101;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = rest.find('\0');
  const std::string_view macroText = split == std::string_view::npos ? rest : rest.substr(0, split);
  const std::string_view templ =
      split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

  tavrelo::MacroSet macros;
  macros.SetLines(tavrelo::SplitLines(macroText));
  if (tavrelo::fuzz::NamesAbsoluteFiles(macros)) return 0;
  tavrelo::VariantsTable table;
  try {
    table = tavrelo::BuildVariantsTable(macros, '&', tavrelo::fuzz::Home());
  } catch (const std::exception&) {
    return 0;
  }
  tavrelo::Random fast(7), literal(7);
  tavrelo::CopyBuilder builder(macros, table, '$', nesting, fast);
  const bool compare = nesting <= 4 && templ.size() <= 200 && macroText.size() <= 300;
  for (int64_t k = 0; k < 3; ++k) {
    std::string copy;
    try {
      copy = builder.Build(templ, k);
    } catch (const tavrelo::CopyTooLargeError&) {
      return 0;
    }
    if (copy.size() > tavrelo::CopyBuilder::kMaxCopyBytes) std::abort();
    if (compare && copy != tavrelo::test::NaiveBuildCopy(templ, macros, table, '$', nesting, k, literal))
      std::abort();
  }
  return 0;
}
