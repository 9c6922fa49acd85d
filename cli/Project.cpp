/*
 * Binds the command-line options of a project to the fields of a ProjectOptions. CLI11 keeps
 * references to these fields and fills them during parsing, so the object must outlive the parse.
 */
#include "cli/Project.h"

#include <CLI/CLI.hpp>

#include "cli/CommandSupport.h"

namespace tavrelo::cli {

void AddProjectOptions(CLI::App& command, ProjectOptions& o) {
  AddHomeOption(command, o.home);
  command
      .add_option("--template", o.templatePath,
                  "Файл шаблона («-» - стандартный ввод); по умолчанию из profile.txt или demo/text.txt")
      ->type_name("ФАЙЛ");
  command
      .add_option(
          "--macros", o.macrosPath,
          "Файл макросов (.tag; «-» - стандартный ввод); по умолчанию из profile.txt или demo/tags.tag")
      ->type_name("ФАЙЛ");
  command
      .add_option(
          "--copies", o.changes.copies,
          "Сколько копий строить (0 - по самому длинному списку вариантов); больше - только если есть "
          "случайный макрос")
      ->check(InRange(kCountRange))
      ->type_name("N");
  // Shares its range with --copies. Both help texts give 0 a meaning, so kCountRange has to keep
  // admitting it.
  command.add_option("--max-copies", o.changes.maxCopies, "Ограничить кол-во копий (0 - без ограничений)")
      ->check(InRange(kCountRange))
      ->type_name("N");
  // The help and the check take their limits from the same kNestingRange, so a change there
  // reaches both.
  command
      .add_option(
          "--max-nesting", o.changes.maxNesting,
          "Максимальная вложенность макросов, " + RangeText(kNestingRange) + "; по умолчанию из profile.txt")
      ->check(InRange(kNestingRange))
      ->type_name("N");
}

}  // namespace tavrelo::cli
