// What word forms give on a real text, for a person to read:
//   tavrelo_word_forms_report [SEED] [SAMPLE]
// imports the Russian thesaurus of mythes-ru into an empty dictionary, as "Импорт…" does, and runs
// "Найти Синонимы" on the Russian Debian FAQ (debian-faq-ru) four ways: matching exactly or with word forms,
// leaving the stop words alone (the default) or replacing them. For each it prints the share of the
// running Cyrillic words that became macro references. Then it draws SAMPLE (50) of the synonym forms the
// default run with word forms made, by a generator seeded with SEED (22), and prints each with the word it
// stands for, in its place in the text, so that a reader can judge the form. Needs mythes-ru, hunspell-ru
// and debian-faq-ru (scripts/install-deps.sh installs them).

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "base/Cp1251.h"
#include "base/Random.h"
#include "bench/RussianFaq.h"
#include "commands/Dictionary.h"
#include "dictionary/FormByAnalogy.h"
#include "dictionary/SynonymFinder.h"
#include "dictionary/SynonymImport.h"
#include "dictionary/WordForms.h"
#include "similarity/TextToWords.h"

namespace tavrelo::bench {
namespace {

bool IsRussianWord(std::string_view word) {
  bool russian = false;
  for (char c : word) {
    if (!IsLetter(c)) return false;
    russian = russian || static_cast<unsigned char>(c) >= 0x80;
  }
  return russian;
}

// The runs of letters holding a Russian letter, outside macro references.
size_t RussianWords(std::string_view text, char prefix) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == prefix) {
      i = FindNameEnd(text, i);
    } else if (IsWordChar(text[i])) {
      size_t end = i;
      while (end < text.size() && IsWordChar(text[end])) ++end;
      count += IsRussianWord(text.substr(i, end - i)) ? 1 : 0;
      i = end;
    } else {
      ++i;
    }
  }
  return count;
}

// A few words around the first whole-word occurrence of "word" (lower-cased) in the text, on one line.
std::string Context(const std::string& text, const std::string& word) {
  const std::string lowered = LowerCase(text);
  for (size_t p = lowered.find(word); p != std::string::npos; p = lowered.find(word, p + 1)) {
    const size_t end = p + word.size();
    if ((p > 0 && IsWordChar(text[p - 1])) || (end < text.size() && IsWordChar(text[end]))) continue;
    const size_t from = p > 40 ? p - 40 : 0;
    std::string around = text.substr(from, p - from) + "[" + text.substr(p, word.size()) + "]" +
                         text.substr(end, std::min<size_t>(40, text.size() - end));
    for (char& c : around) c = (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    return around;
  }
  return {};
}

struct Pair {
  std::string word, lemma, synonym, form;
};

int Report(uint64_t seed, size_t sampleSize) {
  const std::string faq = RussianFaq();
  const std::filesystem::path thesaurus = InstalledThesaurus();
  RussianWordForms russian;
  if (faq.empty() || thesaurus.empty() || !russian.Installed()) {
    std::cerr << "needs debian-faq-ru, mythes-ru and hunspell-ru\n";
    return 1;
  }
  SynonymDictionary dictionary;
  AddSynonymGroups(dictionary, ReadSynonymSource(thesaurus, {}, FileSystem()));
  const size_t total = RussianWords(faq, '$');
  std::cout << "Text: " << kRussianFaqPath << ", " << faq.size() << " bytes, " << total
            << " running Cyrillic words; thesaurus " << thesaurus.string() << ", " << dictionary.Count()
            << " entries\n\n";
  std::cout << "| matching | stop words | words turned into macros | share |\n|---|---|---|---|\n";
  MacroSet formMacros;
  for (const bool forms : {false, true}) {
    for (const bool stopWords : {false, true}) {
      std::string text = faq;
      MacroSet macros;
      FindSynonyms(dictionary, text, macros, '$', '&',
                   {.replaceStopWords = stopWords, .wordForms = forms ? russian.Get() : nullptr});
      const size_t covered = total - RussianWords(text, '$');
      std::cout << "| " << (forms ? "with word forms" : "exact") << " | "
                << (stopWords ? "replaced" : "left alone") << " | " << covered << " | " << std::fixed
                << std::setprecision(1) << 100.0 * static_cast<double>(covered) / static_cast<double>(total)
                << " % |\n";
      if (forms && !stopWords) formMacros = macros;
    }
  }

  // Every synonym form of the macros that matched by form: a name "word_position" whose word is not the
  // entry's text.
  std::vector<Pair> pairs;
  for (const std::string& line : formMacros.Lines()) {
    const std::string name(StoredName(line));
    const size_t cut = name.rfind('_');
    const int32_t position = std::atoi(name.c_str() + cut + 1);
    const std::string word = name.substr(0, cut);
    const DictionaryEntry& entry = dictionary.WordAt(position);
    const std::string lemma = LowerCase(entry.Text());
    if (lemma == word) continue;
    for (int32_t id : entry.Links) {
      const DictionaryEntry* synonym = dictionary.WordByID(id);
      if (synonym == nullptr) continue;
      const std::string form = FormByAnalogy(lemma, word, synonym->Text(), *russian.Get());
      if (!form.empty()) pairs.push_back({word, lemma, synonym->Text(), form});
    }
  }
  std::cout << "\nForms made: " << pairs.size() << "; a sample of " << sampleSize << " drawn with seed "
            << seed << ":\n\n| # | word in the text | entry | synonym | form made |\n|---|---|---|---|---|\n";
  Random random(seed);
  std::set<size_t> drawn;
  while (drawn.size() < std::min(sampleSize, pairs.size())) drawn.insert(random.Below(pairs.size()));
  int row = 0;
  for (size_t k : drawn) {
    const Pair& pair = pairs[k];
    std::cout << "| " << ++row << " | " << ToUtf8(Context(faq, pair.word)) << " | " << ToUtf8(pair.lemma)
              << " | " << ToUtf8(pair.synonym) << " | " << ToUtf8(pair.form) << " |\n";
  }
  return 0;
}

}  // namespace
}  // namespace tavrelo::bench

int main(int argc, char** argv) {
  const uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 22;
  const size_t sample = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 50;
  return tavrelo::bench::Report(seed, sample);
}
