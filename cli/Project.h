#pragma once

// What the commands that work on a project share: the settings of the program folder's profile.txt (or
// the first-start settings) changed by the flags, and the template and the macro file they name.

#include <filesystem>
#include <ostream>
#include <string>

#include "base/Settings.h"
#include "cli/Commands.h"
#include "macros/MacroSet.h"

namespace tavrelo::cli {

struct Project {
  Settings config;
  std::filesystem::path templatePath, macrosPath;
  std::string templ;  // every line followed by CR LF
  MacroSet macros;
};

// The template and the macro file come from the flags, else from profile.txt, else from the example project
// in demo/. Without a profile.txt the first-start settings hold, except that the articles folder is cleared
// only when the flags ask for it. The files may be Windows-1251 or UTF-8; what they lose is a warning on
// "err". Throws Error when a file is missing or is no macro file.
Project OpenProject(const GenerateOptions& options, std::ostream& err);

// --home, --template, --macros and the settings that shape the copies (--max-copies, --max-nesting).
void AddProjectOptions(CLI::App& command, GenerateOptions& options);

}  // namespace tavrelo::cli
