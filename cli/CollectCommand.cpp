#include "cli/CollectCommand.h"

#include <CLI/CLI.hpp>

#include <vector>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "cli/CommandSupport.h"
#include "macros/MacroCollection.h"

namespace tavrelo::cli {

void CollectCommand::AddOptions(CLI::App& command) {
  Options& o = options_;
  AddHomeOption(command, o.home);
  command
      .add_option("--template", o.templatePath,
                  "Файл шаблона, из которого собрать метки («-» - стандартный ввод)")
      ->type_name("ФАЙЛ");
  command.add_option("--macros", o.macrosPath, "Файл макросов: дополняется новыми метками")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_flag("--from-variants", o.fromVariants, "Собрать метки из вариантов макросов, а не из шаблона");
}

int CollectCommand::Run(const Console& console) {
  const Options& o = options_;
  std::ostream& out = MessageStream(console, {o.macrosPath});
  Preferences config = ProfilePreferences(o.home);
  TextEncoding macrosEncoding;
  MacroSet macros = ReadMacros(console, o.macrosPath, macrosEncoding);
  int added = 0;
  if (o.fromVariants) {
    Diagnostics diagnostics;
    added = CollectMacrosFromVariants(macros, config.Prefix(), config.Separator(), o.home, diagnostics);
    PrintDiagnostics(console.err, diagnostics);
  } else {
    if (o.templatePath.empty()) throw Error("Укажите --template: файл шаблона, из которого собрать метки");
    added = CollectMacrosFromText(JoinLines(ReadTextInput(console, o.templatePath).lines), macros,
                                  config.Prefix());
  }
  WriteTextOutput(console, o.macrosPath, macros.Lines(), macrosEncoding);
  out << "Добавлено макросов: " << added << "\n";
  return 0;
}

}  // namespace tavrelo::cli
