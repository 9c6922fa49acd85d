#include "similarity/TextComparison.h"

#include "similarity/Shingles.h"

namespace tavrelo {

std::optional<int32_t> CompareTexts(std::string_view first, std::string_view second, bool lemmatize,
                                    bool dropStopWords) {
  if (first.empty() || second.empty()) return std::nullopt;
  TudShingleList a, b;
  GetShingles(first, lemmatize, dropStopWords, a);
  GetShingles(second, lemmatize, dropStopWords, b);
  return CompareShingles(a, b);
}

std::string ComparisonResultText(int32_t percent) {
  return "Процент совпадений в текстах: " + std::to_string(percent) + "%";
}

}  // namespace tavrelo
