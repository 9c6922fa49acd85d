#include "dictionary/FormPass.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/Cp1251.h"
#include "dictionary/FormByAnalogy.h"
#include "dictionary/SynonymPass.h"
#include "macros/MacroSet.h"
#include "similarity/FunctionWords.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// Whether the table lets the word be of the entry's part of speech at least a quarter of the time; a word
// or an entry it does not know may be.
bool MayBeFormOf(const Morphology& morphology, const std::string& word, const std::string& entry) {
  const std::span<const Analysis> forms = morphology.Of(word);
  const std::vector<Analysis> lemma = morphology.OfText(entry);
  if (forms.empty() || lemma.empty()) return true;
  double share = 0;
  for (const Analysis& form : forms) {
    const bool same = std::any_of(lemma.begin(), lemma.end(),
                                  [&](const Analysis& a) { return a.partOfSpeech == form.partOfSpeech; });
    if (same) share += form.score;
  }
  return share >= 0.25;
}

// What each word of the text becomes: the name of its macro, or empty when it stays. The same for every
// occurrence of the word as written, so it is worked out once (asking Hunspell is what costs).
class FormMatcher {
 public:
  FormMatcher(const SynonymDictionary& dictionary, const SynonymDictionary::IdPositions& positions,
              WordForms& forms, char separator, bool replaceStopWords, const Morphology* morphology,
              bool leaveFunctionWords)
      : dictionary_(dictionary),
        ids_(positions),
        forms_(forms),
        separator_(separator),
        replaceStopWords_(replaceStopWords),
        morphology_(morphology),
        leaveFunctionWords_(leaveFunctionWords) {
    // The entry a stem reaches is the one the exact replacements would use for that text: the first
    // linked one.
    for (int32_t i = 0; i < dictionary.Count(); ++i) {
      std::string lowered = ReplacedText(dictionary.WordAt(i), replaceStopWords);
      if (!lowered.empty()) entries_.try_emplace(std::move(lowered), i);
    }
  }

  // The name of the word's macro, or empty; the first word to name a macro adds it to "result".
  const std::string& MacroNameOf(const std::string& word, FormPassResult& result) {
    auto [place, added] = cache_.try_emplace(word);
    if (added) place->second = Work(word, result);
    return place->second;
  }

 private:
  std::string Work(const std::string& word, FormPassResult& result) {
    const std::string lowered = LowerCase(word);
    if (!replaceStopWords_ && IsStopWord(lowered)) return {};
    if (leaveFunctionWords_ && IsFunctionWord(lowered)) return {};
    const std::vector<std::string> stems = forms_.Stems(word);
    int32_t position = -1;
    bool ownStem = false;
    bool otherStemReaches = false;
    for (const std::string& stem : stems) {
      if (stem == lowered) ownStem = true;
      const auto found = entries_.find(stem);
      if (found == entries_.end()) continue;
      if (position >= 0 && found->second != position) return {};  // two entries: "стали" (сталь, стать)
      position = found->second;
      otherStemReaches = otherStemReaches || stem != lowered;
    }
    // A word that is a stem of its own may well mean itself: "раздел" is no form of "раздеть" there.
    if (position < 0 || (ownStem && otherStemReaches)) return {};

    const DictionaryEntry& entry = dictionary_.WordAt(position);
    const std::string lemma = LowerCase(entry.Text());
    if (morphology_ != nullptr && !MayBeFormOf(*morphology_, lowered, lemma)) return {};
    std::vector<std::string> variants = {lowered};
    for (int32_t id : entry.Links) {
      const auto synonym = ids_.find(id);
      if (synonym == ids_.end()) continue;
      std::string form = FormByAnalogy(lemma, lowered, dictionary_.WordAt(synonym->second).Text(), forms_);
      if (!form.empty() && std::find(variants.begin(), variants.end(), form) == variants.end()) {
        variants.push_back(std::move(form));
      }
    }
    if (variants.size() < 2) return {};

    std::string name = SynonymMacroName(lowered, position);
    // Two spellings of one word ("Воды", "воды") name one macro.
    if (macroNames_.insert(name).second)
      result.macros.push_back({name, JoinWholeVariants(variants, separator_)});
    return name;
  }

  const SynonymDictionary& dictionary_;
  const SynonymDictionary::IdPositions& ids_;
  WordForms& forms_;
  const char separator_;
  const bool replaceStopWords_;
  const Morphology* morphology_;
  const bool leaveFunctionWords_;
  std::unordered_map<std::string, int32_t> entries_;    // lower-cased text -> position
  std::unordered_map<std::string, std::string> cache_;  // the word as written -> MacroNameOf
  std::unordered_set<std::string> macroNames_;          // of result.macros
};

}  // namespace

bool LooksUpForms(std::string_view word) {
  // Letters outside ASCII are Russian ones (IsLetter knows no others).
  return word.size() <= kLongestWordForm && std::all_of(word.begin(), word.end(), IsLetter) &&
         std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

FormPassResult ReplaceWordForms(const SynonymDictionary& dictionary,
                                const SynonymDictionary::IdPositions& positions, WordForms& forms,
                                std::string& templ, const std::vector<uint8_t>& markup, char prefix,
                                char separator, bool replaceStopWords, const Morphology* morphology,
                                bool leaveFunctionWords) {
  FormPassResult result;
  FormMatcher matcher(dictionary, positions, forms, separator, replaceStopWords, morphology,
                      leaveFunctionWords);
  const auto inMarkup = [&](size_t i) { return !markup.empty() && markup[i] != 0; };
  std::string text;
  text.reserve(templ.size() + templ.size() / 4);
  for (size_t i = 0; i < templ.size();) {
    size_t end = i + 1;
    if (inMarkup(i)) {
      // Copied as it is.
    } else if (templ[i] == prefix) {
      // A reference: its name runs to the first delimiter.
      while (end < templ.size() && !inMarkup(end) && !IsDelimiter(templ[end])) ++end;
    } else if (IsWordChar(templ[i])) {
      // The whole word, whatever is flagged in it: a word of which a part is flagged stays.
      while (end < templ.size() && IsWordChar(templ[end])) ++end;
      const std::string word = templ.substr(i, end - i);
      const bool flagged = !markup.empty() && std::any_of(markup.begin() + static_cast<ptrdiff_t>(i),
                                                          markup.begin() + static_cast<ptrdiff_t>(end),
                                                          [](uint8_t f) { return f != 0; });
      if (!flagged && LooksUpForms(word)) {
        const std::string& name = matcher.MacroNameOf(word, result);
        if (!name.empty()) {
          text += SynonymReference(prefix, name, word);
          ++result.references;
          i = end;
          continue;
        }
      }
    }
    text.append(templ, i, end - i);
    i = end;
  }
  templ = std::move(text);
  return result;
}

}  // namespace tavrelo
