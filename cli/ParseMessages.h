#pragma once

// CLI11's own messages about a wrong command line, in Russian like the rest of the program.

#include <CLI/CLI.hpp>

#include <string>

namespace tavrelo::cli {

// The Russian form of CLI11's message for "error" that parsing "app" raised; a message CLI11 does not make
// (one of our validators') passes as it is.
std::string RussianParseMessage(const CLI::Error& error, const CLI::App& app);

// The command whose help tells more about what went wrong: "tavrelo-cli generate" for a wrong option of
// generate, "tavrelo-cli" when no command was named.
std::string CommandGiven(const CLI::App& app);

}  // namespace tavrelo::cli
