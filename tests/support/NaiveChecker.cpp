/*
 * Computes the checker's shingles with plain strings and sets: words are filtered, reduced to
 * their form, then joined in sliding windows. NaiveUnseen compares two such sets, so a repeated
 * shingle counts once.
 */
#include "tests/support/NaiveChecker.h"

#include "similarity/FunctionWords.h"
#include "tests/support/TestSupport.h"

namespace tavrelo::test {

std::set<std::string> NaiveCheckerShingles(const WordList& words, const CheckerProfile& profile,
                                           const WordStemmer& stemmer) {
  std::vector<std::string> kept;
  for (const std::string& word : words) {
    // The stop test sees the word as it stands, before any ending is cut.
    const bool skipped =
        profile.stopWords == CheckerStopWords::kClassic ? IsStopWord(word) : IsFunctionWord(word);
    if (skipped) continue;
    std::string form = word;
    if (profile.forms == CheckerForms::kEmulated) form.resize(StemSize(form.size()));
    if (profile.forms == CheckerForms::kStems && stemmer) {
      std::string stem = stemmer(word);
      if (!stem.empty()) form = std::move(stem);
    }
    kept.push_back(form);
  }
  auto join = [&](size_t from, size_t count) {
    std::string window;
    for (size_t i = from; i < from + count; ++i) window += (i > from ? " " : "") + kept[i];
    return window;
  };
  const auto k = static_cast<size_t>(profile.words);
  std::set<std::string> shingles;
  // A text shorter than the window gives one shingle of all its words, the empty string if none
  // were kept. With three-word windows, five kept words give three shingles.
  if (kept.size() < k) {
    shingles.insert(join(0, kept.size()));
  } else {
    for (size_t i = 0; i + k <= kept.size(); ++i) shingles.insert(join(i, k));
  }
  return shingles;
}

size_t NaiveUnseen(const std::set<std::string>& copy, const std::set<std::string>& references) {
  size_t unseen = 0;
  for (const std::string& shingle : copy) unseen += references.contains(shingle) ? 0 : 1;
  return unseen;
}

// An empty result means unknown, and the caller then keeps the word: "коты" gives "кот", "кот"
// gives nothing.
std::string ToyStem(std::string_view word) {
  if (word.size() >= 5 || (!word.empty() && word.back() == W("ы")[0]))
    return std::string(word.substr(0, word.size() - 1));
  return {};
}

}  // namespace tavrelo::test
