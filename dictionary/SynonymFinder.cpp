#include "dictionary/SynonymFinder.h"

#include <unordered_map>
#include <unordered_set>

#include "base/Cp1251.h"
#include "dictionary/MarkupRanges.h"
#include "dictionary/SynonymPass.h"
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
                           char separator, SynonymScope scope) {
  const std::vector<uint8_t> markup =
      scope == SynonymScope::kTextOnly ? MarkupMask(templ) : std::vector<uint8_t>();
  const std::vector<int> replaced = ReplaceAllEntries(dictionary, templ, markup, prefix, separator);

  // Links name entries by ID; the first entry of each ID is found once, not by a scan per link.
  std::unordered_map<int32_t, int32_t> positions;
  positions.reserve(dictionary.Count());
  for (int32_t p = 0; p < dictionary.Count(); ++p) positions.try_emplace(dictionary.WordAt(p).ID, p);
  // The stored names, so that FindMacro's scan does not run once per new macro.
  std::unordered_set<std::string> names;
  for (const std::string& line : macros.Lines()) names.emplace(StoredName(line));

  SynonymResult result;
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    if (replaced[i] == 0) continue;
    result.references += replaced[i];
    const TudWord& entry = dictionary.WordAt(i);
    const std::string text = entry.Text();
    std::string variants = text + separator;
    bool first = true;
    for (int32_t id : entry.Links.Items) {
      const auto found = positions.find(id);
      if (found == positions.end()) continue;
      if (!first) variants += separator;
      variants += dictionary.WordAt(found->second).Text();
      first = false;
    }
    const std::string name = MacroNameOf(text) + "_" + std::to_string(i);
    if (names.insert(LowerCase(name)).second) {
      macros.AddMacro(name, variants, kOrderRandom);
      ++result.macrosAdded;
    }
  }
  return result;
}

}  // namespace tavrelo
