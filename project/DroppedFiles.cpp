/*
 * Picks files in one pass, with a flag for each kind.
 */
#include "project/DroppedFiles.h"

#include "base/TextFile.h"
#include "macros/MacroFile.h"

namespace tavrelo {

std::vector<std::filesystem::path> DroppedFilesToOpen(const std::vector<std::filesystem::path>& dropped) {
  std::vector<std::filesystem::path> chosen;
  bool text = false, macros = false;
  for (const std::filesystem::path& file : dropped) {
    // Set only after the regular-file test, so a folder does not use up its kind's place.
    bool& taken = IsMacroFileName(file) ? macros : text;
    if (taken || !IsRegularFile(file)) continue;
    taken = true;
    chosen.push_back(file);
  }
  return chosen;
}

}  // namespace tavrelo
