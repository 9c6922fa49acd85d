#pragma once

#include <filesystem>
#include <vector>

#include "base/Errors.h"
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
// has no name the set is no macro set: WrongMacroFileError, and only line 0 is examined. A line whose order
// field is not an integer throws ConversionError from ReadMacro. The set stays as it is either way.
std::vector<Macro> CheckMacroRows(const MacroSet& macros);

}  // namespace tavrelo
