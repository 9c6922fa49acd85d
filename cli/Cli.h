#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavrelo::cli {

// Runs tavrelo-cli with "args" (without the program name), writing to "out" and "err"; returns the exit
// status. "defaultHome" is the program folder when --home is not given. Used by main() and by the tests.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::filesystem::path& defaultHome, bool progressBar = false);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

}  // namespace tavrelo::cli
