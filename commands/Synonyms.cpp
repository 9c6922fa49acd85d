#include "commands/Synonyms.h"

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "base/TextFile.h"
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
                       .wordForms = options.wordForms,
                       .confidence = options.confidence,
                       .styles = options.styles,
                       .guard = {.protectedWords = options.protectedWords}});
}

std::unordered_set<std::string> ProtectedWordsOf(const std::vector<std::string>& lines) {
  std::unordered_set<std::string> words;
  for (const std::string& line : lines) {
    const std::string_view word = TrimBlanks(line);
    if (!word.empty()) words.insert(LowerCase(word));
  }
  return words;
}

std::vector<std::string> ReadProtectedWordList(const std::filesystem::path& home, Files& files,
                                               Diagnostics& diagnostics) {
  const std::filesystem::path file = home / kProtectedWordsFileName;
  return IsRegularFile(file) ? ReadText(files, file, diagnostics).lines : std::vector<std::string>();
}

void WriteProtectedWordList(const std::filesystem::path& home, const std::vector<std::string>& lines,
                            Files& files) {
  WriteText(files, home / kProtectedWordsFileName, lines, TextEncoding::kCp1251);
}

SynonymFolderData ReadSynonymFolderData(const std::filesystem::path& home,
                                        const std::filesystem::path& moreProtected, Files& files,
                                        Diagnostics& diagnostics) {
  SynonymFolderData data;
  data.styles.LoadFromFile(home / kStyleMarksFileName);
  data.protectedWords = ProtectedWordsOf(ReadProtectedWordList(home, files, diagnostics));
  if (!moreProtected.empty())
    data.protectedWords.merge(ProtectedWordsOf(ReadText(files, moreProtected, diagnostics).lines));
  return data;
}

SynonymResult ReplaceWithSynonymsInFiles(const SynonymFilesOptions& o, Files& files,
                                         Diagnostics& diagnostics) {
  const Preferences preferences = ProfilePreferences(o.home);
  SynonymDictionary dictionary;
  dictionary.LoadFromFile(o.home / kDictionaryFileName);
  const TextFileContent templateFile = ReadText(files, o.templateFile, diagnostics);
  std::string templ = JoinLines(templateFile.lines);
  MacroFileContent set = ReadMacroFile(files, o.macroFile, diagnostics, /*missingIsNew=*/true);

  const SynonymFolderData folder = ReadSynonymFolderData(o.home, o.protectFile, files, diagnostics);
  RussianWordForms russian(o.hunspellFolder);
  if (o.wordForms && !russian.Installed()) throw Error(russian.WhyNotInstalled());
  const SynonymResult result = ReplaceWithSynonyms(dictionary,
                                                   {.prefix = preferences.Prefix(),
                                                    .separator = preferences.Separator(),
                                                    .inMarkup = o.inMarkup,
                                                    .stopWords = o.stopWords,
                                                    .wordForms = o.wordForms ? russian.Get() : nullptr,
                                                    .confidence = o.confidence,
                                                    .styles = &folder.styles,
                                                    .protectedWords = &folder.protectedWords},
                                                   templ, set.macros, diagnostics);
  // Both files are written in the encodings they were read in.
  WriteText(files, o.outTemplateFile, SplitLines(templ), templateFile.encoding);
  WriteText(files, o.outMacroFile, set.macros.Lines(), set.encoding);
  return result;
}

}  // namespace tavrelo
