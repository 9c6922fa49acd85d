#pragma once

// Turns the template's words that have synonyms into references to random macros whose variants are the
// word and its synonyms. By default the markup of an HTML template (tags, comments, script and style) is
// left alone; a template without "<" comes out the same either way.

#include <string>

#include "dictionary/Dictionary.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// Replaces every whole-word occurrence (case-insensitive) of the text of entry "position" in "templ" by
// prefix + MacroNameOf(text) + "_" + position, its first letter raised when the occurrence begins with a
// capital. An occurrence right after the prefix, or next to a word character, stays. Returns the variants
// text (the entry's text, the separator, its synonyms) or "" when nothing was replaced or the entry has no
// links; "replacements" (optional) receives the number of occurrences replaced.
std::string ReplaceWithMacro(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                             char prefix, char separator, int* replacements = nullptr);
// The replacing half of ReplaceWithMacro alone: the number of occurrences replaced.
int ReplaceEntryOccurrences(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                            char prefix);

enum class SynonymScope {
  kTextOnly,  // skip markup (MarkupMask)
  kAllText,   // every byte of the template, markup included
};

struct SynonymResult {
  int references = 0;   // occurrences replaced
  int macrosAdded = 0;  // macros added to the set
};

// "Найти Синонимы": the result of ReplaceWithMacro for every entry in dictionary order, each on the text
// the ones before left (with kTextOnly, on each run of text between markup); a macro of random order is
// added for each entry that replaced something, unless the set already holds its name. The dictionary is
// never changed.
SynonymResult FindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                           char prefix, char separator, SynonymScope scope = SynonymScope::kTextOnly);

}  // namespace tavrelo
