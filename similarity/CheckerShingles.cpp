#include "similarity/CheckerShingles.h"

#include <algorithm>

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

uint64_t BytesHash(std::string_view bytes) {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ull;
  return Mix64(hash);
}

}  // namespace

CheckerReader::CheckerReader(const CheckerProfile& profile, WordStemmer stemmer)
    : profile_(profile), stemmer_(std::move(stemmer)) {}

uint64_t CheckerReader::WordHash(std::string_view word) const {
  const bool skipped =
      profile_.stopWords == CheckerStopWords::kClassic ? IsStopWord(word) : IsFunctionWord(word);
  if (skipped) return 0;
  uint64_t hash = 0;
  switch (profile_.forms) {
    case CheckerForms::kAsWritten:
      hash = BytesHash(word);
      break;
    case CheckerForms::kStems:
      if (stemmer_) {
        const std::string stem = stemmer_(word);
        hash = BytesHash(stem.empty() ? word : std::string_view(stem));
        break;
      }
      [[fallthrough]];
    case CheckerForms::kEmulated:
      hash = BytesHash(word.substr(0, StemSize(word.size())));
      break;
  }
  return hash == 0 ? 1 : hash;
}

uint64_t WindowHash(std::span<const uint64_t> words) {
  // Chained through the mixer, and closed with the length, so that a window of fewer words is not the start
  // of a longer one.
  uint64_t hash = 0x9E3779B97F4A7C15ull;
  for (uint64_t word : words) hash = Mix64(hash ^ word);
  return Mix64(hash + words.size());
}

void CheckerReader::Shingles(std::span<const uint64_t> words, std::vector<uint64_t>& shingles) const {
  thread_local std::vector<uint64_t> kept;
  kept.clear();
  for (uint64_t word : words)
    if (word != 0) kept.push_back(word);
  shingles.clear();
  const auto k = static_cast<size_t>(profile_.words);
  if (kept.size() < k) {
    shingles.push_back(WindowHash(kept));
    return;
  }
  shingles.reserve(kept.size() - k + 1);
  for (size_t i = 0; i + k <= kept.size(); ++i) shingles.push_back(WindowHash({kept.data() + i, k}));
  std::sort(shingles.begin(), shingles.end());
  shingles.erase(std::unique(shingles.begin(), shingles.end()), shingles.end());
}

void CheckerReader::ShinglesOfWords(const WordList& words, std::vector<uint64_t>& shingles) const {
  thread_local std::vector<uint64_t> hashes;
  hashes.clear();
  for (const std::string& word : words) hashes.push_back(WordHash(word));
  Shingles(hashes, shingles);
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
  return "k" + std::to_string(profile.words) +
         (profile.stopWords == CheckerStopWords::kClassic ? "-classic-" : "-function-") +
         std::string(kForms[static_cast<int>(profile.forms)]);
}

}  // namespace tavrelo
