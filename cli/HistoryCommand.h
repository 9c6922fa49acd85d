#pragma once

// tavrelo-cli history: show, add, forget-last and clear on the program folder's history of accepted copies
// and published texts.

#include "cli/Command.h"

namespace tavrelo::cli {

class HistoryCommand : public CommandGroup {
 public:
  HistoryCommand();
};

}  // namespace tavrelo::cli
