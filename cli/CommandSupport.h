#pragma once

// What several commands share: the --home and --shingle-words options, "-" for standard input and output,
// and the lines of the diagnostics.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/Diagnostics.h"
#include "cli/Command.h"
#include "commands/Files.h"
#include "commands/ProjectToRun.h"

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace tavrelo::cli {

// --home ПАПКА, the program folder (see Command::ProgramFolder).
void AddHomeOption(CLI::App& command, std::filesystem::path& home);

// A subcommand that works on the program folder its --home names: "dict list", "history show". It tells
// what it did on standard output; an Error it throws is its failure.
class FolderSubcommand : public Command {
 public:
  void AddOptions(CLI::App& app) final {
    AddHomeOption(app, home_);
    AddArguments(app);
  }
  std::filesystem::path* ProgramFolder() final { return &home_; }
  int Run(const Console& console) final {
    RunOn(home_, console);
    return 0;
  }

 protected:
  virtual void AddArguments(CLI::App&) {}
  virtual void RunOn(const std::filesystem::path& home, const Console& console) = 0;

 private:
  std::filesystem::path home_;
};

// The check of a number option: a value outside "range", however many digits it has, is refused with the
// range named. Numbers the settings keep take their setting's range (Settings.h).
CLI::Validator InRange(const IntegerRange& range);
CLI::Validator InRange(int32_t min, int32_t max);
// "от 0 до 100", for an option's help.
std::string RangeText(const IntegerRange& range);

// --shingle-words K, the words of a shingle (3 to 10); the help names profile.txt as the default when the
// command reads one.
void AddShingleWordsOption(CLI::App& command, std::optional<int32_t>& words, bool fromProfile);

// --novelty-words K, --novelty-stop-words and --novelty-forms: how new text is counted.
void AddCheckerOptions(CLI::App& command, CheckerChanges& changes, bool fromProfile);

// "-" names standard input for a file to read, and standard output for a file to write.
bool IsStandardStream(const std::filesystem::path& path);

// The files of a command: "-" is the console's "in" (which can be read once: a second "-" is an Error) or
// "out"; any other name is a file.
class ConsoleFiles : public Files {
 public:
  explicit ConsoleFiles(const Console& console) : console_(console) {}
  std::string Read(const std::filesystem::path& file) override;
  void Write(const std::filesystem::path& file, std::string_view bytes) override;
  void WriteTogether(const std::filesystem::path& journalFolder, std::vector<FileChange> changes) override;
  bool Exists(const std::filesystem::path& file) const override;
  // "стандартный ввод" for "-".
  std::string Name(const std::filesystem::path& file) const override;
  bool TakesMessages(const std::filesystem::path& file) const override { return IsStandardStream(file); }

 private:
  // Standard output written and flushed: a failure is an IoError with its cause, before anything is said.
  void WriteOut(std::string_view bytes);

  const Console& console_;
};

// Where a command that writes "outputs" says what it did: standard output, or standard error when one of
// them is "-" and standard output carries that file. More than one "-" among them is an Error.
std::ostream& MessageStream(const Console& console, std::initializer_list<std::string_view> outputs);

// A line each, as compilers print them: "FILE:LINE:COLUMN: предупреждение: MESSAGE" for one that names a
// file, "Предупреждение: MESSAGE" (or "Ошибка: ", "Замечание: ") for one whose message says all.
void PrintDiagnostics(std::ostream& err, const Diagnostics& diagnostics);

}  // namespace tavrelo::cli
