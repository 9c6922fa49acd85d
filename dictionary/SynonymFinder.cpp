#include "dictionary/SynonymFinder.h"

#include <unordered_set>

#include "base/Cp1251.h"
#include "dictionary/FormPass.h"
#include "dictionary/SynonymPass.h"
#include "similarity/MarkupRanges.h"

namespace tavrelo {

SynonymResult FindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                           char prefix, char separator, const SynonymOptions& options) {
  const std::vector<uint8_t> markup =
      options.scope == SynonymScope::kTextOnly ? MarkupMask(templ) : std::vector<uint8_t>();
  std::vector<uint8_t> markupAfter;
  const std::vector<int> replaced =
      ReplaceAllEntries(dictionary, templ, markup, prefix, options.replaceStopWords, &markupAfter);

  // Links name entries by ID; the first entry of each ID is found once, for the word forms too, not by a
  // scan per link.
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
  if (options.wordForms == nullptr) return result;

  FormPassResult forms = ReplaceWordForms(dictionary, positions, *options.wordForms, templ, markupAfter,
                                          prefix, separator, options.replaceStopWords);
  result.references += forms.references;
  result.formReferences = forms.references;
  for (FormMacro& macro : forms.macros) {
    if (names.insert(LowerCase(macro.name)).second) {
      macros.AddMacro(macro.name, macro.variants, kOrderRandom);
      ++result.macrosAdded;
    }
  }
  return result;
}

}  // namespace tavrelo
