/*
 * Replaces dictionary words in a template by macro references and adds the macros they need. The
 * template is cut into text and markup runs, and only text runs change. A first pass takes the
 * entries in dictionary order; an optional second pass takes the remaining inflected words through
 * their stems. A last step, run on the rejoined template, adds macros for references in capitals,
 * so it must follow both passes, whose macros it derives from.
 */
#include "tests/support/NaiveSynonyms.h"

#include <algorithm>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "dictionary/FormByAnalogy.h"
#include "dictionary/FormPass.h"
#include "dictionary/SynonymGuard.h"
#include "dictionary/SynonymPass.h"
#include "similarity/TextToWords.h"

namespace tavrelo::test {
namespace {

// The variants joined, each whole, as long as the line holds them.
std::string Join(const std::vector<std::string>& variants, char separator) {
  std::string joined;
  for (const std::string& variant : variants) {
    // The first variant goes in unchecked. A later one that is too long or contains the separator
    // is passed over, and a shorter one after it may still fit.
    if (joined.empty()) {
      joined = variant;
    } else if (joined.size() + 1 + variant.size() <= kMacroFieldLimit &&
               variant.find(separator) == std::string::npos) {
      joined += std::string(1, separator) + variant;
    }
  }
  return joined;
}

// One entry over one text; returns the number of occurrences replaced.
int ReplaceEntry(const SynonymDictionary& dictionary, int32_t position, std::string& text, char prefix) {
  const DictionaryEntry& entry = dictionary.WordAt(position);
  const std::string word = entry.Text();
  // An entry without links has nothing to offer, and an empty word would match at every position.
  if (entry.LinkCount() < 1 || word.empty()) return 0;
  int replaced = 0;
  size_t p = LowerCase(text).find(LowerCase(word));
  while (p != std::string::npos) {
    // The prefix test also stops endless replacement: the search resumes one character on, where
    // the name just inserted begins with the same word, but now a prefix stands before it.
    const bool startsWord = p == 0 || (text[p - 1] != prefix && !IsWordChar(text[p - 1]));
    const size_t end = p + word.size();
    const bool endsWord = end == text.size() || !IsWordChar(text[end]);
    if (startsWord && endsWord) {
      // The position keeps the macros of entries with equal text apart.
      std::string name = MacroNameOf(word + "_" + std::to_string(position));
      // Asked before the single capital, because a word all in capitals starts with one too.
      if (InCapitals(text.substr(p, word.size()))) {
        name += CapitalsSuffix();
      } else if (StartsWithCapital(text.substr(p, 1))) {
        name[0] = ToUpperCp1251(name[0]);
      }
      text.erase(p, word.size());
      text.insert(p, std::string(1, prefix) + name);
      ++replaced;
    }
    p = LowerCase(text).find(LowerCase(word), p + 1);
  }
  return replaced;
}

bool LeftAlone(const std::string& text, bool replaceStopWords) {
  if (replaceStopWords) return false;
  // Only a text that is a stop word as a whole counts; a phrase containing one is still replaced.
  const std::string lowered = LowerCase(text);
  for (const std::string& stop : StopWords()) {
    if (lowered == stop) return true;
  }
  return false;
}

// The first linked entry with a text, not left alone, whose text is "stem"; -1 for none.
int32_t EntryOf(const SynonymDictionary& dictionary, const std::string& stem, bool replaceStopWords) {
  // When several entries share the text, the lowest position wins, and that number goes into the
  // macro's name.
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    const DictionaryEntry& entry = dictionary.WordAt(i);
    if (entry.LinkCount() > 0 && !stem.empty() && LowerCase(entry.Text()) == stem &&
        !LeftAlone(stem, replaceStopWords)) {
      return i;
    }
  }
  return -1;
}

// The word's macro, as name and variants; an empty name when the word stays.
std::pair<std::string, std::string> FormMacroOf(const SynonymDictionary& dictionary, WordForms& forms,
                                                const std::string& word, char separator,
                                                bool replaceStopWords) {
  const std::string lowered = LowerCase(word);
  if (LeftAlone(lowered, replaceStopWords)) return {};
  const std::vector<std::string> stems = forms.Stems(word);
  std::vector<int32_t> reached;
  // Set when a stem other than the word itself leads to an entry, which makes the reading doubtful
  // if the word is also its own stem.
  bool otherStemReaches = false;
  for (const std::string& stem : stems) {
    const int32_t entry = EntryOf(dictionary, stem, replaceStopWords);
    if (entry < 0) continue;
    reached.push_back(entry);
    if (stem != lowered) otherStemReaches = true;
  }
  // Two stems may lead to one entry; without duplicates, the size below counts distinct entries.
  std::sort(reached.begin(), reached.end());
  reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
  const bool ownStem = std::find(stems.begin(), stems.end(), lowered) != stems.end();
  // The word stays unless exactly one entry is meant. With stems сталь and стать both linked,
  // "стали" stays; "раздел", its own stem, stays too when раздеть is linked.
  if (reached.size() != 1 || (ownStem && otherStemReaches)) return {};
  const DictionaryEntry& entry = dictionary.WordAt(reached[0]);
  std::vector<std::string> variants = {lowered};
  for (int32_t id : entry.Links) {
    const DictionaryEntry* synonym = dictionary.WordByID(id);
    if (synonym == nullptr) continue;
    // Asks for the synonym changed as the entry's text was: if вода became воды, влага should
    // become влаги. An empty form is left out.
    const std::string form = FormByAnalogy(LowerCase(entry.Text()), lowered, synonym->Text(), forms);
    if (!form.empty() && std::find(variants.begin(), variants.end(), form) == variants.end()) {
      variants.push_back(form);
    }
  }
  // With only the word itself left, a macro would change nothing.
  if (variants.size() < 2) return {};
  return {lowered + "_" + std::to_string(reached[0]), Join(variants, separator)};
}

// True when the character before "p" belongs to a reference: a prefix comes before any delimiter.
bool InReference(const std::string& text, size_t p, char prefix) {
  for (size_t k = p; k-- > 0;) {
    // Tested before the delimiter, so the prefix counts even if it is a delimiter itself.
    if (text[k] == prefix) return true;
    if (IsDelimiter(text[k])) return false;
  }
  return false;
}

}  // namespace

