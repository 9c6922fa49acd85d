// A template and a macro set from anywhere. Copies stay within the size and reference limits, and small
// cases give exactly what the rule done literally gives.
//
// Input: byte 0 the nesting limit, then macro lines up to a NUL byte, then the template.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzHome.h"
#include "generation/CopyBuilder.h"
#include "tests/support/NaiveCopy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nesting = data[0] % 101;
  tavrelo::fuzz::Project project;
  if (!tavrelo::fuzz::ReadProject({reinterpret_cast<const char*>(data) + 1, size - 1}, project)) return 0;
  const std::string_view templ = project.templ;
  const tavrelo::MacroSet& macros = project.macros;
  const tavrelo::VariantsTable& table = project.table;
  tavrelo::Random fast(7), literal(7);
  tavrelo::CopyBuilder builder(macros, table, '$', nesting, fast);
  const bool compare = nesting <= 4 && templ.size() <= 200 && project.macroText.size() <= 300;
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
