/*
 * Binds the command line's options for synonym replacement to one struct and runs the replacement
 * on files. AddOptions ties each option to a field of options_, parsing fills the fields, and Run
 * reads them, so Run is only meaningful after both. Run settles where the results go, passes the
 * whole set to ReplaceWithSynonymsInFiles, and then tells the counts. Errors leave as exceptions;
 * a run that ends normally returns 0.
 */
#include "cli/SynonymsCommand.h"

#include <CLI/CLI.hpp>

#include "base/Errors.h"
#include "cli/CommandSupport.h"

namespace tavrelo::cli {

void SynonymsCommand::AddOptions(CLI::App& command) {
  // CLI11 keeps references to these fields and writes them while parsing, after this method has
  // returned. They must therefore be members that outlive the parse; a local Options here would
  // leave the references dangling.
  Options& o = options_;
  AddHomeOption(command, o.home);
  command.add_option("--template", o.templatePath, "Файл шаблона")->required()->type_name("ФАЙЛ");
  command.add_option("--macros", o.macrosPath, "Файл макросов, к которому добавить новые макросы")
      ->type_name("ФАЙЛ");
  command.add_option("--out-template", o.outTemplatePath, "Куда записать шаблон; по умолчанию в --template")
      ->type_name("ФАЙЛ");
  command.add_option("--out-macros", o.outMacrosPath, "Куда записать макросы; по умолчанию в --macros")
      ->type_name("ФАЙЛ");
  command.add_flag("--all-text", o.allText,
                   "Заменять слова и внутри разметки HTML (тегов, комментариев, script и style)");
  command.add_flag("--word-forms", o.wordForms,
                   "Учитывать формы слов: находить слова словаря и в других формах («воды» для «вода») и "
                   "ставить синонимы в ту же форму; нужен русский словарь Hunspell (пакет hunspell-ru)");
  command.add_flag(
      "--with-stop-words", o.withStopWords,
      "Заменять и служебные слова (местоимения, предлоги, союзы, частицы, формы «быть» и т. п.), "
      "которые по умолчанию остаются как есть");
  // The check admits just these three names, and Run dereferences the result of ConfidenceNamed
  // without testing it. A name added here must be known there too.
  command
      .add_option("--confidence", o.confidence,
                  "Какие синонимы ставить: cautious — только самые надежные, normal — обычно (по умолчанию), "
                  "bold — все, что подходят грамматически")
      ->check(CLI::IsMember({"cautious", "normal", "bold"}))
      ->type_name("УРОВЕНЬ");
  command
      .add_option(
          "--protect", o.protectFile,
          "Файл слов (по одному в строке), которые оставить как есть, в дополнение к списку папки программы "
          "(" +
              std::string(kProtectedWordsFileName) + ")")
      ->type_name("ФАЙЛ");
  command
      .add_option("--hunspell-dir", o.hunspellFolder,
                  "Папка русского словаря Hunspell (ru_RU.aff и ru_RU.dic) для --word-forms; по умолчанию " +
                      std::string(kInstalledHunspellFolder))
      ->type_name("ПАПКА");
}

int SynonymsCommand::Run(const Console& console) {
  const Options& o = options_;
  // An empty output path means the input is rewritten in place: --macros m.txt alone reads and
  // writes m.txt, while --out-macros n.txt beside it reads m.txt and writes n.txt.
  const std::filesystem::path outMacros = o.outMacrosPath.empty() ? o.macrosPath : o.outMacrosPath;
  const std::filesystem::path outTemplate = o.outTemplatePath.empty() ? o.templatePath : o.outTemplatePath;
  // Neither macro option is marked as required, because either one is enough, so the parser cannot
  // catch the case where both are absent. The template needs no such test: --template is required
  // and serves as the fallback.
  if (outMacros.empty()) throw Error("Укажите --macros или --out-macros: туда будут записаны новые макросы");
  // The stream for messages is chosen by the final output names, so this has to follow the
  // fallbacks above.
  std::ostream& messages = MessageStream(console, {outTemplate.string(), outMacros.string()});
  ConsoleFiles files(console);
  const SynonymResult result = ReplaceWithSynonymsInFiles({.home = o.home,
                                                           .templateFile = o.templatePath,
                                                           .macroFile = o.macrosPath,
                                                           .outTemplateFile = outTemplate,
                                                           .outMacroFile = outMacros,
                                                           .inMarkup = o.allText,
                                                           .stopWords = o.withStopWords,
                                                           .wordForms = o.wordForms,
                                                           .hunspellFolder = o.hunspellFolder,
                                                           .confidence = *ConfidenceNamed(o.confidence),
                                                           .protectFile = o.protectFile},
                                                          files, console.diagnostics);
  messages << "Заменено слов на ссылки: " << result.references;
  if (o.wordForms) messages << " (из них в другой форме: " << result.formReferences << ")";
  messages << ", добавлено макросов: " << result.macrosAdded << "\n";
  return 0;
}

}  // namespace tavrelo::cli
