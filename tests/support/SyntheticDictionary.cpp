/*
 * Builds Windows-1251 dictionaries and HTML for tests, from given texts or from random draws. The
 * text generator mixes a dictionary's entries with common words. Random results depend on the seed
 * and the order of draws, so an extra draw changes what follows it.
 */
#include "tests/support/SyntheticDictionary.h"

#include <random>
#include <vector>

#include "base/Cp1251.h"

namespace tavrelo::test {
namespace {

// Joins two to four consonant-vowel pairs, giving 4 to 8 bytes. Indexing picks single bytes, so
// the alphabets are converted first; a UTF-8 Cyrillic letter would be split.
std::string MadeUpWord(std::mt19937& gen) {
  static const std::string consonants = FromUtf8("бвгдзклмнпрстфхцчшщ");
  static const std::string vowels = FromUtf8("аеиоуыэюя");
  std::string word;
  for (int syllables = 2 + static_cast<int>(gen() % 3); syllables > 0; --syllables) {
    word += consonants[gen() % consonants.size()];
    word += vowels[gen() % vowels.size()];
  }
  return word;
}

}  // namespace

SynonymDictionary DictionaryOf(std::initializer_list<const char*> texts,
                               std::initializer_list<std::pair<int32_t, int32_t>> links) {
  SynonymDictionary dictionary;
  for (const char* text : texts) {
    DictionaryEntry entry;
    entry.SetText(FromUtf8(text));
    dictionary.AddWord(entry, true);
  }
  // Links wait until the words are in, so a pair may point to a later position.
  for (const auto& [from, to] : links) dictionary.WordAt(from).AddLink(dictionary.WordAt(to).ID);
  return dictionary;
}

SynonymDictionary MakeSyntheticDictionary(int32_t entries, int32_t linked, uint32_t seed) {
  std::mt19937 gen(seed);
  SynonymDictionary dictionary;
  for (int32_t i = 0; i < entries; ++i) {
    DictionaryEntry word;
    word.SetText(gen() % 10 == 0 ? MadeUpWord(gen) + " " + MadeUpWord(gen) : MadeUpWord(gen));
    dictionary.AddWord(word, true);
  }
  for (int32_t first = 0; first < linked;) {
    // The last group takes what is left: with 10 linked and sizes 4 and 5 drawn, one entry remains
    // and gets no link. "linked" must not exceed "entries".
    const int32_t size = std::min<int32_t>(3 + static_cast<int32_t>(gen() % 3), linked - first);
    for (int32_t a = first; a < first + size; ++a) {
      for (int32_t b = first; b < first + size; ++b) {
        if (a != b) dictionary.WordAt(a).AddLink(dictionary.WordAt(b).ID);
      }
    }
    first += size;
  }
  return dictionary;
}

std::string MakeDictionaryText(const SynonymDictionary& dictionary, size_t bytes, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<std::string> common;
  for (const char* utf8 :
       {"и",   "в",  "на",    "с",      "что",     "это",   "как",    "для",    "по",    "не",   "он",
        "она", "мы", "очень", "всегда", "сегодня", "текст", "статья", "работа", "время", "новый"}) {
    common.push_back(FromUtf8(utf8));
  }
  std::string text = "<html><body>\r\n";
  // Length is checked between paragraphs, so the result can overshoot "bytes".
  while (text.size() < bytes) {
    text += "<p class=\"text\">";
    for (int sentence = 0; sentence < 4; ++sentence) {
      const int words = 6 + static_cast<int>(gen() % 10);
      for (int w = 0; w < words; ++w) {
        // The count check avoids a modulo by zero; an empty dictionary yields common words alone.
        std::string word = gen() % 3 == 0 && dictionary.Count() > 0
                               ? dictionary.WordAt(static_cast<int32_t>(gen() % dictionary.Count())).Text()
                               : common[gen() % common.size()];
        if (w == 0) word[0] = ToUpperCp1251(word[0]);
        text += word;
        text += w + 1 == words ? ". " : (gen() % 8 == 0 ? ", " : " ");
      }
    }
    text += "</p>\r\n";
  }
  return text + "</body></html>\r\n";
}

}  // namespace tavrelo::test
