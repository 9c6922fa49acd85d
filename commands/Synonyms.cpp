#include "commands/Synonyms.h"

#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "commands/ProjectFiles.h"
#include "project/Profile.h"

namespace tavrelo {

SynonymResult ReplaceWithSynonyms(const SynonymDictionary& dictionary, const SynonymsOptions& options,
                                  std::string& templ, MacroSet& macros, Diagnostics& diagnostics) {
  if (dictionary.Count() == 0) {
    diagnostics.Note(
        "Словарь синонимов пуст: наполнить его можно импортом тезауруса или списка синонимов (на странице "
        "словаря кнопка «Импорт…», в командной строке tavrelo-cli dict import)");
  }
  return FindSynonyms(dictionary, templ, macros, options.prefix, options.separator,
                      {.scope = options.inMarkup ? SynonymScope::kAllText : SynonymScope::kTextOnly,
                       .replaceStopWords = options.stopWords,
                       .wordForms = options.wordForms});
}

SynonymResult ReplaceWithSynonymsInFiles(const SynonymFilesOptions& o, Files& files,
                                         Diagnostics& diagnostics) {
  const Preferences preferences = ProfilePreferences(o.home);
  SynonymDictionary dictionary;
  dictionary.LoadFromFile(o.home / kDictionaryFileName);
  const TextFileContent templateFile = ReadText(files, o.templateFile, diagnostics);
  std::string templ = JoinLines(templateFile.lines);
  MacroFileContent set = ReadMacroFile(files, o.macroFile, diagnostics, /*missingIsNew=*/true);

  RussianWordForms russian(o.hunspellFolder);
  if (o.wordForms && !russian.Installed()) throw Error(russian.WhyNotInstalled());
  const SynonymResult result = ReplaceWithSynonyms(dictionary,
                                                   {.prefix = preferences.Prefix(),
                                                    .separator = preferences.Separator(),
                                                    .inMarkup = o.inMarkup,
                                                    .stopWords = o.stopWords,
                                                    .wordForms = o.wordForms ? russian.Get() : nullptr},
                                                   templ, set.macros, diagnostics);
  // Both files are written in the encodings they were read in.
  WriteText(files, o.outTemplateFile, SplitLines(templ), templateFile.encoding);
  WriteText(files, o.outMacroFile, set.macros.Lines(), set.encoding);
  return result;
}

}  // namespace tavrelo
