#pragma once

// The lists of "Файл → Последние": the files opened or saved last, the latest first.

#include <cstddef>
#include <string>
#include <vector>

namespace tavrelo {

inline constexpr size_t kRecentFileCount = 10;

// Puts "file" first in "list", once, and keeps at most kRecentFileCount entries.
void RememberRecentFile(std::vector<std::string>& list, const std::string& file);

// Takes the files that are no regular files any more out of "list"; returns them, in the list's order.
std::vector<std::string> ForgetMissingFiles(std::vector<std::string>& list);

}  // namespace tavrelo
