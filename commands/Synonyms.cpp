/*
 * Runs the synonym search over a template and keeps the list of words it must leave alone.
 * ReplaceWithSynonyms works on texts in memory and only translates its options for FindSynonyms.
 * ReplaceWithSynonymsInFiles wraps it for files: it loads the dictionary, the template, the
 * macros, the style marks and the protected words, runs the search and saves both outputs
 * together. The protected words have two ways in: ReadSynonymFolderData gives the lower-cased set
 * the search uses, while the ReadProtectedWordText and WriteProtectedWordText pair keeps the
 * user's own spelling.
 */
#include "commands/Synonyms.h"

#include <algorithm>

#include "base/Charsets.h"
#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "base/TextFile.h"
#include "commands/ProjectFiles.h"
#include "project/Profile.h"

namespace tavrelo {

SynonymResult ReplaceWithSynonyms(const SynonymDictionary& dictionary, const SynonymsOptions& options,
                                  std::string& templ, MacroSet& macros, Diagnostics& diagnostics) {
  // An empty dictionary is no error: the note is added and the search still runs, so the caller
  // gets an ordinary result.
  if (dictionary.Count() == 0) {
    diagnostics.Note(
        "Словарь синонимов пуст: наполнить его можно импортом тезауруса или списка синонимов (на странице "
        "словаря кнопка «Импорт…», в командной строке tavrelo-cli dict import)");
  }
  // The word forms, the styles and the protected words are passed on as pointers, so what they
  // point to must live until this call returns.
  return FindSynonyms(dictionary, templ, macros, options.prefix, options.separator,
                      {.scope = options.inMarkup ? SynonymScope::kAllText : SynonymScope::kTextOnly,
                       .replaceStopWords = options.stopWords,
                       .wordForms = options.wordForms,
                       .confidence = options.confidence,
                       .styles = options.styles,
                       .guard = {.protectedWords = options.protectedWords}});
}

namespace {

// Splits at spaces, tabs and the no-break space of Windows-1251 (0xA0); blanks at the ends or in a
// row give no empty words. The views point into the line, which must outlive them.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < line.size();) {
    const size_t start = line.find_first_not_of(" \t\xA0", at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it, so find_first_of returns npos and the minimum turns
    // that into the line's length. In "a  bc" the words are 0 to 1 and 3 to 5, and the loop then
    // ends.
    const size_t end = std::min(line.find_first_of(" \t\xA0", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

std::unordered_set<std::string> ProtectedWordsOf(const std::vector<std::string>& lines) {
  std::unordered_set<std::string> words;
  for (const std::string& line : lines) {
    // A phrase's words joined by single spaces, as the guard joins the words of the text.
    std::string phrase;
    // "  Рабочий   День " becomes "рабочий день", so lines that differ only in case or blanks end
    // up as one entry of the set.
    for (const std::string_view word : SplitBlanks(line))
      phrase += (phrase.empty() ? "" : " ") + LowerCase(word);
    if (!phrase.empty()) words.insert(std::move(phrase));
  }
  return words;
}

Utf8TextFile ReadProtectedWordText(const std::filesystem::path& home) {
  const std::filesystem::path file = home / kProtectedWordsFileName;
  return IsRegularFile(file) ? ReadUtf8TextFile(file) : Utf8TextFile{};
}

TextEncoding WriteProtectedWordText(const std::filesystem::path& home,
                                    const std::vector<std::string>& utf8Lines, TextEncoding encoding) {
  // One character that Windows-1251 lacks moves the whole file to UTF-8. The switch goes one way
  // only: a list passed in as UTF-8 stays so even if Windows-1251 could hold it.
  if (encoding == TextEncoding::kCp1251 &&
      !std::all_of(utf8Lines.begin(), utf8Lines.end(),
                   [](const std::string& line) { return ExactCp1251(line).has_value(); })) {
    encoding = TextEncoding::kUtf8;
  }
  WriteUtf8TextFile(home / kProtectedWordsFileName, utf8Lines, encoding);
  // May differ from the encoding passed in, so a caller that remembers the file's encoding has to
  // take this value.
  return encoding;
}

SynonymFolderData ReadSynonymFolderData(const std::filesystem::path& home,
                                        const std::filesystem::path& moreProtected, Files& files,
                                        Diagnostics& diagnostics) {
  SynonymFolderData data;
  data.styles.LoadFromFile(home / kStyleMarksFileName);
  const std::filesystem::path kept = home / kProtectedWordsFileName;
  // The list in the program folder is optional, so it is looked for first; the extra file below
  // was named by the caller and is read without that check.
  if (IsRegularFile(kept)) data.protectedWords = ProtectedWordsOf(ReadText(files, kept, diagnostics).lines);
  if (!moreProtected.empty())
    data.protectedWords.merge(ProtectedWordsOf(ReadText(files, moreProtected, diagnostics).lines));
  return data;
}

// Everything is read and checked before the one write at the end, so an error on the way leaves
// both output files as they were.
SynonymResult ReplaceWithSynonymsInFiles(const SynonymFilesOptions& o, Files& files,
                                         Diagnostics& diagnostics) {
  RefuseOneFileForTwoOutputs(o.outTemplateFile, "Шаблон", o.outMacroFile, "файл макросов");
  const Preferences preferences = ProfilePreferences(o.home);
  SynonymDictionary dictionary;
  dictionary.LoadFromFile(o.home / kDictionaryFileName);
  const TextFileContent templateFile = ReadText(files, o.templateFile, diagnostics);
  // The search edits this joined copy in place; templateFile is kept for its encoding and line
  // end, which the save needs.
  std::string templ = JoinLines(templateFile.lines);
  MacroFileContent set = ReadMacroFile(files, o.macroFile, diagnostics, /*missingIsNew=*/true);

  const SynonymFolderData folder = ReadSynonymFolderData(o.home, o.protectFile, files, diagnostics);
  // Declared here because the options below hold a pointer obtained from it, as they do to
  // "folder"; both must outlive the search.
  RussianWordForms russian(o.hunspellFolder);
  // Asked only when word forms are wanted, so a search without them runs where they are not
  // installed.
  if (o.wordForms && !russian.Installed()) throw Error(russian.WhyNotInstalled());
  // Changes templ and set.macros themselves; the result is only returned, and the save below takes
  // the two changed texts.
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
  // Both files, in the encodings and with the line ends they were read with, or neither: the template's new
  // references are no use without the macros that hold the words they replaced.
  files.WriteTogether(
      o.home, {TextChange(o.outTemplateFile, SplitLines(templ), templateFile.encoding, templateFile.lineEnd),
               TextChange(o.outMacroFile, set.macros.Lines(), set.encoding, set.lineEnd)});
  return result;
}

}  // namespace tavrelo
