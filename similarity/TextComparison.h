#pragma once

// Comparing two texts of the user's choice by the shingle measure of the generation run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

// Messages of the comparison (UTF-8).
inline constexpr std::string_view kEmptyTextMessage =
    "Сначала не помешает загрузить тексты, которые будем сравнивать! И им надо быть более, чем из 10 слов.";
inline constexpr std::string_view kShinglingFirstText = "Подсчет шинглов первого текста..";
inline constexpr std::string_view kShinglingSecondText = "Подсчет шинглов второго текста..";
inline constexpr std::string_view kComparingTexts = "Сравнение..";

// The similarity percent of two Windows-1251 texts (HTML or plain) with the first as the reference list;
// nullopt when either text is empty. A text of blanks only is not empty. "progress", when given, receives
// the status line of each step as it begins: kShinglingFirstText, kShinglingSecondText, kComparingTexts.
std::optional<int32_t> CompareTexts(std::string_view first, std::string_view second, bool lemmatize,
                                    bool dropStopWords,
                                    const std::function<void(std::string_view status)>& progress = {});

// "Процент совпадений в текстах: 42%"
std::string ComparisonResultText(int32_t percent);

}  // namespace tavrelo
