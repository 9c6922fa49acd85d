#pragma once

#include <filesystem>
#include <vector>

#include "base/Errors.h"
#include "base/Settings.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// The set holds something that is not a macro set: its first line has no name.
class WrongMacroFileError : public Error {
 public:
  WrongMacroFileError();
  // The same message, naming the file and the line (from 1) that should have held its first macro.
  WrongMacroFileError(const std::filesystem::path& file, size_t line);
};

// The check a macro set passes before it is shown or used: every row parsed, in order. When the first line
// has no name the set is no macro set: it is emptied, the macro file path forgotten and WrongMacroFileError
// thrown; only line 0 is examined. A line whose order field is not an integer throws ConversionError from
// ReadMacro.
std::vector<Macro> CheckMacroRows(MacroSet& macros, Settings& config);

}  // namespace tavrelo
