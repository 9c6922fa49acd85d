#pragma once

// Comparing two texts of the user's choice by the shingle measure of the generation run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "similarity/CheckerShingles.h"
#include "similarity/Shingles.h"

namespace tavrelo {

// Messages of the comparison (UTF-8).
inline constexpr std::string_view kEmptyTextMessage =
    "Сначала не помешает загрузить тексты, которые будем сравнивать! И им надо быть более, чем из 10 слов.";
inline constexpr std::string_view kShinglingFirstText = "Подсчет шинглов первого текста…";
inline constexpr std::string_view kShinglingSecondText = "Подсчет шинглов второго текста…";
inline constexpr std::string_view kComparingTexts = "Сравнение…";

struct TextComparison {
  int32_t percent = 0;
  // A text of no more words than a shingle holds is one shingle as a whole, so the percent can only be 0
  // or 100.
  bool shortText = false;
  int32_t shingleWords = kDefaultShingleWords;  // of the measure used
  // How much of the second text is new against the first, as a checker counts it, and by which profile.
  int32_t novelty = 100;
  CheckerProfile checker = {};
};

// The similarity of two Windows-1251 texts (HTML or plain) with the first as the reference list;
// nullopt when either text is empty. A text of blanks only is not empty. "progress", when given, receives
// the status line of each step as it begins: kShinglingFirstText, kShinglingSecondText, kComparingTexts.
// The new text of the second is read by "checker".
std::optional<TextComparison> CompareTexts(std::string_view first, std::string_view second,
                                           const ShingleMeasure& measure, const CheckerReader& checker,
                                           const std::function<void(std::string_view status)>& progress = {});

// "Процент совпадений в текстах: 42%", with the shingle length when it is not 10 and a word on short
// texts.
std::string ComparisonResultText(const TextComparison& comparison);
// "Нового текста во втором тексте: 37% (шинглы из 4 слов, …)".
std::string ComparisonNoveltyText(const TextComparison& comparison);

}  // namespace tavrelo
