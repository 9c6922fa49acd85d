#pragma once

// Turns the template's words that have synonyms into references to random macros whose variants are the
// word and its synonyms. By default the markup of an HTML template (tags, comments, script and style) is
// left alone; a template without "<" comes out the same either way.

#include <string>

#include "dictionary/Dictionary.h"
#include "macros/MacroSet.h"

namespace tavrelo {

enum class SynonymScope {
  kTextOnly,  // skip markup (MarkupMask)
  kAllText,   // every byte of the template, markup included
};

struct SynonymResult {
  int references = 0;   // occurrences replaced
  int macrosAdded = 0;  // macros added to the set
};

// "Найти Синонимы": the result of ReplaceEntryOccurrences (SynonymPass.h) for every entry in dictionary
// order, each on the text the ones before left (with kTextOnly, on each run of text between markup); for
// each entry that replaced something a macro of random order is added, named SynonymMacroName and holding
// the entry's text, the separator and its synonyms, unless the set already holds its name. The dictionary
// is never changed.
SynonymResult FindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                           char prefix, char separator, SynonymScope scope = SynonymScope::kTextOnly);

}  // namespace tavrelo
