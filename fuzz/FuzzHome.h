#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

#include "base/TextFile.h"
#include "macros/MacroSet.h"
#include "macros/Variants.h"
#include "similarity/Shingles.h"
#include "tests/support/TestSupport.h"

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

// A shingle measure from one byte: bits 0 and 1 lemmatisation and stop words, the rest the shingle length.
inline ShingleMeasure MeasureOf(uint8_t byte) {
  return {.words = kMinShingleWords + (byte >> 2) % (kMaxShingleWords - kMinShingleWords + 1),
          .lemmatize = (byte & 1) != 0,
          .dropStopWords = (byte & 2) != 0};
}

// A fuzz input of macro lines, a NUL byte and a template (none without the NUL byte).
struct Project {
  std::string_view macroText, templ;
  MacroSet macros;
  VariantsTable table;
};

// False when the macros name absolute files or their variants table cannot be made.
inline bool ReadProject(std::string_view input, Project& project) {
  const size_t split = input.find('\0');
  project.macroText = split == std::string_view::npos ? input : input.substr(0, split);
  project.templ = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  project.macros.SetLines(SplitLines(project.macroText));
  if (NamesAbsoluteFiles(project.macros)) return false;
  try {
    project.table = BuildVariantsTable(project.macros, '&', Home(), tavrelo::test::Ignored());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace tavrelo::fuzz
