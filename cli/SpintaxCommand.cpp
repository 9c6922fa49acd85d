/*
 * Converts between spintax and a template with macros, one subcommand for each direction. Parsing
 * fills the command's own options_; Run then passes them to the conversion, together with a
 * ConsoleFiles built on the console, and prints a summary of the result. The stream for that
 * summary is chosen by MessageStream from the output paths before the conversion starts, because a
 * converted document may itself go to standard output. The table kSpintaxCommands names both
 * classes for CommandGroup.
 */
#include "cli/SpintaxCommand.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "cli/CommandSupport.h"
#include "commands/Spintax.h"

namespace tavrelo::cli {
namespace {

class SpintaxImportCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  int Run(const Console& console) override;

 private:
  // CLI11 holds references to these fields from AddOptions on, so they live in the command object,
  // which must stay in place until parsing and Run are over.
  struct Options {
    std::filesystem::path home;
    std::filesystem::path spintaxPath;
    std::filesystem::path templatePath;
    std::filesystem::path macrosPath;
    bool random = false;
  } options_;
};

class SpintaxExportCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  int Run(const Console& console) override;

 private:
  struct Options {
    std::filesystem::path home;
    std::filesystem::path templatePath;
    std::filesystem::path macrosPath;
    std::filesystem::path outPath;
    // Stays empty unless --max-nesting is given, and is passed on like that; this keeps "not
    // given" apart from a number.
    std::optional<int32_t> maxNesting;
  } options_;
};

void SpintaxImportCommand::AddOptions(CLI::App& command) {
  Options& o = options_;
  // The limit in the help is built from kMaxSpintaxAlternatives, so it follows the constant.
  command
      .add_option("FILE", o.spintaxPath,
                  "Файл спинтакса (Windows-1251 или UTF-8; «-» - стандартный ввод), не больше " +
                      std::to_string(kMaxSpintaxAlternatives) + " вариантов в фигурных скобках")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_option("--template", o.templatePath, "Куда записать шаблон («-» - на стандартный вывод)")
      ->required()
      ->type_name("ФАЙЛ");
  command
      .add_option("--macros", o.macrosPath,
                  "Файл макросов, куда записать макросы групп; если он есть, они добавляются к его макросам")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_flag("--random", o.random,
                   "Случайный порядок подстановки у новых макросов (иначе последовательный)");
  AddHomeOption(command, o.home);
}

// The roles are the reverse of import: --template and --macros name files to read here, and the
// positional argument names the one to write. For the first two "-" therefore means standard
// input, for OUT standard output.
void SpintaxExportCommand::AddOptions(CLI::App& command) {
  Options& o = options_;
  command.add_option("--template", o.templatePath, "Файл шаблона («-» - стандартный ввод)")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_option("--macros", o.macrosPath, "Файл макросов (.tag; «-» - стандартный ввод)")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_option("OUT", o.outPath, "Куда записать спинтакс («-» - на стандартный вывод)")
      ->required()
      ->type_name("ФАЙЛ");
  command
      .add_option(
          "--max-nesting", o.maxNesting,
          "Максимальная вложенность макросов, " + RangeText(kNestingRange) + "; по умолчанию из profile.txt")
      ->check(InRange(kNestingRange))
      ->type_name("N");
  AddHomeOption(command, o.home);
}

int SpintaxImportCommand::Run(const Console& console) {
  const Options& o = options_;
  // Both files that import writes are listed, so that the choice of stream can take either of them
  // into account.
  std::ostream& out = MessageStream(console, {o.templatePath.string(), o.macrosPath.string()});
  ConsoleFiles files(console);
  const ImportedSpintax imported = ImportSpintaxIntoFiles(o.spintaxPath, o.templatePath, o.macrosPath,
                                                          o.random, o.home, files, console.diagnostics);
  out << "Создано макросов: " << imported.macros.size() << ", файлов вариантов: " << imported.files.size();
  // The folder is named only when variant files were created; otherwise the line ends after the
  // count of 0.
  if (!imported.files.empty()) out << " (в «" << DisplayName(o.home / kSpintaxFolderName) << "»)";
  out << "\n";
  return 0;
}

int SpintaxExportCommand::Run(const Console& console) {
  const Options& o = options_;
  // Only OUT matters for the choice, since the template and the macros are input here.
  std::ostream& out = MessageStream(console, {o.outPath.string()});
  ConsoleFiles files(console);
  const ExportedSpintax exported = ExportSpintaxFiles(o.templatePath, o.macrosPath, o.outPath, o.maxNesting,
                                                      o.home, files, console.diagnostics);
  // When OUT is "-", words for standard output stand in the message in place of a file name.
  out << "Спинтакс записан в «"
      << (IsStandardStream(o.outPath) ? "стандартный вывод" : DisplayName(o.outPath))
      << "»: групп в фигурных скобках " << exported.groups << "\n";
  return 0;
}

constexpr CommandEntry kSpintaxCommands[] = {
    {"import", "Перевести спинтакс в шаблон: по макросу на каждую группу в фигурных скобках",
     Make<SpintaxImportCommand>},
    {"export",
     "Записать шаблон спинтаксом: ссылки на макросы становятся группами их вариантов (последовательный "
     "макрос в нескольких местах дает независимые группы - об этом предупреждение)",
     Make<SpintaxExportCommand>},
};

}  // namespace

// The table has static storage, so it is already there when the base class is constructed and
// remains for the whole run.
SpintaxCommand::SpintaxCommand() : CommandGroup(kSpintaxCommands) {}

}  // namespace tavrelo::cli
