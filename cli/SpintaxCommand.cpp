// tavrelo-cli spintax import and export: spintax files to a template and macros, and back.

#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "cli/Commands.h"
#include "macros/MacroFile.h"
#include "macros/SpintaxExport.h"
#include "macros/SpintaxImport.h"
#include "macros/SpintaxTree.h"
#include "macros/Variants.h"

namespace tavrelo::cli {

void AddSpintaxImportOptions(CLI::App& command, SpintaxImportOptions& o) {
  command.add_option("FILE", o.spintaxPath, "Файл спинтакса (Windows-1251 или UTF-8)")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_option("--template", o.templatePath, "Куда записать шаблон")->required()->type_name("ФАЙЛ");
  command
      .add_option("--macros", o.macrosPath,
                  "Файл макросов, куда записать макросы групп; если он есть, они добавляются к его макросам")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_flag("--random", o.random,
                   "Случайный порядок подстановки у новых макросов (иначе последовательный)");
  command.add_option("--home", o.home, kHomeHelp)->type_name("ПАПКА");
}

void AddSpintaxExportOptions(CLI::App& command, SpintaxExportOptions& o) {
  command.add_option("--template", o.templatePath, "Файл шаблона")->required()->type_name("ФАЙЛ");
  command.add_option("--macros", o.macrosPath, "Файл макросов (.tag)")->required()->type_name("ФАЙЛ");
  command.add_option("OUT", o.outPath, "Куда записать спинтакс")->required()->type_name("ФАЙЛ");
  command.add_option("--home", o.home, kHomeHelp)->type_name("ПАПКА");
}

int RunSpintaxImport(const SpintaxImportOptions& o, std::ostream& out, std::ostream& err) {
  Settings config = ProfileSettings(o.home);
  const DecodedText spintax = DecodeText(ReadFileBytes(o.spintaxPath));
  PrintWarning(err, FileLossWarning(o.spintaxPath, spintax));
  TextEncoding macrosEncoding;
  MacroSet macros = ReadMacros(o.macrosPath, config, macrosEncoding, err);

  SpintaxImportSettings settings;
  settings.prefix = config.Prefix;
  settings.separator = config.Separator;
  settings.order = o.random ? kOrderRandom : kOrderSequential;
  settings.isFile = VariantsFileFinder(o.home);
  ImportedSpintax imported;
  try {
    imported = ImportSpintax(spintax.text, macros, settings);
  } catch (const SpintaxError& e) {
    // As compilers say where: the file, the line and the column.
    throw Error(DisplayName(o.spintaxPath) + ":" + std::to_string(e.line()) + ":" +
                std::to_string(e.column()) + ": " + e.reason());
  }

  AddImportedSpintax(imported, macros, o.home);
  SaveMacroFile(o.macrosPath, macros, config, macrosEncoding);
  WriteTextLines(o.templatePath, SplitLines(imported.templ));

  out << "Создано макросов: " << imported.macros.size() << ", файлов вариантов: " << imported.files.size();
  if (!imported.files.empty()) out << " (в «" << DisplayName(o.home / kSpintaxFolderName) << "»)";
  out << "\n";
  PrintWarning(err, SpintaxNestingWarning(imported, config.MaxNesting));
  return 0;
}

int RunSpintaxExport(const SpintaxExportOptions& o, std::ostream& out, std::ostream& err) {
  Settings config = ProfileSettings(o.home);
  const std::string templ = JoinLines(ReadTextFileWarning(o.templatePath, err).lines);
  MacroSet macros;
  LoadCheckedMacros(o.macrosPath, macros, config, err);
  const VariantsTable table = BuildVariantsTable(macros, config.Separator, o.home);

  const ExportedSpintax exported = ExportSpintax(templ, macros, table, config.Prefix, config.MaxNesting);
  WriteTextLines(o.outPath, SplitLines(exported.text));
  out << "Спинтакс записан в «" << DisplayName(o.outPath) << "»: групп в фигурных скобках " << exported.groups
      << "\n";
  return 0;
}

}  // namespace tavrelo::cli
