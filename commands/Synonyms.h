#pragma once

// "Найти Синонимы": the template's words that the dictionary has synonyms for become references to new
// random macros of their synonyms.

#include <filesystem>
#include <string>

#include "base/Diagnostics.h"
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
};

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
};

// The command line's: the template file and the macro file (a new one when it does not exist yet) of the
// dictionary of "home", each written back in the encoding it was read in; the prefix and the separator are
// profile.txt's, the other options the flags'. Word forms that are not installed are an Error saying why.
SynonymResult ReplaceWithSynonymsInFiles(const SynonymFilesOptions& options, Files& files,
                                         Diagnostics& diagnostics);

}  // namespace tavrelo
