#pragma once

// tavrelo-cli preview K: one copy as a run would build it, written nowhere.

#include <cstdint>

#include "cli/Command.h"
#include "cli/GenerateCommand.h"

namespace tavrelo::cli {

// Takes the options of generate, so that a preview with the same --seed shows what that run writes.
class PreviewCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  int Run(const Console& console) override;

 private:
  GenerateOptions options_;
  int64_t copy_ = 0;  // K
};

}  // namespace tavrelo::cli
