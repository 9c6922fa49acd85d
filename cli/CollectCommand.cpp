/*
 * Binds the paths and the source switch, then has CollectInFiles add the macros through
 * ConsoleFiles, so that "-" works as a path, and reports how many were added.
 */
#include "cli/CollectCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CommandSupport.h"
#include "commands/Collect.h"

namespace tavrelo::cli {

void CollectCommand::AddOptions(CLI::App& command) {
  Options& o = options_;
  AddHomeOption(command, o.home);
  // Not required by the parser, since --from-variants takes the labels from elsewhere;
  // templatePath then reaches CollectInFiles empty.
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
  // With --macros - the count goes to standard error, so that standard output carries the macro
  // file alone.
  std::ostream& out = MessageStream(console, {o.macrosPath.string()});
  ConsoleFiles files(console);
  const int added =
      CollectInFiles(o.fromVariants ? CollectOptions::From::kVariants : CollectOptions::From::kTemplate,
                     o.templatePath, o.macrosPath, o.home, files, console.diagnostics);
  out << "Добавлено макросов: " << added << "\n";
  return 0;
}

}  // namespace tavrelo::cli
