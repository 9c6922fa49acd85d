#pragma once

// Shingles as a uniqueness checker counts them. A checker finds, for every shingle of a text, whether it
// occurs anywhere it has indexed, and calls the share found nowhere the text's uniqueness. Here the
// shingles are 64-bit hashes of every window of K words after the checker profile has dropped its stop
// words and normalised the rest; a text's shingles are a set.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "similarity/TextToWords.h"

namespace tavrelo {

// Which words a checker skips: the 14 of the classic measure, or every Russian function word.
enum class CheckerStopWords { kClassic, kFunctionWords };
// How a checker compares words: as written, cut to the classic stems, or reduced to their dictionary form.
enum class CheckerForms { kAsWritten, kEmulated, kStems };

struct CheckerProfile {
  int32_t words = 4;  // K, 3 to 10
  CheckerStopWords stopWords = CheckerStopWords::kFunctionWords;
  CheckerForms forms = CheckerForms::kEmulated;
  bool operator==(const CheckerProfile&) const = default;
};

// The dictionary form of a lower-cased word for CheckerForms::kStems, lower-cased; empty for a word the
// dictionary does not know, which is then compared as written. Called from several threads at once.
using WordStemmer = std::function<std::string(std::string_view word)>;

// Reads words and texts by one profile.
class CheckerReader {
 public:
  // "stemmer" is needed for CheckerForms::kStems only; without one, words are cut to stems as in
  // CheckerForms::kEmulated.
  explicit CheckerReader(const CheckerProfile& profile, WordStemmer stemmer = {});

  const CheckerProfile& profile() const { return profile_; }

  // The hash of a lower-cased word as the profile compares it; 0 for a word the profile skips. Never 0
  // otherwise.
  uint64_t WordHash(std::string_view word) const;

  // The shingles of the words whose hashes (0 for none skipped) are "words": one for every window of K of
  // them, or one of all of them when there are fewer than K (none included). Sorted and distinct.
  void Shingles(std::span<const uint64_t> words, std::vector<uint64_t>& shingles) const;
  // The same, distinct but in no order: what a run needs of each copy, at less cost than sorting.
  void DistinctShingles(std::span<const uint64_t> words, std::vector<uint64_t>& shingles) const;
  // The same of words read from a text (lower-cased, split as the run reads them), sorted or not.
  void ShinglesOfWords(const WordList& words, std::vector<uint64_t>& shingles) const;
  void DistinctShinglesOfWords(const WordList& words, std::vector<uint64_t>& shingles) const;
  // The same of a text, HTML or plain, as the run reads it.
  void ShinglesOfText(std::string_view text, std::vector<uint64_t>& shingles) const;

 private:
  CheckerProfile profile_;
  WordStemmer stemmer_;
};

// The hash of a window of words, given by their non-zero hashes: a polynomial of them, so that the next
// window's follows from this one's in two steps, mixed with the window's length.
uint64_t WindowHash(std::span<const uint64_t> words);

// floor(100 * unseen / total); 100 for no shingles at all.
int32_t NoveltyPercent(uint64_t unseen, uint64_t total);

// How a profile reads, for the user (UTF-8): "шинглы из 4 слов, без служебных слов, основы по Hunspell".
std::string CheckerProfileText(const CheckerProfile& profile);
// A short name of a profile that a saved set of its shingles is known by: "k4-function-emulated-" and
// eight hexadecimal digits of the program's hashing and list of function words.
std::string CheckerProfileKey(const CheckerProfile& profile);

}  // namespace tavrelo
