#include "cli/Command.h"

#include <CLI/CLI.hpp>

#include <stdexcept>

#include "cli/RussianHelp.h"

namespace tavrelo::cli {

void CommandGroup::AddOptions(CLI::App& app) {
  app.require_subcommand(1);
  for (const CommandEntry& entry : table_) {
    CLI::App* sub = app.add_subcommand(entry.name, entry.description);
    sub->group("Команды");
    // Before the options are added: the option defaults apply to options added afterwards.
    UseRussianHelp(*sub);
    std::unique_ptr<Command> command = entry.make();
    command->AddOptions(*sub);
    subcommands_.push_back({sub, std::move(command)});
  }
}

std::filesystem::path* CommandGroup::ProgramFolder() {
  return Given().ProgramFolder();
}

int CommandGroup::Run(const Console& console) {
  return Given().Run(console);
}

Command& CommandGroup::Given() const {
  for (const Subcommand& sub : subcommands_) {
    if (sub.app->parsed()) return *sub.command;
  }
  // A parse that succeeded has one: AddOptions requires it.
  throw std::logic_error("no subcommand was given");
}

}  // namespace tavrelo::cli
