#include "dictionary/SynonymFinder.h"

#include "base/Cp1251.h"
#include "similarity/TextToWords.h"

namespace tavrelo {

std::string ReplaceWithMacro(const TudDictionary& dictionary, int32_t position, std::string& templ,
                             char prefix, char separator, int* replacements) {
  if (replacements) *replacements = 0;
  const TudWord& entry = dictionary.WordAt(position);
  if (entry.Links.Count() < 1) return {};
  const std::string word = entry.Text();
  if (word.empty()) return {};
  const std::string wanted = LowerCase(word);
  const std::string name = MacroNameOf(word + "_" + std::to_string(position));
  // A lower-cased copy kept in step with the text, so that every search is case-insensitive.
  std::string lowered = LowerCase(templ);
  bool replaced = false;
  for (size_t p = lowered.find(wanted); p != std::string::npos; p = lowered.find(wanted, p + 1)) {
    const bool startsWord = p == 0 || (templ[p - 1] != prefix && !IsWordChar(templ[p - 1]));
    const size_t end = p + wanted.size();
    const bool endsWord = end == templ.size() || !IsWordChar(templ[end]);
    if (!startsWord || !endsWord) continue;
    std::string reference = std::string(1, prefix) + name;
    if (StartsWithCapital(std::string_view(templ).substr(p, 1))) reference[1] = ToUpperCp1251(reference[1]);
    templ.replace(p, wanted.size(), reference);
    lowered.replace(p, wanted.size(), LowerCase(reference));
    replaced = true;
    if (replacements) ++*replacements;
  }
  if (!replaced) return {};
  return word + separator + dictionary.LinkTexts(entry.Links, separator);
}

SynonymResult FindSynonyms(const TudDictionary& dictionary, std::string& templ, MacroSet& macros, char prefix,
                           char separator) {
  SynonymResult result;
  const int32_t count = dictionary.Count();
  for (int32_t i = 0; i < count; ++i) {
    int replaced = 0;
    const std::string variants = ReplaceWithMacro(dictionary, i, templ, prefix, separator, &replaced);
    result.references += replaced;
    const std::string name = MacroNameOf(dictionary.WordAt(i).Text()) + "_" + std::to_string(i);
    if (!variants.empty() && macros.FindMacro(name) < 0) {
      macros.AddMacro(name, variants, kOrderRandom);
      ++result.macrosAdded;
    }
  }
  return result;
}

}  // namespace tavrelo
