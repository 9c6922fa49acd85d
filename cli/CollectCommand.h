#pragma once

// tavrelo-cli collect: "Собрать метки" on files; every macro that the template (or the variants) refers to
// gets a row in the macro file.

#include <filesystem>

#include "cli/Command.h"

namespace tavrelo::cli {

class CollectCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  int Run(const Console& console) override;

 private:
  struct Options {
    std::filesystem::path home;
    std::filesystem::path templatePath;
    std::filesystem::path macrosPath;
    bool fromVariants = false;
  } options_;
};

}  // namespace tavrelo::cli
