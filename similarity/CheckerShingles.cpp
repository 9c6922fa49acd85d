#include "similarity/CheckerShingles.h"

#include <algorithm>
#include <cstdio>

#include "similarity/FunctionWords.h"
#include "similarity/Shingles.h"

namespace tavrelo {
namespace {

// SplitMix64's finaliser: every bit of the result depends on every bit of the input.
uint64_t Mix64(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// FNV-1a, mixed afterwards: its state after the first bytes is the hash of those bytes, so a word and its
// stem are hashed in one pass.
constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;
uint64_t FnvStep(uint64_t hash, unsigned char c) {
  return (hash ^ c) * 0x100000001B3ull;
}
uint64_t Fnv(std::string_view bytes) {
  uint64_t hash = kFnvStart;
  for (unsigned char c : bytes) hash = FnvStep(hash, c);
  return hash;
}

// The function words by their FNV-1a hash, in a table of open addressing: a word is looked up by the hash
// that hashing it gives anyway. Two different words of one hash among a few thousand: about 1 in 10^15.
class FunctionWordHashes {
 public:
  FunctionWordHashes() {
    size_t size = 1024;
    while (size < 4 * FunctionWordCount()) size *= 2;
    slots_.assign(size, 0);
    for (const std::string& word : FunctionWordList()) {
      const uint64_t hash = Fnv(word) | 1;  // never 0, the empty slot
      size_t i = Slot(hash);
      while (slots_[i] != 0 && slots_[i] != hash) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = hash;
    }
  }
  bool Contains(uint64_t fnv) const {
    const uint64_t hash = fnv | 1;
    for (size_t i = Slot(hash);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == hash) return true;
      if (slots_[i] == 0) return false;
    }
  }

 private:
  size_t Slot(uint64_t hash) const { return static_cast<size_t>(Mix64(hash)) & (slots_.size() - 1); }
  std::vector<uint64_t> slots_;
};

const FunctionWordHashes& FunctionWords() {
  static const FunctionWordHashes words;
  return words;
}

}  // namespace

CheckerReader::CheckerReader(const CheckerProfile& profile, WordStemmer stemmer)
    : profile_(profile), stemmer_(std::move(stemmer)) {}

uint64_t CheckerReader::WordHash(std::string_view word) const {
  // The word's hash, and its cut stem's on the way.
  const size_t stemSize = StemSize(word.size());
  uint64_t fnv = kFnvStart, stem = kFnvStart;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i == stemSize) stem = fnv;
    fnv = FnvStep(fnv, static_cast<unsigned char>(word[i]));
  }
  if (stemSize == word.size()) stem = fnv;
  const bool skipped =
      profile_.stopWords == CheckerStopWords::kClassic ? IsStopWord(word) : FunctionWords().Contains(fnv);
  if (skipped) return 0;
  uint64_t hash = 0;
  switch (profile_.forms) {
    case CheckerForms::kAsWritten:
      hash = Mix64(fnv);
      break;
    case CheckerForms::kStems:
      if (stemmer_) {
        const std::string form = stemmer_(word);
        hash = Mix64(form.empty() ? fnv : Fnv(form));
        break;
      }
      [[fallthrough]];
    case CheckerForms::kEmulated:
      hash = Mix64(stem);
      break;
  }
  return hash == 0 ? 1 : hash;
}

// The polynomial's base: odd, so that each word's term is a bijection of the word's hash.
constexpr uint64_t kBase = 0x9E3779B97F4A7C15ull;

// The window's polynomial, mixed with its length, so that a window of fewer words is not a longer one's.
uint64_t Close(uint64_t polynomial, size_t words) {
  return Mix64(polynomial + words);
}

uint64_t WindowHash(std::span<const uint64_t> words) {
  uint64_t polynomial = 0;
  for (uint64_t word : words) polynomial = polynomial * kBase + word;
  return Close(polynomial, words.size());
}

namespace {

// Every window's hash of the words that count, in text order, with repeats.
void AllWindows(std::span<const uint64_t> words, size_t k, std::vector<uint64_t>& windows) {
  thread_local std::vector<uint64_t> kept;
  kept.clear();
  for (uint64_t word : words)
    if (word != 0) kept.push_back(word);
  windows.clear();
  if (kept.size() < k) {
    windows.push_back(WindowHash(kept));
    return;
  }
  windows.reserve(kept.size() - k + 1);
  // Rolling: the next window's polynomial drops the first word's term and takes the next word.
  uint64_t top = 1;  // kBase^(k-1)
  for (size_t j = 1; j < k; ++j) top *= kBase;
  uint64_t polynomial = 0;
  for (size_t j = 0; j < k; ++j) polynomial = polynomial * kBase + kept[j];
  windows.push_back(Close(polynomial, k));
  for (size_t i = k; i < kept.size(); ++i) {
    polynomial = (polynomial - kept[i - k] * top) * kBase + kept[i];
    windows.push_back(Close(polynomial, k));
  }
}

}  // namespace

