#pragma once

// tavrelo-cli synonyms: "Найти Синонимы" on files; the words of the template that base.dic has synonyms for
// become references to new macros.

#include <filesystem>
#include <string>

#include "cli/Command.h"
#include "commands/Synonyms.h"

namespace tavrelo::cli {

class SynonymsCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  int Run(const Console& console) override;

 private:
  struct Options {
    std::filesystem::path home;
    std::filesystem::path templatePath;
    std::filesystem::path macrosPath;
    std::filesystem::path outTemplatePath;
    std::filesystem::path outMacrosPath;
    bool allText = false;  // replace inside markup too
    bool wordForms = false;
    bool withStopWords = false;
    std::filesystem::path hunspellFolder{kInstalledHunspellFolder};
    std::string confidence = "normal";
    std::filesystem::path protectFile;
  } options_;
};

}  // namespace tavrelo::cli
