#include "dictionary/SynonymFinder.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_set>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "dictionary/FormPass.h"
#include "dictionary/SynonymPass.h"
#include "macros/MacroSet.h"
#include "similarity/FunctionWords.h"
#include "similarity/MarkupRanges.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// The names that references in "templ" give, lower-cased, each once in the order they first stand: a
// reference is the prefix and the name up to the first delimiter, as the program reads one.
std::vector<std::string> ReferencedNames(const std::string& templ, char prefix) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (size_t p = templ.find(prefix); p != std::string::npos; p = templ.find(prefix, p + 1)) {
    std::string name = LowerCase(std::string_view(templ).substr(p + 1, FindNameEnd(templ, p) - p - 1));
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

// Whether every word of a lower-cased text is a closed-class word: such an entry is left alone as the word
// itself is.
bool OnlyFunctionWords(std::string_view text) {
  WordList words;
  SplitWords(text, words);
  return !words.empty() && std::all_of(words.begin(), words.end(),
                                       [](const std::string& word) { return IsFunctionWord(word); });
}

// Whether a reference to the name, or to its form in capitals, reads back as that name, whole. A control
// character is neither a delimiter nor a word's: in a name it would let a later replacement find a word
// beginning inside the reference.
bool NameReadsBack(const std::string& name) {
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; };
  return name.size() + CapitalsSuffix().size() <= kMacroFieldLimit &&
         std::none_of(name.begin(), name.end(), IsDelimiter) &&
         std::none_of(name.begin(), name.end(), control);
}

// An entry may occur when its first word is a word of the text outside markup or, with word forms, when
// its text is a stem of one that the word-form step would look up.
MayOccur MayOccurIn(const std::string& templ, const std::vector<uint8_t>& markup, WordForms* forms) {
  auto words = std::make_shared<std::unordered_set<std::string>>();
  const std::string lowered = LowerCase(templ);
  for (size_t i = 0; i < lowered.size();) {
    if (!IsWordChar(lowered[i]) || (!markup.empty() && markup[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < lowered.size() && IsWordChar(lowered[end])) ++end;
    const std::string_view word = std::string_view(templ).substr(i, end - i);
    if (words->insert(lowered.substr(i, end - i)).second && forms != nullptr && LooksUpForms(word)) {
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
  const std::vector<uint8_t> markup =
      options.scope == SynonymScope::kTextOnly ? MarkupMask(templ) : std::vector<uint8_t>();
  std::optional<RememberedStems> stems;
  if (options.wordForms != nullptr) stems.emplace(*options.wordForms);
  SynonymDictionary chosen;
  std::unordered_set<std::string> phrases;
  if (!options.bare) {
    chosen = ChosenSynonyms(whole, options.confidence,
                            {.styles = options.styles, .markedStyles = options.markedStyles},
                            MayOccurIn(templ, markup, stems ? &*stems : nullptr));
    // A reference must read back as the name it was written with: «веб-страница_12» would read as «веб».
    // Closed-class words stay unless asked for; an expression that holds some («в итоге») is replaced.
    for (int32_t i = 0; i < chosen.Count(); ++i) {
      DictionaryEntry& entry = chosen.WordAt(i);
      if (entry.Links.empty()) continue;
      const std::string text = entry.Text();
      if (!NameReadsBack(SynonymMacroName(text, i)) ||
          (!options.replaceStopWords && OnlyFunctionWords(LowerCase(text)))) {
        entry.Links.clear();
      } else if (text.find(' ') != std::string::npos) {
        phrases.insert(LowerCase(text));
      }
    }
  }
  GuardOptions guard = options.guard;
  guard.wholePhrases = &phrases;
  const std::vector<uint8_t> guarded = options.bare ? markup : GuardedBytes(templ, markup, guard);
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
  SynonymResult result;
  const auto add = [&](const std::string& name, const std::string& variants) {
    if (!names.insert(LowerCase(name)).second) return;
    macros.AddMacro(name, variants, kOrderRandom);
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
    FormPassResult forms = ReplaceWordForms(
        dictionary, positions, *stems, templ, guardedAfter, prefix, separator, options.replaceStopWords,
        options.bare ? nullptr : &Morphology::Russian(), !options.bare && !options.replaceStopWords);
    result.references += forms.references;
    result.formReferences = forms.references;
    for (FormMacro& macro : forms.macros) add(macro.name, macro.variants);
  }

  // Words in capitals: for each reference with the suffix, a macro of the variants in capitals of the
  // macro without it, whether added now or held before, in the order the references stand.
  const std::string suffix = LowerCase(CapitalsSuffix());
  for (const std::string& name : ReferencedNames(templ, prefix)) {
    if (!name.ends_with(suffix) || names.contains(name)) continue;
    const int base = macros.FindMacro(std::string_view(name).substr(0, name.size() - suffix.size()));
    if (base < 0) continue;
    std::string variants;
    try {
      variants = macros.ReadMacro(base).Variants;
    } catch (const ConversionError&) {
      continue;  // a line of the user's that does not parse is left to the check
    }
    macros.AddMacro(name, UpperCase(variants), kOrderRandom);
    names.insert(name);
    ++result.macrosAdded;
  }
  return result;
}

}  // namespace tavrelo
