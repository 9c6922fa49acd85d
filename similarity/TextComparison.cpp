#include "similarity/TextComparison.h"

#include <algorithm>

#include "similarity/Shingles.h"

namespace tavrelo {

std::optional<TextComparison> CompareTexts(std::string_view first, std::string_view second, bool lemmatize,
                                           bool dropStopWords,
                                           const std::function<void(std::string_view status)>& progress) {
  if (first.empty() || second.empty()) return std::nullopt;
  auto step = [&](std::string_view status) {
    if (progress) progress(status);
  };
  ShingleList a, b;
  step(kShinglingFirstText);
  const size_t firstWords = GetShingles(first, lemmatize, dropStopWords, a);
  step(kShinglingSecondText);
  const size_t secondWords = GetShingles(second, lemmatize, dropStopWords, b);
  step(kComparingTexts);
  const size_t fewest = std::min(firstWords, secondWords);
  return TextComparison{CompareShingles(a, b), fewest <= static_cast<size_t>(kShingleWords)};
}

std::string ComparisonResultText(const TextComparison& comparison) {
  std::string text = "Процент совпадений в текстах: " + std::to_string(comparison.percent) + "%";
  if (comparison.shortText) {
    text += " (в тексте не больше 10 слов: он сравнивается целиком, поэтому только 0% или 100%)";
  }
  return text;
}

}  // namespace tavrelo
