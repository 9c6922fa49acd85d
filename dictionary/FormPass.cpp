#include "dictionary/FormPass.h"

#include <algorithm>
#include <unordered_map>

#include "base/Cp1251.h"
#include "dictionary/FormByAnalogy.h"
#include "dictionary/SynonymPass.h"
#include "macros/MacroSet.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// What a word of the text becomes; the same for every occurrence of the word as written, so it is worked
// out once (asking Hunspell is what costs).
struct Match {
  int32_t macro = -1;  // in FormPassResult::macros; -1: the word stays
  std::string name;    // of the macro
};

class FormMatcher {
 public:
  FormMatcher(const SynonymDictionary& dictionary, WordForms& forms, char separator, bool replaceStopWords)
      : dictionary_(dictionary),
        forms_(forms),
        separator_(separator),
        replaceStopWords_(replaceStopWords),
        ids_(dictionary.FirstPositionsById()) {
    // The entry a stem reaches is the one the exact replacements would use for that text: the first
    // linked one.
    for (int32_t i = 0; i < dictionary.Count(); ++i) {
      const DictionaryEntry& entry = dictionary.WordAt(i);
      if (entry.LinkCount() < 1 || entry.TextArea()[0] == 0) continue;
      std::string lowered = LowerCase(entry.Text());
      if (replaceStopWords || !IsStopWord(lowered)) entries_.try_emplace(std::move(lowered), i);
    }
  }

  const Match& MatchOf(const std::string& word, FormPassResult& result) {
    auto [place, added] = cache_.try_emplace(word);
    if (added) place->second = Work(word, result);
    return place->second;
  }

 private:
  Match Work(const std::string& word, FormPassResult& result) {
    const std::string lowered = LowerCase(word);
    if (!replaceStopWords_ && IsStopWord(lowered)) return {};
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

    Match match{.name = SynonymMacroName(lowered, position)};
    // Two spellings of one word ("Воды", "воды") name one macro.
    const auto [known, isNew] =
        macroByName_.try_emplace(match.name, static_cast<int32_t>(result.macros.size()));
    match.macro = known->second;
    if (isNew) {
      std::string joined = variants[0];
      for (size_t k = 1; k < variants.size(); ++k) joined += separator_ + variants[k];
      result.macros.push_back({match.name, std::move(joined)});
    }
    return match;
  }

  const SynonymDictionary& dictionary_;
  WordForms& forms_;
  const char separator_;
  const bool replaceStopWords_;
  const SynonymDictionary::IdPositions ids_;
  std::unordered_map<std::string, int32_t> entries_;  // lower-cased text -> position
  std::unordered_map<std::string, Match> cache_;      // by the word as written
  std::unordered_map<std::string, int32_t> macroByName_;
};

bool HoldsRussianLetter(std::string_view word) {
  // Letters outside ASCII are Russian ones (IsLetter knows no others).
  return std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

FormPassResult ReplaceWordForms(const SynonymDictionary& dictionary, WordForms& forms, std::string& templ,
                                const std::vector<uint8_t>& markup, char prefix, char separator,
                                bool replaceStopWords) {
  FormPassResult result;
  FormMatcher matcher(dictionary, forms, separator, replaceStopWords);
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
      while (end < templ.size() && !inMarkup(end) && IsWordChar(templ[end])) ++end;
      const std::string word = templ.substr(i, end - i);
      if (word.size() <= kLongestWordForm && HoldsRussianLetter(word) &&
          std::all_of(word.begin(), word.end(), IsLetter)) {
        const Match& match = matcher.MatchOf(word, result);
        if (match.macro >= 0) {
          std::string reference = prefix + match.name;
          if (StartsWithCapital(word)) reference[1] = ToUpperCp1251(reference[1]);
          text += reference;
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
