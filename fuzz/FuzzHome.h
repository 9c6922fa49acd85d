#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "macros/MacroSet.h"

namespace tavrelo::fuzz {

// An empty folder of our own as the program folder, where variants texts that name relative files look.
inline const std::filesystem::path& Home() {
  static const std::filesystem::path home = [] {
    char pattern[] = "/tmp/tavrelo-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::filesystem::path(made);
  }();
  return home;
}

// Absolute variants file names would read the machine's own files; reading is tested elsewhere.
inline bool NamesAbsoluteFiles(const MacroSet& macros) {
  for (const std::string& line : macros.Lines()) {
    const size_t first = line.find(kMacroFieldSeparator);
    if (first == std::string::npos) continue;
    const size_t second = line.find(kMacroFieldSeparator, first + 3);
    if (second != std::string::npos && second + 3 < line.size() && line[second + 3] == '/') return true;
  }
  return false;
}

}  // namespace tavrelo::fuzz
