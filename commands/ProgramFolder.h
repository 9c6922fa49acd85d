#pragma once

// The program folder both programs start in: chosen by one rule and made ready (see Installation.h).

#include <filesystem>

#include "base/Diagnostics.h"
#include "base/Trash.h"
#include "project/Installation.h"

namespace tavrelo {

// The folder "given" (--home) or the one the rule chooses, created when missing and given the example
// project at the first start; what went wrong with the example is a warning. Throws IoError when the
// folder cannot be created.
std::filesystem::path OpenProgramFolder(const std::filesystem::path& given, const Installation& installation,
                                        Diagnostics& diagnostics);

// The desktop's home trash, $XDG_DATA_HOME/Trash, where a run's clearing moves the earlier articles; none
// without a user home.
TrashPlaces TrashPlacesOf(const Installation& installation);

}  // namespace tavrelo
