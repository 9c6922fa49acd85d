#pragma once

// tavrelo-cli run in-process, with a fresh program folder and captured standard streams.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {

struct Cli {
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    // The program folder through TAVRELO_HOME; the executable's folder ships nothing; the user's home
    // (with the trash) is a folder of the test's own.
    return cli::RunCli(args, in, out, err,
                       {.executableFolder = installed.path(),
                        .tavreloHome = home.path(),
                        .userHome = (installed / "user").string()});
  }
  // A program folder with the example project in it.
  void CopyDemo() {
    std::filesystem::copy(std::filesystem::path(TAVRELO_SOURCE_DIR) / "demo", home / "demo",
                          std::filesystem::copy_options::recursive);
  }
  size_t Articles() const { return home.Names("articles").size(); }
  test::TempHome home, installed;
  std::istringstream in;  // standard input, for a file named "-"
  std::ostringstream out, err;
};

}  // namespace tavrelo
