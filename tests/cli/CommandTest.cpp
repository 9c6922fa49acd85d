#include "cli/Command.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavrelo::cli {
namespace {

// Prints its WORD and returns kStatus, so that a test sees which row of a table ran.
template <int kStatus>
class WordCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override {
    app.add_option("WORD", word_);
    app.add_option("--home", home_);
  }
  std::filesystem::path* ProgramFolder() override { return &home_; }
  int Run(const Console& console) override {
    console.out << word_;
    return kStatus;
  }

 private:
  std::string word_;
  std::filesystem::path home_;
};

class NoFolderCommand : public Command {
 public:
  void AddOptions(CLI::App&) override {}
  int Run(const Console&) override { return 4; }
};

constexpr CommandEntry kInnerTable[] = {
    {"three", "Третья", Make<WordCommand<3>>},
    {"two", "Вторая внутри", Make<WordCommand<22>>},
};

class InnerGroup : public CommandGroup {
 public:
  InnerGroup() : CommandGroup(kInnerTable) {}
};

constexpr CommandEntry kTable[] = {
    {"one", "Первая", Make<WordCommand<1>>},
    {"two", "Вторая", Make<WordCommand<2>>},
    {"inner", "Со своими командами", Make<InnerGroup>},
    {"nofolder", "Без папки программы", Make<NoFolderCommand>},
};

// The command that a command line chooses from a table, nested tables included, runs with its own options
// and gives its own program folder.
TEST(CommandTest, TheGivenRowRunsWithItsOptions) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::optional<std::string> folder;  // none for a command without one
  } cases[] = {
      {{"one", "a"}, 1, "a", ""},
      {{"two", "b", "--home", "h2"}, 2, "b", "h2"},
      {{"inner", "two", "c", "--home", "h3"}, 22, "c", "h3"},
      {{"inner", "three"}, 3, "", ""},
      {{"nofolder"}, 4, "", std::nullopt},
  };
  for (const Case& c : cases) {
    CLI::App app;
    CommandGroup program(kTable);
    program.AddOptions(app);
    app.parse(std::vector<std::string>(c.args.rbegin(), c.args.rend()));
    const std::filesystem::path* folder = program.ProgramFolder();
    ASSERT_EQ(folder != nullptr, c.folder.has_value()) << c.args[0];
    if (folder != nullptr) {
      EXPECT_EQ(folder->string(), *c.folder) << c.args[0];
    }
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(program.Run({.in = in, .out = out, .err = err}), c.status) << c.args[0];
    EXPECT_EQ(out.str(), c.out) << c.args[0];
  }
}

// Every command, nested ones too, lists its subcommands under "Команды" with Russian captions.
TEST(CommandTest, HelpIsRussianAtEveryLevel) {
  CLI::App app;
  CommandGroup program(kTable);
  program.AddOptions(app);
  const std::string inner = app.get_subcommand("inner")->help();
  EXPECT_NE(inner.find("Команды:\n  three"), std::string::npos) << inner;
  EXPECT_NE(inner.find("Вторая внутри"), std::string::npos) << inner;
  const std::string three = app.get_subcommand("inner")->get_subcommand("three")->help();
  EXPECT_NE(three.find("Использование:"), std::string::npos) << three;
  EXPECT_NE(three.find("Показать эту справку и выйти"), std::string::npos) << three;
}

}  // namespace
}  // namespace tavrelo::cli
