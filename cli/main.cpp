#include <unistd.h>

#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tavrelo::cli::RunCli(args, std::cin, std::cout, std::cerr, tavrelo::Installation::OfThisProcess(),
                              ::isatty(2) != 0);
}
