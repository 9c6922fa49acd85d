#include "cli/SpintaxCommand.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "cli/CommandSupport.h"
#include "macros/SpintaxExport.h"
#include "macros/SpintaxImport.h"
#include "macros/SpintaxTree.h"
#include "macros/Variants.h"

namespace tavrelo::cli {
namespace {

class SpintaxImportCommand : public Command {
 public:
  void AddOptions(CLI::App& app) override;
  std::filesystem::path* ProgramFolder() override { return &options_.home; }
  int Run(const Console& console) override;

 private:
  struct Options {
    std::filesystem::path home;
    std::string spintaxPath;
    std::string templatePath;
    std::string macrosPath;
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
    std::string templatePath;
    std::string macrosPath;
    std::string outPath;
    std::optional<int32_t> maxNesting;
  } options_;
};

void SpintaxImportCommand::AddOptions(CLI::App& command) {
  Options& o = options_;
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
      .add_option("--max-nesting", o.maxNesting,
                  "Максимальная вложенность макросов, от 0 до " + std::to_string(kMaxExportNesting) +
                      "; по умолчанию из profile.txt")
      ->check(CLI::Range(0, kMaxExportNesting))
      ->type_name("N");
  AddHomeOption(command, o.home);
}

int SpintaxImportCommand::Run(const Console& console) {
  const Options& o = options_;
  std::ostream& err = console.err;
  std::ostream& out = MessageStream(console, {o.templatePath, o.macrosPath});
  Preferences config = ProfilePreferences(o.home);
  const DecodedText spintax = DecodeText(ReadInput(console, o.spintaxPath));
  Diagnostics diagnostics;
  ReportLostCharacters(InputName(o.spintaxPath), spintax, diagnostics);
  PrintDiagnostics(err, diagnostics);
  diagnostics = {};
  TextEncoding macrosEncoding;
  MacroSet macros = ReadMacros(console, o.macrosPath, macrosEncoding);

  SpintaxImportSettings settings;
  settings.prefix = config.Prefix();
  settings.separator = config.Separator();
  settings.order = o.random ? kOrderRandom : kOrderSequential;
  settings.isFile = VariantsFileFinder(o.home);
  ImportedSpintax imported;
  try {
    imported = ImportSpintax(spintax.text, macros, settings, diagnostics);
  } catch (const SpintaxError& e) {
    // As compilers say where: the file, the line and the column.
    throw Error(InputName(o.spintaxPath) + ":" + std::to_string(e.line()) + ":" + std::to_string(e.column()) +
                ": " + e.reason());
  }

  AddImportedSpintax(imported, macros, o.home);
  WriteTextOutput(console, o.macrosPath, macros.Lines(), macrosEncoding);
  WriteTextOutput(console, o.templatePath, SplitLines(imported.templ));

  out << "Создано макросов: " << imported.macros.size() << ", файлов вариантов: " << imported.files.size();
  if (!imported.files.empty()) out << " (в «" << DisplayName(o.home / kSpintaxFolderName) << "»)";
  out << "\n";
  ReportNeededNesting(imported, config.MaxNesting, diagnostics);
  PrintDiagnostics(err, diagnostics);
  return 0;
}

int SpintaxExportCommand::Run(const Console& console) {
  const Options& o = options_;
  std::ostream& out = MessageStream(console, {o.outPath});
  Preferences config = ProfilePreferences(o.home);
  if (o.maxNesting) config.MaxNesting = *o.maxNesting;
  const std::string templ = JoinLines(ReadTextInput(console, o.templatePath).lines);
  MacroSet macros;
  LoadCheckedMacros(console, o.macrosPath, macros);
  Diagnostics diagnostics;
  const VariantsTable table = BuildVariantsTable(macros, config.Separator(), o.home, diagnostics);
  PrintDiagnostics(console.err, diagnostics);
  diagnostics = {};

  const ExportedSpintax exported =
      ExportSpintax(templ, macros, table, config.Prefix(), config.MaxNesting, diagnostics);
  WriteTextOutput(console, o.outPath, SplitLines(exported.text));
  PrintDiagnostics(console.err, diagnostics);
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

SpintaxCommand::SpintaxCommand() : CommandGroup(kSpintaxCommands) {}

}  // namespace tavrelo::cli
