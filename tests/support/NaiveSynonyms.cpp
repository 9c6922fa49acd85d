#include "tests/support/NaiveSynonyms.h"

#include "base/Cp1251.h"
#include "similarity/TextToWords.h"

namespace tavrelo::test {
namespace {

// One entry over one text; returns the number of occurrences replaced.
int ReplaceEntry(const SynonymDictionary& dictionary, int32_t position, std::string& text, char prefix) {
  const DictionaryEntry& entry = dictionary.WordAt(position);
  const std::string word = entry.Text();
  if (entry.LinkCount() < 1 || word.empty()) return 0;
  int replaced = 0;
  size_t p = LowerCase(text).find(LowerCase(word));
  while (p != std::string::npos) {
    const bool startsWord = p == 0 || (text[p - 1] != prefix && !IsWordChar(text[p - 1]));
    const size_t end = p + word.size();
    const bool endsWord = end == text.size() || !IsWordChar(text[end]);
    if (startsWord && endsWord) {
      std::string name = MacroNameOf(word + "_" + std::to_string(position));
      if (StartsWithCapital(text.substr(p, 1))) name[0] = ToUpperCp1251(name[0]);
      text.erase(p, word.size());
      text.insert(p, std::string(1, prefix) + name);
      ++replaced;
    }
    p = LowerCase(text).find(LowerCase(word), p + 1);
  }
  return replaced;
}

}  // namespace

SynonymResult NaiveFindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                                char prefix, char separator, const std::vector<uint8_t>& markup) {
  // The template as runs of text and markup; only the text runs change.
  struct Run {
    std::string text;
    bool markup;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < templ.size(); ++i) {
    const bool isMarkup = !markup.empty() && markup[i] != 0;
    if (runs.empty() || runs.back().markup != isMarkup) runs.push_back({"", isMarkup});
    runs.back().text += templ[i];
  }
  SynonymResult result;
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    int replaced = 0;
    for (Run& run : runs) {
      if (!run.markup) replaced += ReplaceEntry(dictionary, i, run.text, prefix);
    }
    result.references += replaced;
    const DictionaryEntry& entry = dictionary.WordAt(i);
    const std::string name = MacroNameOf(entry.Text()) + "_" + std::to_string(i);
    if (replaced > 0 && macros.FindMacro(name) < 0) {
      macros.AddMacro(name, entry.Text() + separator + dictionary.LinkTexts(entry.Links, separator),
                      kOrderRandom);
      ++result.macrosAdded;
    }
  }
  templ.clear();
  for (const Run& run : runs) templ += run.text;
  return result;
}

}  // namespace tavrelo::test
