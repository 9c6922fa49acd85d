// The synonym finder against the literal loop: the first byte picks the number of entries (each linked to
// the next), the prefix, whether markup is skipped, whether stop words are replaced and whether word forms
// are used; the next lines are the entries' texts and the rest is the template. The word forms are a table
// made from the entries: each text followed by "ы" or "у" is a form of it, and every second text is a
// form of itself and of the next one. Any difference in the text, the macros or the counts is a finding.
// The same input then runs the finder as users run it, with synonyms chosen and words guarded: every
// macro it adds must read back whole and be named by a reference of the text (or be the one a macro in
// capitals is made from).

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "base/Cp1251.h"
#include "dictionary/SynonymFinder.h"
#include "dictionary/SynonymPass.h"
#include "macros/MacroSet.h"
#include "similarity/MarkupRanges.h"
#include "tests/support/NaiveSynonyms.h"
#include "tests/support/TableWordForms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  const uint8_t control = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  tavrelo::SynonymDictionary dictionary;
  for (int i = 0; i < 1 + control % 8; ++i) {
    const size_t end = rest.find('\n');
    tavrelo::DictionaryEntry word;
    word.SetText(rest.substr(0, end));
    word.AddLink(i + 1);
    dictionary.AddWord(word, false);
    dictionary.WordAt(i).ID = i;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const char prefix = (control & 0x10) ? '*' : '$';
  const bool textOnly = (control & 0x20) != 0;
  const bool wordForms = (control & 0x40) != 0;
  const bool replaceStopWords = (control & 0x80) != 0;
  tavrelo::test::TableWordForms forms;
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    const std::string text = dictionary.WordAt(i).Text();
    const std::string lemma = tavrelo::LowerCase(text);
    for (const char* ending : {"\xFB", "\xF3"}) forms.Add(text + ending, {lemma});  // ы, у
    if (i % 2 == 1 && i + 1 < dictionary.Count()) {
      forms.Add(text, {lemma, tavrelo::LowerCase(dictionary.WordAt(i + 1).Text())});
    }
  }

  std::string fast(rest), naive(rest);
  tavrelo::MacroSet fastMacros, naiveMacros;
  const auto got = tavrelo::FindSynonyms(
      dictionary, fast, fastMacros, prefix, '&',
      {.scope = textOnly ? tavrelo::SynonymScope::kTextOnly : tavrelo::SynonymScope::kAllText,
       .replaceStopWords = replaceStopWords,
       .wordForms = wordForms ? &forms : nullptr,
       .bare = true});
  const auto want =
      tavrelo::test::NaiveFindSynonyms(dictionary, naive, naiveMacros, prefix, '&',
                                       textOnly ? tavrelo::MarkupMask(rest) : std::vector<uint8_t>(),
                                       replaceStopWords, wordForms ? &forms : nullptr);
  if (fast != naive || fastMacros.Lines() != naiveMacros.Lines() || got.references != want.references ||
      got.formReferences != want.formReferences || got.macrosAdded != want.macrosAdded) {
    __builtin_trap();
  }

  std::string chosen(rest);
  tavrelo::MacroSet chosenMacros;
  for (const auto level : {tavrelo::SynonymConfidence::kCautious, tavrelo::SynonymConfidence::kBold}) {
    chosen = std::string(rest);
    chosenMacros = tavrelo::MacroSet();
    tavrelo::FindSynonyms(
        dictionary, chosen, chosenMacros, prefix, '&',
        {.scope = textOnly ? tavrelo::SynonymScope::kTextOnly : tavrelo::SynonymScope::kAllText,
         .replaceStopWords = replaceStopWords,
         .wordForms = wordForms ? &forms : nullptr,
         .confidence = level});
    // Every macro added is named by a reference of the text, read as the program reads one: by its own
    // name, or (the macro the one in capitals is made from) by its name with the capitals suffix.
    std::set<std::string> referenced;
    for (size_t p = chosen.find(prefix); p != std::string::npos; p = chosen.find(prefix, p + 1))
      referenced.insert(tavrelo::LowerCase(chosen.substr(p + 1, tavrelo::FindNameEnd(chosen, p) - p - 1)));
    const std::string capitals = tavrelo::LowerCase(tavrelo::CapitalsSuffix());
    for (int m = 0; m < chosenMacros.Count(); ++m) {
      const std::string& line = chosenMacros.Line(m);
      const std::string name(tavrelo::StoredName(line));
      if (!referenced.contains(name) && !referenced.contains(name + capitals)) __builtin_trap();
      const size_t variants = line.find("|||", line.find("|||") + 3) + 3;
      if (chosenMacros.ReadMacro(m).Variants != line.substr(variants)) __builtin_trap();
    }
  }
  return 0;
}
