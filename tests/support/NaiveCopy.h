#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Random.h"
#include "macros/MacroSet.h"
#include "macros/Variants.h"

namespace tavrelo::test {

// Copy construction done literally, step by step as the rule reads: every visit looks the name up in the
// macro set and searches the whole working text. Slow; the tests compare CopyBuilder with it.
std::string NaiveBuildCopy(std::string_view templ, const MacroSet& macros, const VariantsTable& table,
                           char prefix, int maxNesting, int64_t k, Random& random);

}  // namespace tavrelo::test
