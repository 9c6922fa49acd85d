/*
 * Applies a single dictionary entry to the template in place and returns the matching variants
 * text, leaving the macro set to the caller.
 */
#include "tests/support/ReplaceWithMacro.h"

#include "dictionary/SynonymPass.h"

namespace tavrelo::test {

std::string ReplaceWithMacro(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                             char prefix, char separator, int* replacements) {
  const int replaced = ReplaceEntryOccurrences(dictionary, position, templ, prefix);
  // Set before the early return, so the caller also receives a zero.
  if (replacements) *replacements = replaced;
  if (replaced == 0) return {};
  const DictionaryEntry& entry = dictionary.WordAt(position);
  return entry.Text() + separator + dictionary.LinkTexts(entry.Links, separator);
}

}  // namespace tavrelo::test
