#pragma once

#include <cstdint>
#include <string>

#include "dictionary/Dictionary.h"

namespace tavrelo::test {

// One entry of the synonym finder on its own: ReplaceEntryOccurrences, then the variants text its macro
// would hold (the entry's text, the separator, its synonyms), or "" when nothing was replaced;
// "replacements" (optional) receives the number of occurrences replaced.
std::string ReplaceWithMacro(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                             char prefix, char separator, int* replacements = nullptr);

}  // namespace tavrelo::test
