#pragma once

// What several commands share: the --home option, and the program folder's files read with what they lose
// told on standard error.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "base/Settings.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "macros/MacroSet.h"

namespace CLI {
class App;
}

namespace tavrelo::cli {

// --home ПАПКА, the program folder (see Command::ProgramFolder).
void AddHomeOption(CLI::App& command, std::filesystem::path& home);

// --shingle-words K, the words of a shingle (3 to 10); the help names profile.txt as the default when the
// command reads one.
void AddShingleWordsOption(CLI::App& command, std::optional<int32_t>& words, bool fromProfile);

// The prefix, separator and nesting settings of the program folder's profile.txt, or the defaults.
Settings ProfileSettings(const std::filesystem::path& home);
// The macro file's set, checked, and the encoding it was read in. A macro file that does not exist yet
// starts an empty set, written as a new file (Windows-1251); one that is not a macro file is an error.
MacroSet ReadMacros(const std::string& path, Settings& config, TextEncoding& encoding, std::ostream& err);

// "Предупреждение: " and the warning, on a line of its own; nothing for an empty warning.
inline void PrintWarning(std::ostream& err, const std::string& warning) {
  if (!warning.empty()) err << "Предупреждение: " << warning << "\n";
}

// A text file read (Windows-1251 or UTF-8), with its loss warning printed on "err".
TextFileContent ReadTextFileWarning(const std::filesystem::path& path, std::ostream& err);
// A macro file loaded into "macros" with its loss warning printed on "err", its rows checked. Returns how
// it was read.
TextRead LoadCheckedMacros(const std::filesystem::path& path, MacroSet& macros, Settings& config,
                           std::ostream& err);

}  // namespace tavrelo::cli
