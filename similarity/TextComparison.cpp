/*
 * Compares two texts in two independent ways and words the outcome for the user. CompareTexts
 * shingles both by the classic measure for the match percent, then has the checker read both again
 * for the novelty percent. The two text functions only format the struct it returns, so the
 * shingle length and checker profile travel in it with the numbers.
 */
#include "similarity/TextComparison.h"

#include <algorithm>

#include "similarity/ShingleSet.h"

namespace tavrelo {

std::optional<TextComparison> CompareTexts(std::string_view first, std::string_view second,
                                           const ShingleMeasure& measure, const CheckerReader& checker,
                                           const std::function<void(std::string_view status)>& progress) {
  if (first.empty() || second.empty()) return std::nullopt;
  auto step = [&](std::string_view status) {
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (progress) progress(status);
  };
  ShingleList a, b;
  step(kShinglingFirstText);
  const size_t firstWords = GetShingles(first, measure, a);
  step(kShinglingSecondText);
  const size_t secondWords = GetShingles(second, measure, b);
  step(kComparingTexts);
  // The shorter text decides: with 10-word shingles, texts of 10 and 500 words set shortText, 11
  // and 500 do not.
  const size_t fewest = std::min(firstWords, secondWords);
  TextComparison comparison{CompareShingles(a, b), fewest <= static_cast<size_t>(measure.words),
                            measure.words};
  std::vector<uint64_t> known, shingles;
  checker.ShinglesOfText(first, known);
  checker.ShinglesOfText(second, shingles);
  // "known" is moved from here and must not be read afterwards.
  const SortedShingles reference = SortedShingles::OfSorted(std::move(known));
  // The direction matters: only shingles of the second text missing from the first count, so
  // swapping the texts can change the novelty.
  const auto unseen =
      std::count_if(shingles.begin(), shingles.end(), [&](uint64_t h) { return !reference.Contains(h); });
  comparison.novelty = NoveltyPercent(static_cast<uint64_t>(unseen), shingles.size());
  comparison.checker = checker.profile();
  return comparison;
}

std::string ComparisonResultText(const TextComparison& comparison) {
  const std::string words = std::to_string(comparison.shingleWords);
  std::string text = "Процент совпадений в текстах";
  text += ShingleWordsPhrase(comparison.shingleWords);
  text += ": " + std::to_string(comparison.percent) + "%";
  if (comparison.shortText) {
    text += " (в тексте не больше " + words + " слов: он сравнивается целиком, поэтому только 0% или 100%)";
  }
  return text;
}

std::string ComparisonNoveltyText(const TextComparison& comparison) {
  return "Нового текста во втором тексте: " + std::to_string(comparison.novelty) + "% (" +
         CheckerProfileText(comparison.checker) + ")";
}

}  // namespace tavrelo
