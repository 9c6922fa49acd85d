#include "cli/Project.h"

#include <CLI/CLI.hpp>

#include <limits>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "cli/CommandSupport.h"
#include "project/Profile.h"
#include "project/Sample.h"

namespace tavrelo::cli {
namespace {

// The file given on the command line, else the one the profile remembers, else the example project's.
std::filesystem::path ChooseFile(const std::string& given, const std::string& remembered,
                                 const std::filesystem::path& example, const char* what) {
  if (!given.empty()) return given;
  if (IsRegularFile(remembered)) return remembered;
  if (IsRegularFile(example)) return example;
  throw Error(std::string("Не найден ") + what + ": укажите его параметром или положите пример в «" +
              DisplayName(example.parent_path()) + "»");
}

}  // namespace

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
          "--copies", o.copies,
          "Сколько копий строить (0 - по самому длинному списку вариантов); больше - только если есть "
          "случайный макрос")
      ->check(CLI::Range(0, std::numeric_limits<int32_t>::max()))
      ->type_name("N");
  command.add_option("--max-copies", o.maxCopies, "Ограничить кол-во копий (0 - без ограничений)");
  command.add_option("--max-nesting", o.maxNesting, "Максимальная вложенность макросов");
}

Project OpenProject(const ProjectOptions& o, const Console& console) {
  Project project;
  Profile profile;
  if (!LoadProfile(o.home, profile)) {
    FirstStart(o.home, profile);
    // The desktop program's first start clears the articles folder before each run; here nobody has
    // asked for that yet, so only --clear deletes files.
    profile.preferences.ClearFolder = false;
  }
  Preferences& config = project.config = profile.preferences;
  if (o.copies) config.Copies = *o.copies;
  if (o.maxCopies) config.MaxCopies = *o.maxCopies;
  if (o.maxNesting) config.MaxNesting = *o.maxNesting;

  project.templatePath = ChooseFile(o.templatePath, profile.TextPath, ExampleTextPath(o.home), "шаблон");
  project.templ = JoinLines(ReadTextInput(console, project.templatePath).lines);
  project.macrosPath =
      ChooseFile(o.macrosPath, profile.MacroPath, ExampleMacrosPath(o.home), "файл макросов");
  LoadCheckedMacros(console, project.macrosPath, project.macros);
  return project;
}

}  // namespace tavrelo::cli
