#pragma once

#include <vector>

#include "macros/MacroSet.h"
#include "base/Errors.h"
#include "base/Settings.h"

namespace tavrelo {

// The set holds something that is not a macro set: its first line has no name.
class WrongMacroFileError : public Error {
 public:
  WrongMacroFileError();
};

// What the macro grid shows: one parsed row per macro line. When the first line has no name, the set is
// emptied, the macro file path forgotten and WrongMacroFileError thrown; only line 0 is examined. A line
// whose order field is not an integer throws ConversionError from ReadMacro.
std::vector<TmyMacro> MacroGridRows(MacroSet& macros, TmyConfig& config);

}  // namespace tavrelo
