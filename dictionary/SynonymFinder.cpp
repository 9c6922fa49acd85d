#include "dictionary/SynonymFinder.h"

#include <unordered_set>

#include "base/Cp1251.h"
#include "dictionary/SynonymPass.h"
#include "similarity/MarkupRanges.h"

namespace tavrelo {

SynonymResult FindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                           char prefix, char separator, SynonymScope scope) {
  const std::vector<uint8_t> markup =
      scope == SynonymScope::kTextOnly ? MarkupMask(templ) : std::vector<uint8_t>();
  const std::vector<int> replaced = ReplaceAllEntries(dictionary, templ, markup, prefix);

  // Links name entries by ID; the first entry of each ID is found once, not by a scan per link.
  const SynonymDictionary::IdPositions positions = dictionary.FirstPositionsById();
  // The stored names, so that FindMacro's scan does not run once per new macro.
  std::unordered_set<std::string> names;
  for (const std::string& line : macros.Lines()) names.emplace(StoredName(line));

  SynonymResult result;
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    if (replaced[i] == 0) continue;
    result.references += replaced[i];
    const DictionaryEntry& entry = dictionary.WordAt(i);
    const std::string text = entry.Text();
    const std::string variants = text + separator + dictionary.LinkTexts(entry.Links, separator, positions);
    const std::string name = SynonymMacroName(text, i);
    if (names.insert(LowerCase(name)).second) {
      macros.AddMacro(name, variants, kOrderRandom);
      ++result.macrosAdded;
    }
  }
  return result;
}

}  // namespace tavrelo
