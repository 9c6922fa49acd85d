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
  // What the page and the command line show: the percent (ComparisonResultText), or why there is none;
  // and the new text of the second (ComparisonNoveltyText), when there is a comparison.
  std::string resultText;
  std::string noveltyText;
};

// Windows-1251 texts, their lines joined by CR LF. "progress", when given, receives the status line of each
// step as it begins.
// The new text is counted by "checker" (its stems fall back to cut ones, with a warning in "diagnostics",
// where the Russian dictionary is not installed).
ComparisonOutcome CompareTwoTexts(std::string_view first, std::string_view second,
                                  const ShingleMeasure& measure, const CheckerProfile& checker,
                                  Diagnostics& diagnostics,
                                  const std::function<void(std::string_view status)>& progress = {});

// The command line's: two text files (Windows-1251 or UTF-8), each as its lines joined by CR LF, as the page
// holds a text. An empty file is an Error that names it: nothing to compare.
ComparisonOutcome CompareTextFiles(const std::filesystem::path& first, const std::filesystem::path& second,
                                   const ShingleMeasure& measure, const CheckerProfile& checker, Files& files,
                                   Diagnostics& diagnostics);

}  // namespace tavrelo
