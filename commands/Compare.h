#pragma once

// "Сравнение текстов": two texts compared by the shingle measure of the run.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Diagnostics.h"
#include "commands/Files.h"
#include "similarity/TextComparison.h"

namespace tavrelo {

struct ComparisonOutcome {
  std::optional<TextComparison> comparison;  // nullopt when a text is empty
  // What the page and the command line show: the percent (ComparisonResultText), or why there is none.
  std::string resultText;
};

// Windows-1251 texts, their lines joined by CR LF. "progress", when given, receives the status line of each
// step as it begins.
ComparisonOutcome CompareTwoTexts(std::string_view first, std::string_view second,
                                  const ShingleMeasure& measure,
                                  const std::function<void(std::string_view status)>& progress = {});

// The command line's: two text files (Windows-1251 or UTF-8), each as its lines joined by CR LF, as the page
// holds a text.
ComparisonOutcome CompareTextFiles(const std::filesystem::path& first, const std::filesystem::path& second,
                                   const ShingleMeasure& measure, Files& files, Diagnostics& diagnostics);

}  // namespace tavrelo
