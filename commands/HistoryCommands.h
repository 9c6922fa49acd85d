#pragma once

// "История": what the program folder keeps of earlier runs and published texts, and what the user does with
// it: look, add a folder of published texts, take the last addition out, clear it all.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Diagnostics.h"
#include "dictionary/WordForms.h"
#include "project/History.h"
#include "similarity/CheckerShingles.h"

namespace tavrelo::history_command {

HistorySummary Show(const std::filesystem::path& home);
// What it holds, in words (UTF-8): HistorySummaryText, and on a line of its own what was added last.
std::string Describe(const std::filesystem::path& home);

struct Added {
  int64_t texts = 0;  // files read and added
  size_t files = 0;   // files found
};
// Adds the texts of a folder of published pages, and reads their shingles for "profile" at once, so that
// the next run does not. A file that cannot be read is a warning. Throws IoError when the folder cannot be
// read or the history cannot be written.
Added AddPublished(
    const std::filesystem::path& home, const std::filesystem::path& folder, CheckerProfile profile,
    const ReadingProgress& progress, Diagnostics& diagnostics,
    const std::filesystem::path& hunspellFolder = std::filesystem::path(kInstalledHunspellFolder));

// What was added last, if anything.
std::optional<History::Addition> LastAddition(const std::filesystem::path& home);

// The last addition, taken out again; nothing when the history is empty, or when "run" is given and the
// last addition is not that run's.
std::optional<History::Addition> ForgetLast(const std::filesystem::path& home,
                                            std::optional<uint64_t> run = std::nullopt);

// Removes it all; the caller asks first.
void Clear(const std::filesystem::path& home);

// An addition in words (UTF-8): "копии запуска 19.12.2026 14:05 (240)", "опубликованные тексты 19.12.2026
// 14:05 (150)".
std::string AdditionText(const History::Addition& addition);

}  // namespace tavrelo::history_command
