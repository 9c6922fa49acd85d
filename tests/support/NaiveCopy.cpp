/*
 * Builds one copy by replacing references level by level. Each level scans a frozen input while
 * editing the working text, so references brought in by variants wait for the next level, and
 * those left after the last level stay.
 */
#include "tests/support/NaiveCopy.h"

#include "base/Cp1251.h"

namespace tavrelo::test {

std::string NaiveBuildCopy(std::string_view templ, const MacroSet& macros, const VariantsTable& table,
                           char prefix, int maxNesting, int64_t k, Random& random) {
  std::string working(templ);
  std::string input(templ);
  for (int level = 0; level < maxNesting; ++level) {
    for (size_t p = input.find(prefix); p != std::string::npos; p = input.find(prefix, p + 1)) {
      size_t end = FindNameEnd(input, p);
      std::string name = input.substr(p + 1, end - p - 1);
      if (name.empty()) continue;
      int index = macros.FindMacro(name);
      if (index < 0) continue;
      macros.ReadMacro(index);  // as the rule does: a broken order field fails here
      const std::string* variant = ChooseVariant(table, index, k + level, StartsWithCapital(name), random);
      if (variant == nullptr) continue;
      std::string pattern = LowerCase(std::string(1, prefix) + name);
      // Searches from the start of the working text, since earlier replacements have shifted
      // positions. The offset fits the original because lower-casing keeps one byte per character.
      size_t at = LowerCase(working).find(pattern);
      if (at == std::string::npos) continue;
      working.replace(at, pattern.size(), *variant);
    }
    input = working;
  }
  return working;
}

}  // namespace tavrelo::test
