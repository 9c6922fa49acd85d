#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "commands/ProgramFolder.h"

namespace tavrelo::cli {

// The exit status of tavrelo-cli, as --help and the manual pages state it.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitError = 1;  // the command could not do its work (a file, a broken macro file, ...)
inline constexpr int kExitUsage = 2;  // a wrong command line

// Runs tavrelo-cli with "args" (without the program name), reading a file named "-" from "in" and writing
// to "out" and "err"; returns the exit status. The program folder is --home, else the one "installation"
// gives (see ChooseProgramFolder). Used by main() and by the tests. What cannot be written to "out" (a
// full disk, a closed pipe) is an error: a line on "err" and status 1.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const Installation& installation, bool progressBar = false);

}  // namespace tavrelo::cli
