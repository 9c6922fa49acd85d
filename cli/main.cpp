#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  // A closed pipe is a failed write, told and ended with status 1 as --help says, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return tavrelo::cli::RunCli(args, std::cin, std::cout, std::cerr, tavrelo::Installation::OfThisProcess(),
                              ::isatty(2) != 0);
}
