#pragma once

// The variants table of a generation run: every macro's variants, read once, from its variants text or
// from the variants file it names.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Diagnostics.h"
#include "base/Random.h"
#include "macros/MacroSet.h"

namespace tavrelo {

struct MacroVariants {
  int32_t order = 0;  // the macro's substitution order; 0 sequential, any other random
  std::vector<std::string> variants;
  std::vector<std::string> capitalised;  // variants[i] with a capital first letter when it is 2+ long
};

// One entry per macro line, at the same index. A line without a name has an empty entry.
struct VariantsTable {
  std::vector<MacroVariants> entries;
  size_t maxVariants = 0;  // copies the macro set allows: the largest variant count of any entry
};

// Reads every macro's variants. A variants text that names an existing file gives the file's lines
// (Windows-1251 or UTF-8): an absolute name as it stands, one that begins with a backslash a file in
// "home" (backslashes after it separate folders), any other relative name a file in "home" as well. Any
// other text is split at "separator", empty pieces included. A variants file that loses characters in the
// conversion to Windows-1251 is a warning, once however many macros name it. Throws ConversionError for a
// line whose order field is not an integer and IoError for a variants file that cannot be read.
VariantsTable BuildVariantsTable(const MacroSet& macros, char separator, const std::filesystem::path& home,
                                 Diagnostics& diagnostics);

// The file a variants text names, whether or not it exists: an absolute name as it stands, any other
// name relative to "home" (after a leading backslash, backslashes separate folders).
std::filesystem::path VariantsFilePath(const std::string& variantsText, const std::filesystem::path& home);

// Variant of macro "index" for number n: position n modulo the count in sequential order, a fresh
// uniform draw in random order. Returns nullptr when the macro has no variants (an empty variants file):
// its references then stay as they are.
const std::string* ChooseVariant(const VariantsTable& table, int index, int64_t n, bool capitalise,
                                 Random& random);
// The position ChooseVariant takes among the "count" variants (at least one) of a macro of substitution
// order "order"; draws as it does.
inline size_t ChooseVariantPosition(int32_t order, size_t count, int64_t n, Random& random) {
  return order == kOrderSequential ? static_cast<size_t>(n % static_cast<int64_t>(count))
                                   : static_cast<size_t>(random.Below(count));
}
// The same for a count drawn from again and again, "count" its range.
inline size_t ChooseVariantPosition(int32_t order, const RandomRange& count, int64_t n, Random& random) {
  return order == kOrderSequential ? static_cast<size_t>(n % static_cast<int64_t>(count.Size()))
                                   : static_cast<size_t>(random.Below(count));
}

}  // namespace tavrelo
