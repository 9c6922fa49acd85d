#pragma once

// "Найти Синонимы": the template's words that the dictionary has synonyms for become references to new
// random macros of their synonyms.

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Diagnostics.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "commands/Files.h"
#include "dictionary/Dictionary.h"
#include "dictionary/SynonymFinder.h"
#include "dictionary/WordForms.h"
#include "macros/MacroSet.h"

namespace tavrelo {

struct SynonymsOptions {
  char prefix = '$';
  char separator = '&';
  bool inMarkup = false;   // replace words inside HTML markup too
  bool stopWords = false;  // and the stop words of the similarity measure
  // The word forms to match and form synonyms by; nullptr for the dictionary's own texts only.
  WordForms* wordForms = nullptr;
  SynonymConfidence confidence = SynonymConfidence::kNormal;
  // What the program folder keeps beside the dictionary (SynonymFolderData).
  const StyleMarks* styles = nullptr;
  const std::unordered_set<std::string>* protectedWords = nullptr;
};

// The user's words the finder leaves alone, kept in the program folder, a word a line.
inline constexpr std::string_view kProtectedWordsFileName = "protected-words.txt";

// What the finder reads beside the dictionary: the style marks of its words, and the protected words.
struct SynonymFolderData {
  StyleMarks styles;
  std::unordered_set<std::string> protectedWords;  // lower-cased Windows-1251
};
// Reads both from "home" (a missing file is an empty list), and the words of "moreProtected" when given.
SynonymFolderData ReadSynonymFolderData(const std::filesystem::path& home,
                                        const std::filesystem::path& moreProtected, Files& files,
                                        Diagnostics& diagnostics);
// The list of protected words of "home" as the user wrote it, every character kept (UTF-8 lines and the
// file's encoding), or an empty list when there is no file; IoError naming the file when it cannot be read.
Utf8TextFile ReadProtectedWordText(const std::filesystem::path& home);
// Writes the list back, replacing the file safely (IoError naming it), in "encoding", or in UTF-8 when
// Windows-1251 cannot hold a character of it; returns the encoding written.
TextEncoding WriteProtectedWordText(const std::filesystem::path& home,
                                    const std::vector<std::string>& utf8Lines, TextEncoding encoding);
// The protected words and phrases of the lines: lower-cased, the words of a phrase joined by single
// spaces, empty lines left out.
std::unordered_set<std::string> ProtectedWordsOf(const std::vector<std::string>& lines);

// Replaces in "templ" and adds to "macros". An empty dictionary finds nothing, and says how to fill it (a
// note).
SynonymResult ReplaceWithSynonyms(const SynonymDictionary& dictionary, const SynonymsOptions& options,
                                  std::string& templ, MacroSet& macros, Diagnostics& diagnostics);

struct SynonymFilesOptions {
  std::filesystem::path home;
  std::filesystem::path templateFile, macroFile;        // read
  std::filesystem::path outTemplateFile, outMacroFile;  // written
  bool inMarkup = false;
  bool stopWords = false;
  bool wordForms = false;
  std::filesystem::path hunspellFolder{kInstalledHunspellFolder};  // for the word forms
  SynonymConfidence confidence = SynonymConfidence::kNormal;
  std::filesystem::path protectFile{};  // more protected words, or empty
};

// The command line's: the template file and the macro file (a new one when it does not exist yet) of the
// dictionary of "home", each written back in the encoding it was read in; the prefix and the separator are
// profile.txt's, the other options the flags'. Word forms that are not installed are an Error saying why.
SynonymResult ReplaceWithSynonymsInFiles(const SynonymFilesOptions& options, Files& files,
                                         Diagnostics& diagnostics);

}  // namespace tavrelo
