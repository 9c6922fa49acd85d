/*
 * Keeps a list of recent files in place, without duplicates or empty names.
 */
#include "project/RecentFiles.h"

#include <algorithm>

#include "base/TextFile.h"

namespace tavrelo {

void RememberRecentFile(std::vector<std::string>& list, const std::string& file) {
  if (file.empty()) return;
  // Removing the old entry first makes a reopened file move up: c on [a, b, c] gives [c, a, b].
  std::erase(list, file);
  list.insert(list.begin(), file);
  if (list.size() > kRecentFileCount) list.resize(kRecentFileCount);
}

std::vector<std::string> ForgetMissingFiles(std::vector<std::string>& list) {
  std::vector<std::string> missing;
  std::erase_if(list, [&](const std::string& file) {
    if (IsRegularFile(file)) return false;
    missing.push_back(file);
    return true;
  });
  return missing;
}

}  // namespace tavrelo
