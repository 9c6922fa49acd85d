#include "dictionary/SynonymFinder.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_set>

#include "base/Cp1251.h"
#include "dictionary/FormPass.h"
#include "dictionary/SynonymPass.h"
#include "macros/MacroSet.h"
#include "similarity/MarkupRanges.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpperCp1251(c);
  return upper;
}

// The names that references in "templ" give, up to the first delimiter after the prefix.
std::unordered_set<std::string> ReferencedNames(const std::string& templ, char prefix) {
  std::unordered_set<std::string> names;
  for (size_t p = templ.find(prefix); p != std::string::npos; p = templ.find(prefix, p + 1)) {
    const size_t end = FindNameEnd(templ, p);
    names.insert(LowerCase(std::string_view(templ).substr(p + 1, end - p - 1)));
  }
  return names;
}

bool NameReadsBack(const std::string& name) {
  return name.size() <= kMacroFieldLimit && std::none_of(name.begin(), name.end(), IsDelimiter);
}

// An entry may occur when its first word is a word of the text that is not guarded or, with word forms,
// when its text is a stem of one that the word-form step would look up (Russian letters only).
MayOccur MayOccurIn(const std::string& templ, const std::vector<uint8_t>& guarded, WordForms* forms) {
  auto words = std::make_shared<std::unordered_set<std::string>>();
  const std::string lowered = LowerCase(templ);
  for (size_t i = 0; i < lowered.size();) {
    if (!IsWordChar(lowered[i]) || (!guarded.empty() && guarded[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < lowered.size() && IsWordChar(lowered[end])) ++end;
    const std::string_view word = std::string_view(templ).substr(i, end - i);
    const bool russian = std::all_of(word.begin(), word.end(), IsLetter) &&
                         std::any_of(word.begin(), word.end(), [](char c) { return (c & 0x80) != 0; });
    if (words->insert(lowered.substr(i, end - i)).second && forms != nullptr && russian &&
        word.size() <= kLongestWordForm) {
      for (std::string& stem : forms->Stems(word)) words->insert(std::move(stem));
    }
    i = end;
  }
  return [words](const std::string& text) {
    const size_t firstEnd =
        std::find_if(text.begin(), text.end(), [](char c) { return !IsWordChar(c); }) - text.begin();
    // A text that does not start with a word character is looked for anywhere.
    return firstEnd == 0 || words->contains(text.substr(0, firstEnd)) || words->contains(text);
  };
}

}  // namespace

SynonymResult FindSynonyms(const SynonymDictionary& whole, std::string& templ, MacroSet& macros, char prefix,
                           char separator, const SynonymOptions& options) {
  GuardOptions guard = options.guard;
  guard.functionWords = !options.replaceStopWords;
  const std::vector<uint8_t> markup =
      options.scope == SynonymScope::kTextOnly ? MarkupMask(templ) : std::vector<uint8_t>();
  const std::vector<uint8_t> guarded = options.bare ? markup : GuardedBytes(templ, markup, guard);
  std::optional<RememberedStems> stems;
  if (options.wordForms != nullptr) stems.emplace(*options.wordForms);
  SynonymDictionary chosen;
  if (!options.bare) {
    chosen = ChosenSynonyms(whole, options.confidence,
                            {.styles = options.styles, .markedStyles = options.markedStyles},
                            MayOccurIn(templ, guarded, stems ? &*stems : nullptr));
    // A reference must read back as the name it was written with: «веб-страница_12» would read as «веб».
    for (int32_t i = 0; i < chosen.Count(); ++i) {
      DictionaryEntry& entry = chosen.WordAt(i);
      if (!entry.Links.empty() && !NameReadsBack(SynonymMacroName(entry.Text(), i))) entry.Links.clear();
    }
  }
  const SynonymDictionary& dictionary = options.bare ? whole : chosen;
  std::vector<uint8_t> guardedAfter;
  const std::vector<int> replaced =
      ReplaceAllEntries(dictionary, templ, guarded, prefix, options.replaceStopWords, &guardedAfter);

  // Links name entries by ID; the first entry of each ID is found once, for the word forms too, not by a
  // scan per link.
  const SynonymDictionary::IdPositions positions = dictionary.FirstPositionsById();
  // The stored names, so that FindMacro's scan does not run once per new macro.
  std::unordered_set<std::string> names;
  for (const std::string& line : macros.Lines()) names.emplace(StoredName(line));
  // The macros added, in order, for their forms in capitals.
  std::vector<std::pair<std::string, std::string>> added;
  SynonymResult result;
  const auto add = [&](const std::string& name, const std::string& variants) {
    if (!names.insert(LowerCase(name)).second) return;
    macros.AddMacro(name, variants, kOrderRandom);
    added.emplace_back(name, variants);
    ++result.macrosAdded;
  };

  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    if (replaced[i] == 0) continue;
    result.references += replaced[i];
    const DictionaryEntry& entry = dictionary.WordAt(i);
    std::vector<std::string> variants = {entry.Text()};
    for (int32_t id : entry.Links) {
      const auto found = positions.find(id);
      if (found != positions.end()) variants.push_back(dictionary.WordAt(found->second).Text());
    }
    add(SynonymMacroName(variants.front(), i), JoinWholeVariants(variants, separator));
  }
  if (options.wordForms != nullptr) {
    FormPassResult forms =
        ReplaceWordForms(dictionary, positions, *stems, templ, guardedAfter, prefix, separator,
                         options.replaceStopWords, options.bare ? nullptr : &Morphology::Russian());
    result.references += forms.references;
    result.formReferences = forms.references;
    for (FormMacro& macro : forms.macros) add(macro.name, macro.variants);
  }

  // Words in capitals: the same variants in capitals, under the name their references give.
  const std::unordered_set<std::string> referenced = ReferencedNames(templ, prefix);
  const std::string suffix = LowerCase(CapitalsSuffix());
  for (const auto& [name, variants] : added) {
    if (!referenced.contains(LowerCase(name) + suffix)) continue;
    const std::string upperName = name + CapitalsSuffix();
    if (names.insert(LowerCase(upperName)).second) {
      macros.AddMacro(upperName, UpperCase(variants), kOrderRandom);
      ++result.macrosAdded;
    }
  }
  return result;
}

}  // namespace tavrelo
