#pragma once

// The replacements of the synonym finder: one entry's, and the whole dictionary's at once. The result of
// the whole pass is exactly that of running ReplaceEntryOccurrences for every entry in dictionary order,
// each on the text the ones before left, but the template is not scanned once per entry: its words are
// indexed, each linked entry looks up the places where its first word stands, and the text is rebuilt
// once at the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Dictionary.h"

namespace tavrelo {

// The lower-cased text by which the finder replaces an entry's occurrences; empty for an entry it leaves
// alone: one without links or without text, and, unless "replaceStopWords", one whose text is a stop word.
// The exact pass (ReplaceAllEntries) and the word-form pass (ReplaceWordForms) take entries by this rule.
std::string ReplacedText(const DictionaryEntry& entry, bool replaceStopWords);

// What ends the name of the macro a word in capitals refers to: its synonyms in capitals (Windows-1251,
// word characters only, so that no other entry's text can match inside a reference).
const std::string& CapitalsSuffix();

// What replaces an occurrence: prefix + name, the name's first letter raised when the occurrence begins
// with a capital; for an occurrence in capitals (InCapitals), prefix + name + CapitalsSuffix().
std::string SynonymReference(char prefix, std::string_view name, std::string_view occurrence);

// The variants joined by the separator, the first always and then as many whole ones as a macro line
// holds (kMacroFieldLimit): reading cuts a longer line, which would cut a word or leave a variant empty. A
// variant holding the separator, which would read back as two, is left out.
std::string JoinWholeVariants(const std::vector<std::string>& variants, char separator);

// Replaces every whole-word occurrence (case-insensitive) of the text of entry "position" in "templ" by
// SynonymReference(prefix, SynonymMacroName(text, position), occurrence). An occurrence right after the
// prefix, or next to a word character, stays. Returns the number of occurrences replaced: 0 when the entry
// has no links.
int ReplaceEntryOccurrences(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                            char prefix);

// Replaces the occurrences of every linked entry in "templ", but of the entries whose text is a stop word
// unless "replaceStopWords". Bytes flagged in "markup" (one flag a byte, or empty for none) are never
// part of an occurrence, and each run of unflagged bytes is a text of its own, as if
// ReplaceEntryOccurrences ran on each run separately. Returns, for every entry position, the number of
// occurrences replaced; "markupAfter", when given, receives the flags of the new text (the references
// unflagged).
std::vector<int> ReplaceAllEntries(const SynonymDictionary& dictionary, std::string& templ,
                                   const std::vector<uint8_t>& markup, char prefix, bool replaceStopWords,
                                   std::vector<uint8_t>* markupAfter = nullptr);

}  // namespace tavrelo
