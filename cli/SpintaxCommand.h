#pragma once

// tavrelo-cli spintax import and export: spintax files to a template and macros, and back.

#include "cli/Command.h"

namespace tavrelo::cli {

class SpintaxCommand : public CommandGroup {
 public:
  SpintaxCommand();
};

}  // namespace tavrelo::cli
