#pragma once

// Collecting macro names from text into the macro set.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// Calls "name" with the position of every prefix character of "text" and the name that follows it (up to
// the next delimiter; empty when a delimiter or the end follows at once), in text order.
void ScanMacroNames(std::string_view text, char prefix,
                    const std::function<void(size_t position, std::string_view name)>& name);

// Adds a sequential macro, its only variant its own name as first written, for every name of "text" that
// the set does not hold. Leading and trailing blanks and control characters of the text are ignored, and
// empty names add nothing. Returns the number of macros added.
int CollectMacrosFromText(std::string_view text, MacroSet& macros, char prefix);

// The same over the variants of every macro of the set (one per line), read as a generation run reads
// them (what a variants file loses is a warning); macros added now are not scanned in the same call. Throws
// what reading a variants file throws, before anything is added.
int CollectMacrosFromVariants(MacroSet& macros, char prefix, char separator,
                              const std::filesystem::path& home, Diagnostics& diagnostics);

}  // namespace tavrelo
