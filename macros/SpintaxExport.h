#pragma once

// A template and its macros as spintax: every reference becomes a brace group of its macro's variants.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "macros/MacroSet.h"
#include "macros/Variants.h"

namespace tavrelo {

struct ExportedSpintax {
  std::string text;
  size_t groups = 0;  // brace groups written
};

// Writes "templ" as spintax. A reference to a macro of the set, where it stands, becomes the group of the
// macro's variants ("table" holds them, variants files read), capitalised when the reference begins with a
// capital; a macro of one variant becomes that variant without braces. References inside variants become
// groups inside the alternatives, level by level up to "maxNesting" (at most kMaxNesting). Order,
// sequential or random, is lost: spintax has none. References to names the set does not hold, and to
// macros without variants, stay as text, as they stay in copies. Text is escaped ("\{ \| \} \\").
//
// A reference joined from a variant and the text around it, which a copy would resolve at the next level,
// stays text here. What the spintax cannot say is a warning: a sequential macro written as a group at
// several places, where a copy takes the same variant, but spintax chooses each group on its own. Throws
// Error naming the macro when a reference is still left after the last level (a macro that refers to
// itself), and when the spintax would grow past kMaxExportBytes.
ExportedSpintax ExportSpintax(std::string_view templ, const MacroSet& macros, const VariantsTable& table,
                              char prefix, int maxNesting, Diagnostics& diagnostics);

inline constexpr size_t kMaxExportBytes = size_t{64} << 20;

}  // namespace tavrelo
