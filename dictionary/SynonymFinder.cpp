#include "dictionary/SynonymFinder.h"

#include <unordered_set>

#include "base/Cp1251.h"
#include "dictionary/MarkupRanges.h"
#include "dictionary/SynonymPass.h"
#include "similarity/TextToWords.h"

namespace tavrelo {

int ReplaceEntryOccurrences(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                            char prefix) {
  const DictionaryEntry& entry = dictionary.WordAt(position);
  if (entry.LinkCount() < 1) return 0;
  const std::string word = entry.Text();
  if (word.empty()) return 0;
  const std::string wanted = LowerCase(word);
  const std::string name = MacroNameOf(word + "_" + std::to_string(position));
  // A lower-cased copy kept in step with the text, so that every search is case-insensitive.
  std::string lowered = LowerCase(templ);
  int replaced = 0;
  for (size_t p = lowered.find(wanted); p != std::string::npos; p = lowered.find(wanted, p + 1)) {
    const bool startsWord = p == 0 || (templ[p - 1] != prefix && !IsWordChar(templ[p - 1]));
    const size_t end = p + wanted.size();
    const bool endsWord = end == templ.size() || !IsWordChar(templ[end]);
    if (!startsWord || !endsWord) continue;
    std::string reference = std::string(1, prefix) + name;
    if (StartsWithCapital(std::string_view(templ).substr(p, 1))) reference[1] = ToUpperCp1251(reference[1]);
    templ.replace(p, wanted.size(), reference);
    lowered.replace(p, wanted.size(), LowerCase(reference));
    ++replaced;
  }
  return replaced;
}

std::string ReplaceWithMacro(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                             char prefix, char separator, int* replacements) {
  const int replaced = ReplaceEntryOccurrences(dictionary, position, templ, prefix);
  if (replacements) *replacements = replaced;
  if (replaced == 0) return {};
  const DictionaryEntry& entry = dictionary.WordAt(position);
  return entry.Text() + separator + dictionary.LinkTexts(entry.Links, separator);
}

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
    const std::string name = MacroNameOf(text) + "_" + std::to_string(i);
    if (names.insert(LowerCase(name)).second) {
      macros.AddMacro(name, variants, kOrderRandom);
      ++result.macrosAdded;
    }
  }
  return result;
}

}  // namespace tavrelo
