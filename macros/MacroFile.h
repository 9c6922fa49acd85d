#pragma once

// Macro files (usually ".tag"): one macro line per text line, nothing else.

#include <filesystem>

#include "base/Settings.h"
#include "base/TextFile.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// The usual name of a macro file: the extension ".tag", in any case. Nothing in a file depends on it; it
// tells which of the two a file given to the program is.
bool IsMacroFileName(const std::filesystem::path& file);

// Replaces the whole set by the file's lines (Windows-1251 or UTF-8) and remembers the file in
// config.MacroPath; returns the file's encoding and what was lost in it. The changed mark is left to the
// caller, which clears it once the grid has accepted the set. A file whose first line holds no macro is
// refused with WrongMacroFileError, and one that cannot be read with IoError; the set and the path then
// stay as they were, so that a wrong choice in a dialog loses no work.
TextRead LoadMacroFile(const std::filesystem::path& file, MacroSet& macros, Settings& config);
// The same for a macro file already read ("name" for messages); remembers no path.
void LoadMacroLines(Lines lines, const std::filesystem::path& name, MacroSet& macros);

// Writes every line (CR LF after each, the last one included) in "encoding", replacing the file safely;
// remembers the file and clears the changed mark. A new macro file is Windows-1251; one that was loaded is
// written back in the encoding it was read in.
void SaveMacroFile(const std::filesystem::path& file, MacroSet& macros, Settings& config,
                   TextEncoding encoding = TextEncoding::kCp1251);

}  // namespace tavrelo
