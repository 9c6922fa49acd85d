#include "cli/Project.h"

#include "base/Errors.h"
#include "base/TextFile.h"
#include "macros/MacroFile.h"
#include "macros/MacroRowsCheck.h"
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

void AddProjectOptions(CLI::App& command, GenerateOptions& o) {
  command.add_option("--home", o.home, kHomeHelp)->type_name("ПАПКА");
  command
      .add_option("--template", o.templatePath, "Файл шаблона; по умолчанию из profile.txt или demo/text.txt")
      ->type_name("ФАЙЛ");
  command
      .add_option("--macros", o.macrosPath,
                  "Файл макросов (.tag); по умолчанию из profile.txt или demo/tags.tag")
      ->type_name("ФАЙЛ");
  command.add_option("--max-copies", o.maxCopies, "Ограничить кол-во копий (0 - без ограничений)");
  command.add_option("--max-nesting", o.maxNesting, "Максимальная вложенность макросов");
}

Project OpenProject(const GenerateOptions& o, std::ostream& err) {
  Project project;
  Settings& config = project.config;
  if (!LoadProfile(o.home, config)) {
    FirstStart(o.home, config);
    // The desktop program's first start clears the articles folder before each run; here nobody has
    // asked for that yet, so only --clear deletes files.
    config.ClearFolder = false;
  }
  if (o.threshold) config.Threshold = *o.threshold;
  if (o.maxCopies) config.MaxCopies = *o.maxCopies;
  if (o.maxNesting) config.MaxNesting = *o.maxNesting;
  if (o.firstOnly) config.FirstOnly = *o.firstOnly;
  if (o.lemmatize) config.Lemmatize = *o.lemmatize;
  if (o.html) config.SaveHtml = *o.html;
  if (o.oneFile) config.SaveOne = *o.oneFile;
  if (o.oneLine) config.OneLine = *o.oneLine;
  if (o.clear) config.ClearFolder = *o.clear;
  if (!o.encoding.empty()) config.ArticleEncoding = ArticleEncodingNamed(o.encoding).value();

  project.templatePath = ChooseFile(o.templatePath, config.TextPath, ExampleTextPath(o.home), "шаблон");
  project.templ = JoinLines(ReadTextFileWarning(project.templatePath, err).lines);
  project.macrosPath = ChooseFile(o.macrosPath, config.MacroPath, ExampleMacrosPath(o.home), "файл макросов");
  LoadCheckedMacros(project.macrosPath, project.macros, config, err);
  return project;
}

TextFileContent ReadTextFileWarning(const std::filesystem::path& path, std::ostream& err) {
  TextFileContent content = ReadTextFile(path);
  PrintWarning(err, content.read.warning);
  return content;
}

TextRead LoadCheckedMacros(const std::filesystem::path& path, MacroSet& macros, Settings& config,
                           std::ostream& err) {
  const TextRead read = LoadMacroFile(path, macros, config);
  PrintWarning(err, read.warning);
  CheckMacroRows(macros, config);
  return read;
}

}  // namespace tavrelo::cli
