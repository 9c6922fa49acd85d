#pragma once

// tavrelo-cli generate: the run, as "Размножить" does it, with the accepted copies written to articles/.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/Command.h"
#include "cli/Project.h"

namespace tavrelo::cli {

// The project, and the settings of the run; an empty optional leaves the profile's value.
struct GenerateOptions : ProjectOptions {
  std::optional<uint64_t> seed;
  std::filesystem::path reportPath;
  std::filesystem::path chartPath;
  int jobs = 0;                   // threads of the run; 0 for all cores
  bool keepUnresolved = false;    // generate only: write copies in which references stay
  bool large = false;             // generate only: start a run of over an hour or 10 GB (RunEstimate)
  std::filesystem::path against;  // generate only: a folder of published texts
};

// The options of the project, then those of the run that shape its copies, which preview takes too; generate
// adds where it writes (the articles, the report, the chart) and its threads.
void AddGenerateOptions(CLI::App& command, GenerateOptions& options);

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
