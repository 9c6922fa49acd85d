#include "similarity/TextComparison.h"

#include <algorithm>

namespace tavrelo {

std::optional<TextComparison> CompareTexts(std::string_view first, std::string_view second,
                                           const ShingleMeasure& measure,
                                           const std::function<void(std::string_view status)>& progress) {
  if (first.empty() || second.empty()) return std::nullopt;
  auto step = [&](std::string_view status) {
    if (progress) progress(status);
  };
  ShingleList a, b;
  step(kShinglingFirstText);
  const size_t firstWords = GetShingles(first, measure, a);
  step(kShinglingSecondText);
  const size_t secondWords = GetShingles(second, measure, b);
  step(kComparingTexts);
  const size_t fewest = std::min(firstWords, secondWords);
  return TextComparison{CompareShingles(a, b), fewest <= static_cast<size_t>(measure.words), measure.words};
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

}  // namespace tavrelo
