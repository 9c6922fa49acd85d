#pragma once

// tavrelo-cli compare FILE1 FILE2: the shingle similarity of two texts, as the comparison page gives it.

#include <cstdint>
#include <filesystem>
#include <optional>

#include <string>
#include "commands/ProjectToRun.h"

#include "cli/Command.h"

namespace tavrelo::cli {

// Works on no program folder.
class CompareCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  // 1 when a text has too few words to compare.
  int Run(const Console& console) override;

 private:
  struct Options {
    std::filesystem::path first;
    std::filesystem::path second;
    bool lemmatize = true;
    bool stopWords = true;  // dropped, as a run does
    std::optional<int32_t> shingleWords;
    CheckerChanges checker;
  } options_;
};

}  // namespace tavrelo::cli
