#pragma once

// tavrelo-cli generate: the run, as "Размножить" does it, with the accepted copies written to articles/.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "cli/Command.h"
#include "cli/Project.h"

namespace tavrelo::cli {

// The project, and the settings of the run; an empty optional leaves the profile's value.
struct GenerateOptions : ProjectOptions {
  std::optional<uint64_t> seed;
  std::string reportPath;
  std::string chartPath;
  std::optional<int32_t> threshold;
  std::optional<int32_t> shingleWords;
  std::optional<bool> firstOnly;
  std::optional<bool> lemmatize;
  std::optional<bool> html;
  std::optional<bool> oneFile;
  std::optional<bool> oneLine;
  std::optional<bool> clear;
  int jobs = 0;                 // threads of the run; 0 for all cores
  std::string encoding;         // of the articles: "windows-1251" or "utf-8"; empty leaves the profile's
  bool keepUnresolved = false;  // generate only: write copies in which references stay
};

// The options of the project, then those of the run.
void AddGenerateOptions(CLI::App& command, GenerateOptions& options);
// OpenProject, with the settings that the flags of the run give.
Project OpenProjectForRun(const GenerateOptions& options, const Console& console);

// A run that would publish references as written (see TemplateCheck) prints the check's errors on
// standard error and writes nothing, unless --keep-unresolved is given: then it writes, and prints them.
class GenerateCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  int Run(const Console& console) override;

 private:
  GenerateOptions options_;
};

}  // namespace tavrelo::cli
