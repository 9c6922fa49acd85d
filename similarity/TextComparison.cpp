#include "similarity/TextComparison.h"

#include "similarity/Shingles.h"

namespace tavrelo {

std::optional<int32_t> CompareTexts(std::string_view first, std::string_view second, bool lemmatize,
                                    bool dropStopWords,
                                    const std::function<void(std::string_view status)>& progress) {
  if (first.empty() || second.empty()) return std::nullopt;
  auto step = [&](std::string_view status) {
    if (progress) progress(status);
  };
  TudShingleList a, b;
  step(kShinglingFirstText);
  GetShingles(first, lemmatize, dropStopWords, a);
  step(kShinglingSecondText);
  GetShingles(second, lemmatize, dropStopWords, b);
  step(kComparingTexts);
  return CompareShingles(a, b);
}

std::string ComparisonResultText(int32_t percent) {
  return "Процент совпадений в текстах: " + std::to_string(percent) + "%";
}

}  // namespace tavrelo