void CheckerReader::Shingles(std::span<const uint64_t> words, std::vector<uint64_t>& shingles) const {
  AllWindows(words, static_cast<size_t>(profile_.words), shingles);
  std::sort(shingles.begin(), shingles.end());
  shingles.erase(std::unique(shingles.begin(), shingles.end()), shingles.end());
}

void CheckerReader::DistinctShingles(std::span<const uint64_t> words, std::vector<uint64_t>& shingles) const {
  thread_local std::vector<uint64_t> windows, table;
  AllWindows(words, static_cast<size_t>(profile_.words), windows);
  // A table at most half full, cleared for each text: a few hundred windows cost less than a sort.
  size_t size = 16;
  while (size < 2 * windows.size()) size *= 2;
  table.assign(size, 0);
  shingles.clear();
  bool zero = false;
  for (uint64_t hash : windows) {
    if (hash == 0) {
      if (!zero) shingles.push_back(0);
      zero = true;
      continue;
    }
    for (size_t i = static_cast<size_t>(hash >> 32) & (size - 1);; i = (i + 1) & (size - 1)) {
      if (table[i] == hash) break;
      if (table[i] == 0) {
        table[i] = hash;
        shingles.push_back(hash);
        break;
      }
    }
  }
}

namespace {

std::span<const uint64_t> HashesOf(const CheckerReader& reader, const WordList& words) {
  thread_local std::vector<uint64_t> hashes;
  hashes.clear();
  for (const std::string& word : words) hashes.push_back(reader.WordHash(word));
  return hashes;
}

}  // namespace

void CheckerReader::ShinglesOfWords(const WordList& words, std::vector<uint64_t>& shingles) const {
  Shingles(HashesOf(*this, words), shingles);
}

void CheckerReader::DistinctShinglesOfWords(const WordList& words, std::vector<uint64_t>& shingles) const {
  DistinctShingles(HashesOf(*this, words), shingles);
}

void CheckerReader::ShinglesOfText(std::string_view text, std::vector<uint64_t>& shingles) const {
  WordList words;
  ReadWords(text, words);
  ShinglesOfWords(words, shingles);
}

int32_t NoveltyPercent(uint64_t unseen, uint64_t total) {
  if (total == 0) return 100;
  return static_cast<int32_t>(100 * unseen / total);
}

std::string CheckerProfileText(const CheckerProfile& profile) {
  std::string text = "шинглы из " + std::to_string(profile.words) + " слов";
  text += profile.stopWords == CheckerStopWords::kClassic ? ", без 14 стоп-слов" : ", без служебных слов";
  switch (profile.forms) {
    case CheckerForms::kAsWritten:
      text += ", слова как написаны";
      break;
    case CheckerForms::kEmulated:
      text += ", слова усечены до основ";
      break;
    case CheckerForms::kStems:
      text += ", начальные формы по словарю Hunspell";
      break;
  }
  return text;
}

std::string CheckerProfileKey(const CheckerProfile& profile) {
  static constexpr std::string_view kForms[] = {"written", "emulated", "stems"};
  // A saved set counts by the hashing of the program that saved it and by its list of function words: a
  // program that hashes otherwise, or holds another list, must not take the set for its own.
  static const std::string kVersion = [] {
    constexpr uint64_t kHashing = 1;
    std::vector<std::string> words(FunctionWordList().begin(), FunctionWordList().end());
    std::sort(words.begin(), words.end());
    uint64_t hash = Fnv(std::to_string(kHashing));
    for (const std::string& word : words) hash = Mix64(hash ^ Fnv(word));
    char text[17];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash >> 32));
    return std::string(text, 8);
  }();
  return "k" + std::to_string(profile.words) +
         (profile.stopWords == CheckerStopWords::kClassic ? "-classic-" : "-function-") +
         std::string(kForms[static_cast<int>(profile.forms)]) + "-" + kVersion;
}

}  // namespace tavrelo
