#pragma once

// Turns the template's words that have synonyms into references to random macros whose variants are the
// word and its synonyms. By default the markup of an HTML template (tags, comments, script and style) is
// left alone; a template without "<" comes out the same either way. By default the closed-class words
// (IsFunctionWord; the bare finder: the stop words of the similarity measure) are left alone too; with
// word forms, words are also matched in other forms than the entries' texts, and their synonyms put into
// the same form.

#include <string>

#include "dictionary/Dictionary.h"
#include "dictionary/StyleMarks.h"
#include "dictionary/SynonymConfidence.h"
#include "dictionary/SynonymGuard.h"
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
  // matched through their forms); the closed-class words are then not guarded either.
  bool replaceStopWords = false;
  // Where to find word forms; nullptr matches the entries' texts only.
  WordForms* wordForms = nullptr;
  // Which synonyms are offered (SynonymConfidence.h).
  SynonymConfidence confidence = SynonymConfidence::kNormal;
  const StyleMarks* styles = nullptr;
  bool markedStyles = false;
  // What is left alone (SynonymGuard.h); guard.functionWords is taken as !replaceStopWords.
  GuardOptions guard{};
  // Every link as the dictionary holds it, in its order, and only the markup left alone: the bare
  // replacement, which the tests hold against a straightforward loop.
  bool bare = false;
};

struct SynonymResult {
  int references = 0;      // occurrences replaced
  int formReferences = 0;  // of them, words matched through their forms
  int macrosAdded = 0;     // macros added to the set
};

// "Найти Синонимы": the dictionary narrowed to the synonyms offered at the options' confidence
// (ChosenSynonyms; an entry whose macro name would not read back whole, for a delimiter in it or its
// length, and unless replaceStopWords an entry of closed-class words only, are left alone), then the result
// of ReplaceEntryOccurrences (SynonymPass.h) for every entry in dictionary order but those left alone, each
// on the text the ones before left, outside the guarded bytes (GuardedBytes, with kTextOnly the markup too;
// a fixed expression that an entry replaces whole is not guarded); for each entry that replaced something
// a macro of random order is added, named SynonymMacroName and holding the entry's text, the separator and
// its synonyms, the surest first and as many as a macro line holds (JoinWholeVariants), unless the set
// already holds its name. With word forms, ReplaceWordForms (FormPass.h) then runs on the result, and its
// macros are added in the same way after those. A word in capitals refers to a macro of the same name and
// CapitalsSuffix(): for each such reference, the variants in capitals of the macro without the suffix,
// added now or held before. With "bare", the dictionary as it is and only the markup. The dictionary is
// never changed.
SynonymResult FindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                           char prefix, char separator, const SynonymOptions& options = {});

}  // namespace tavrelo
