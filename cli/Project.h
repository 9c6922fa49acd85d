#pragma once

// The options of the commands that work on a project (generate, check, preview): the project's files, and
// the settings that shape its copies; an empty optional leaves the profile's value.

#include <filesystem>

#include "commands/ProjectToRun.h"

namespace CLI {
class App;
}

namespace tavrelo::cli {

struct ProjectOptions {
  std::filesystem::path home;
  std::filesystem::path templatePath;
  std::filesystem::path macrosPath;
  SettingChanges changes;
};

// --home, --template, --macros, --copies, --max-copies and --max-nesting.
void AddProjectOptions(CLI::App& command, ProjectOptions& options);

}  // namespace tavrelo::cli
