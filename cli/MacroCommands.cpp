// tavrelo-cli synonyms and collect: the synonym finder and the macro collection on files.

#include <system_error>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "cli/Commands.h"
#include "dictionary/SynonymFinder.h"
#include "macros/MacroCollection.h"
#include "macros/MacroFile.h"
#include "macros/MacroRowsCheck.h"
#include "project/Profile.h"

namespace tavrelo::cli {

TmyConfig Settings(const std::filesystem::path& home) {
  TmyConfig config;
  LoadProfile(home, config);
  return config;
}

MacroSet ReadMacros(const std::string& path, TmyConfig& config) {
  MacroSet macros;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return macros;
  LoadMacroFile(path, macros, config);
  CheckMacroRows(macros, config);
  return macros;
}

void AddSynonymsOptions(CLI::App& command, SynonymsOptions& o) {
  command
      .add_option("--home", o.home, "Папка программы (base.dic, profile.txt); по умолчанию папка tavrelo-cli")
      ->type_name("ПАПКА");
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
  command
      .add_option("--home", o.home,
                  "Папка программы (profile.txt, файлы вариантов); по умолчанию папка tavrelo-cli")
      ->type_name("ПАПКА");
  command.add_option("--template", o.templatePath, "Файл шаблона, из которого собрать метки")
      ->type_name("ФАЙЛ");
  command.add_option("--macros", o.macrosPath, "Файл макросов: дополняется новыми метками")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_flag("--from-variants", o.fromVariants, "Собрать метки из вариантов макросов, а не из шаблона");
}

int RunSynonyms(const SynonymsOptions& o, std::ostream& out) {
  const std::string outMacros = o.outMacrosPath.empty() ? o.macrosPath : o.outMacrosPath;
  if (outMacros.empty()) throw Error("Укажите --macros или --out-macros: туда будут записаны новые макросы");
  TmyConfig config = Settings(o.home);
  TudDictionary dictionary;
  dictionary.LoadFromFile(o.home / kDictionaryFileName);
  std::string templ = JoinLines(ReadTextLines(o.templatePath));
  MacroSet macros = ReadMacros(o.macrosPath, config);

  const SynonymResult result = FindSynonyms(dictionary, templ, macros, config.Prefix, config.Separator,
                                            o.allText ? SynonymScope::kAllText : SynonymScope::kTextOnly);
  WriteTextLines(o.outTemplatePath.empty() ? o.templatePath : o.outTemplatePath, SplitLines(templ));
  SaveMacroFile(outMacros, macros, config);
  out << "Заменено слов на ссылки: " << result.references << ", добавлено макросов: " << result.macrosAdded
      << "\n";
  return 0;
}

int RunCollect(const CollectOptions& o, std::ostream& out) {
  TmyConfig config = Settings(o.home);
  MacroSet macros = ReadMacros(o.macrosPath, config);
  int added = 0;
  if (o.fromVariants) {
    added = CollectMacrosFromVariants(macros, config, o.home);
  } else {
    if (o.templatePath.empty()) throw Error("Укажите --template: файл шаблона, из которого собрать метки");
    added = CollectMacrosFromText(JoinLines(ReadTextLines(o.templatePath)), macros, config.Prefix);
  }
  SaveMacroFile(o.macrosPath, macros, config);
  out << "Добавлено макросов: " << added << "\n";
  return 0;
}

}  // namespace tavrelo::cli