SynonymResult NaiveFindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                                char prefix, char separator, const std::vector<uint8_t>& markup,
                                bool replaceStopWords, WordForms* forms) {
  // The template as runs of text and markup; only the text runs change.
  struct Run {
    std::string text;
    bool markup;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < templ.size(); ++i) {
    // A mask that is not empty must have a flag for every byte of the template, as it is read at
    // each index.
    const bool isMarkup = !markup.empty() && markup[i] != 0;
    // A new run starts where the flag changes: "a<b>c" with the tag flagged gives "a", "<b>" and
    // "c". The edges of a run count as word boundaries.
    if (runs.empty() || runs.back().markup != isMarkup) runs.push_back({"", isMarkup});
    runs.back().text += templ[i];
  }
  SynonymResult result;
  // Order matters: text replaced for an earlier entry is no longer there for a later one.
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    if (LeftAlone(dictionary.WordAt(i).Text(), replaceStopWords)) continue;
    int replaced = 0;
    for (Run& run : runs) {
      if (!run.markup) replaced += ReplaceEntry(dictionary, i, run.text, prefix);
    }
    result.references += replaced;
    const DictionaryEntry& entry = dictionary.WordAt(i);
    // Must name the same macro as the references ReplaceEntry has just inserted.
    const std::string name = MacroNameOf(entry.Text()) + "_" + std::to_string(i);
    // A macro already in the set is kept, and the new references use it.
    if (replaced > 0 && macros.FindMacro(name) < 0) {
      std::vector<std::string> variants = {entry.Text()};
      for (int32_t id : entry.Links)
        if (const DictionaryEntry* synonym = dictionary.WordByID(id)) variants.push_back(synonym->Text());
      macros.AddMacro(name, Join(variants, separator), kOrderRandom);
      ++result.macrosAdded;
    }
  }
  for (Run& run : runs) {
    if (run.markup || forms == nullptr) continue;
    // References are those of the text before this pass: a reference it inserts takes no later word.
    const std::string& text = run.text;
    std::string out;
    for (size_t p = 0; p < text.size(); ++p) {
      // A word is taken only at its first character; everything between words is copied unchanged.
      if (!IsWordChar(text[p]) || (p > 0 && IsWordChar(text[p - 1]))) {
        out += text[p];
        continue;
      }
      size_t end = p;
      while (end < text.size() && IsWordChar(text[end])) ++end;
      const std::string word = text.substr(p, end - p);
      // The loop's own increment then moves to the character just after the word.
      p = end - 1;
      // In Windows-1251 Cyrillic letters have the high bit set, so words of plain ASCII are left
      // out. The letter test below also rejects words with digits or underscores.
      const bool russian = std::any_of(word.begin(), word.end(), [](char c) { return c & 0x80; });
      if (!russian || word.size() > kLongestWordForm || !std::all_of(word.begin(), word.end(), IsLetter) ||
          InReference(text, end - word.size(), prefix)) {
        out += word;
        continue;
      }
      const auto [name, variants] = FormMacroOf(dictionary, *forms, word, separator, replaceStopWords);
      if (name.empty()) {
        out += word;
        continue;
      }
      std::string reference = std::string(1, prefix) + name;
      if (InCapitals(word)) {
        reference += CapitalsSuffix();
      } else if (StartsWithCapital(word)) {
        // Index 0 is the prefix, so the name's first letter is at 1.
        reference[1] = ToUpperCp1251(reference[1]);
      }
      out += reference;
      ++result.references;
      ++result.formReferences;
      // The same form met again adds a reference but no second macro.
      if (macros.FindMacro(name) < 0) {
        macros.AddMacro(name, variants, kOrderRandom);
        ++result.macrosAdded;
      }
    }
    // Stored only now, because the scan above reads this run's text through a reference.
    run.text = std::move(out);
  }
  templ.clear();
  for (const Run& run : runs) templ += run.text;
  // For each reference with the capitals suffix, in the order they first stand, a macro of the variants in
  // capitals of the macro without it, when the set holds that one and not this one.
  std::vector<std::string> referenced;
  for (size_t p = 0; p < templ.size(); ++p) {
    if (templ[p] != prefix) continue;
    size_t end = p + 1;
    while (end < templ.size() && !IsDelimiter(templ[end])) ++end;
    // Lower-cased so that differently capitalised references to one macro are collected once.
    const std::string name = LowerCase(templ.substr(p + 1, end - p - 1));
    if (std::find(referenced.begin(), referenced.end(), name) == referenced.end()) referenced.push_back(name);
  }
  const std::string suffix = LowerCase(CapitalsSuffix());
  for (const std::string& name : referenced) {
    // The length test comes first, since the subtraction would wrap round for a name shorter than
    // the suffix.
    if (name.size() < suffix.size() || name.substr(name.size() - suffix.size()) != suffix) continue;
    if (macros.FindMacro(name) >= 0) continue;
    const int base = macros.FindMacro(name.substr(0, name.size() - suffix.size()));
    if (base < 0) continue;
    std::string variants;
    // A base macro that cannot be read is passed over, so one bad line does not stop the others.
    try {
      variants = macros.ReadMacro(base).Variants;
    } catch (const ConversionError&) {
      continue;
    }
    macros.AddMacro(name, UpperCase(variants), kOrderRandom);
    ++result.macrosAdded;
  }
  return result;
}

}  // namespace tavrelo::test
