#pragma once

// What the commands that work on a project share (generate, check, preview): the settings of the program
// folder's profile.txt (or the first-start settings) changed by the flags, and the template and the macro
// file they name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/Command.h"
#include "macros/MacroSet.h"
#include "project/Settings.h"

namespace CLI {
class App;
}

namespace tavrelo::cli {

// The project's files, and the settings that shape its copies; an empty optional leaves the profile's value.
struct ProjectOptions {
  std::filesystem::path home;
  std::string templatePath;
  std::string macrosPath;
  std::optional<int32_t> copies;
  std::optional<int32_t> maxCopies;
  std::optional<int32_t> maxNesting;
};

// --home, --template, --macros, --copies, --max-copies and --max-nesting.
void AddProjectOptions(CLI::App& command, ProjectOptions& options);

struct Project {
  Preferences config;
  std::filesystem::path templatePath, macrosPath;
  std::string templ;  // every line followed by CR LF
  MacroSet macros;
};

// The template and the macro file come from the flags ("-" for standard input), else from profile.txt, else
// from the example project in demo/. Without a profile.txt the first-start settings hold, except that the
// articles folder is cleared only when the flags ask for it. The files may be Windows-1251 or UTF-8; what
// they lose is a warning on "err". Throws Error when a file is missing or is no macro file.
Project OpenProject(const ProjectOptions& options, const Console& console);

}  // namespace tavrelo::cli
