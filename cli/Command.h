#pragma once

// A subcommand of tavrelo-cli is a class that owns its options; tables of {name, help, class} list them:
// the program's commands in Cli.cpp, and the subcommands of a command that has some ("spintax import",
// "dict list"). A new command is its own header and source, a row in a table, and its source in
// cli/CMakeLists.txt.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "base/Diagnostics.h"
#include "base/Trash.h"

namespace CLI {
class App;
}

namespace tavrelo::cli {

// Where a command reads and writes: a file named "-" on "in" or "out"; results on "out"; the progress bar
// on "err", and there, once the command has ended (or failed), what it had to tell.
struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool progressBar = false;      // "err" is a terminal, where a bar may redraw itself
  mutable bool inTaken = false;  // "in" was read: a second "-" would find it empty
  mutable Diagnostics diagnostics = {};
  TrashPlaces trash = {};  // where a run's clearing moves the earlier articles
};

class Command {
 public:
  virtual ~Command() = default;

  // Adds the options and arguments to "app", bound to members of this object, which must therefore outlive
  // the parse.
  virtual void AddOptions(CLI::App& app) = 0;
  // The --home given; the caller puts the chosen and prepared program folder there before Run. nullptr for
  // a command that works on no program folder.
  virtual std::filesystem::path* ProgramFolder() { return nullptr; }
  // The work, on the parsed options; returns the exit status. Throws tavrelo::Error for what the user must
  // fix, and the caller prints the message after what the command told in console.diagnostics.
  virtual int Run(const Console& console) = 0;
};

// A row of a command table.
struct CommandEntry {
  const char* name;
  const char* description;  // the line that --help lists under "Команды"
  std::unique_ptr<Command> (*make)();
};

// The "make" of a row: Make<GenerateCommand>.
template <class ConcreteCommand>
std::unique_ptr<Command> Make() {
  return std::make_unique<ConcreteCommand>();
}

// A command whose work one of its subcommands does, exactly one of those its table lists: "spintax",
// "dict", and the program itself.
class CommandGroup : public Command {
 public:
  // "table" must outlive the group (tables are constants).
  explicit CommandGroup(std::span<const CommandEntry> table) : table_(table) {}

  // Adds every subcommand of the table with its options, in the table's order, with Russian help. A
  // subcommand takes the footer and the failure message that "app" has at this call.
  void AddOptions(CLI::App& app) override;
  // The given subcommand's.
  std::filesystem::path* ProgramFolder() override;
  int Run(const Console& console) override;

 private:
  struct Subcommand {
    CLI::App* app;  // owned by the parent CLI::App
    std::unique_ptr<Command> command;
  };
  Command& Given() const;

  std::span<const CommandEntry> table_;
  std::vector<Subcommand> subcommands_;
};

}  // namespace tavrelo::cli
