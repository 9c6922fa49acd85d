#pragma once

// tavrelo-cli dict: list, add, group, link, unlink, delete, import and export on the program folder's
// base.dic.

#include "cli/Command.h"

namespace tavrelo::cli {

class DictCommand : public CommandGroup {
 public:
  DictCommand();
};

}  // namespace tavrelo::cli
