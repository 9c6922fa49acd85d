// tavrelo-cli synonyms and collect: the synonym finder and the macro collection on files.

#include <system_error>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "cli/Commands.h"
#include "dictionary/SynonymFinder.h"
#include "macros/MacroCollection.h"
#include "macros/MacroFile.h"
#include "project/Profile.h"

namespace tavrelo::cli {

// Default settings with the program folder's profile loaded over them. Both commands take the
// reference prefix from here and hand the same object to the reading and the saving of the macro
// file.
Settings ProfileSettings(const std::filesystem::path& home) {
  Settings config;
  LoadProfile(home, config);
  return config;
}

// Gives the macros of an existing file, or an empty set when the path is empty or names nothing,
// which lets a command start a new macro file. The encoding is set in either case: kCp1251 for a
// new file, otherwise the one the file was read in. config is passed on as a non-const reference,
// so callers save with the same object they gave here.
MacroSet ReadMacros(const std::string& path, Settings& config, TextEncoding& encoding, std::ostream& err) {
  MacroSet macros;
  encoding = TextEncoding::kCp1251;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return macros;
  encoding = LoadCheckedMacros(path, macros, config, err).encoding;
  return macros;
}

void AddSynonymsOptions(CLI::App& command, SynonymsOptions& o) {
  command.add_option("--home", o.home, kHomeHelp)->type_name("ПАПКА");
  command.add_option("--template", o.templatePath, "Файл шаблона")->required()->type_name("ФАЙЛ");
  command.add_option("--macros", o.macrosPath, "Файл макросов, к которому добавить новые макросы")
      ->type_name("ФАЙЛ");
  command.add_option("--out-template", o.outTemplatePath, "Куда записать шаблон; по умолчанию в --template")
      ->type_name("ФАЙЛ");
  command.add_option("--out-macros", o.outMacrosPath, "Куда записать макросы; по умолчанию в --macros")
      ->type_name("ФАЙЛ");
  command.add_flag("--all-text", o.allText,
                   "Заменять слова и внутри разметки HTML (тегов, комментариев, script и style)");
}

void AddCollectOptions(CLI::App& command, CollectOptions& o) {
  command.add_option("--home", o.home, kHomeHelp)->type_name("ПАПКА");
  command.add_option("--template", o.templatePath, "Файл шаблона, из которого собрать метки")
      ->type_name("ФАЙЛ");
  // Both input and output: unlike synonyms, collect has no separate option for the result.
  command.add_option("--macros", o.macrosPath, "Файл макросов: дополняется новыми метками")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_flag("--from-variants", o.fromVariants, "Собрать метки из вариантов макросов, а не из шаблона");
}

// Puts references to macros into the template and saves it together with the extended macro set.
// The reading comes before the first write, so an exception while loading leaves both outputs as
// they were.
int RunSynonyms(const SynonymsOptions& o, std::ostream& out, std::ostream& err) {
  // With only --macros a.tag the result goes back to a.tag; with only --out-macros b.tag the set
  // starts empty and is saved to b.tag. With neither, the command stops before it reads a file.
  const std::string outMacros = o.outMacrosPath.empty() ? o.macrosPath : o.outMacrosPath;
  if (outMacros.empty()) throw Error("Укажите --macros или --out-macros: туда будут записаны новые макросы");
  Settings config = ProfileSettings(o.home);
  SynonymDictionary dictionary;
  dictionary.LoadFromFile(o.home / kDictionaryFileName);
  const TextFileContent templateFile = ReadTextFileWarning(o.templatePath, err);
  // The finder works on one string, which it receives to change in place along with macros; the
  // lines are split again for writing.
  std::string templ = JoinLines(templateFile.lines);
  TextEncoding macrosEncoding;
  MacroSet macros = ReadMacros(o.macrosPath, config, macrosEncoding, err);

  const SynonymResult result = FindSynonyms(dictionary, templ, macros, config.Prefix, config.Separator,
                                            o.allText ? SynonymScope::kAllText : SynonymScope::kTextOnly);
  // Both files are written in the encodings they were read in.
  WriteTextFile(o.outTemplatePath.empty() ? o.templatePath : o.outTemplatePath, SplitLines(templ),
                templateFile.read.encoding);
  SaveMacroFile(outMacros, macros, config, macrosEncoding);
  out << "Заменено слов на ссылки: " << result.references << ", добавлено макросов: " << result.macrosAdded
      << "\n";
  return 0;
}

// Adds macros for labels found either in the variants of the loaded macros or in the template's
// text. The template matters only in the second mode, so --template is not a required option for
// the parser and is checked below, ahead of the save: a refusal leaves the macro file alone.
int RunCollect(const CollectOptions& o, std::ostream& out, std::ostream& err) {
  Settings config = ProfileSettings(o.home);
  TextEncoding macrosEncoding;
  MacroSet macros = ReadMacros(o.macrosPath, config, macrosEncoding, err);
  int added = 0;
  if (o.fromVariants) {
    std::vector<std::string> warnings;
    added = CollectMacrosFromVariants(macros, config, o.home, &warnings);
    // Warnings are gathered during the collection and printed afterwards; they do not stop the
    // save.
    for (const std::string& warning : warnings) PrintWarning(err, warning);
  } else {
    if (o.templatePath.empty()) throw Error("Укажите --template: файл шаблона, из которого собрать метки");
    added = CollectMacrosFromText(JoinLines(ReadTextFileWarning(o.templatePath, err).lines), macros,
                                  config.Prefix);
  }
  // Reached even when added is 0.
  SaveMacroFile(o.macrosPath, macros, config, macrosEncoding);
  out << "Добавлено макросов: " << added << "\n";
  return 0;
}

}  // namespace tavrelo::cli
