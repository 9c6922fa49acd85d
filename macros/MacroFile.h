#pragma once

// Macro files (usually ".tag"): one macro line per text line, nothing else.

#include <filesystem>

#include "base/Settings.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// Replaces the whole set by the file's lines and remembers the file in config.MacroPath. The changed mark
// is left to the caller, which clears it once the grid has accepted the set. A file whose first line holds
// no macro is refused with WrongMacroFileError, and one that cannot be read with IoError; the set and the
// path then stay as they were, so that a wrong choice in a dialog loses no work.
void LoadMacroFile(const std::filesystem::path& file, MacroSet& macros, TmyConfig& config);

// Writes every line (CR LF after each, the last one included), replacing the file safely; remembers the
// file and clears the changed mark.
void SaveMacroFile(const std::filesystem::path& file, MacroSet& macros, TmyConfig& config);

}  // namespace tavrelo
