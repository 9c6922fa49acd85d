#pragma once

// Turns the template's words that have synonyms into references to random macros whose variants are the
// word and its synonyms. By default the markup of an HTML template (tags, comments, script and style) is
// left alone; a template without "<" comes out the same either way. By default the stop words of the
// similarity measure ("в", "и", "для", ...: StopWords()) are left alone too; with word forms, words are
// also matched in other forms than the entries' texts, and their synonyms put into the same form.

#include <string>

#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "macros/MacroSet.h"

namespace tavrelo {

enum class SynonymScope {
  kTextOnly,  // skip markup (MarkupMask)
  kAllText,   // every byte of the template, markup included
};

struct SynonymOptions {
  SynonymScope scope = SynonymScope::kTextOnly;
  // Entries whose text is a stop word replace their occurrences too (and, with word forms, stop words are
  // matched through their forms).
  bool replaceStopWords = false;
  // Where to find word forms; nullptr matches the entries' texts only.
  WordForms* wordForms = nullptr;
};

struct SynonymResult {
  int references = 0;      // occurrences replaced
  int formReferences = 0;  // of them, words matched through their forms
  int macrosAdded = 0;     // macros added to the set
};

// "Найти Синонимы": the result of ReplaceEntryOccurrences (SynonymPass.h) for every entry in dictionary
// order but those left alone, each on the text the ones before left (with kTextOnly, on each run of text
// between markup); for each entry that replaced something a macro of random order is added, named
// SynonymMacroName and holding the entry's text, the separator and its synonyms, unless the set already
// holds its name. With word forms, ReplaceWordForms (FormPass.h) then runs on the result, and its macros
// are added in the same way after those. The dictionary is never changed.
SynonymResult FindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                           char prefix, char separator, const SynonymOptions& options = {});

}  // namespace tavrelo
