#pragma once

// tavrelo-cli check: the template check, printed as compilers print their findings.

#include "cli/Command.h"
#include "cli/Project.h"

namespace tavrelo::cli {

class CheckCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  // The findings and warnings on standard error, the summary on standard output; 1 when a reference would
  // stay in the copies as written.
  int Run(const Console& console) override;

 private:
  ProjectOptions options_;
};

}  // namespace tavrelo::cli
