#pragma once

// What several commands share: the --home option, files read with what they lose told on standard error,
// and "-" for standard input and output.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "cli/Command.h"
#include "macros/MacroSet.h"
#include "project/Settings.h"

namespace CLI {
class App;
}

namespace tavrelo::cli {

// --home ПАПКА, the program folder (see Command::ProgramFolder).
void AddHomeOption(CLI::App& command, std::filesystem::path& home);

// --shingle-words K, the words of a shingle (3 to 10); the help names profile.txt as the default when the
// command reads one.
void AddShingleWordsOption(CLI::App& command, std::optional<int32_t>& words, bool fromProfile);

// The preferences of the program folder's profile.txt (the prefix, the separator, the nesting), or the
// start-up ones.
Preferences ProfilePreferences(const std::filesystem::path& home);

// "-" names standard input for a file to read, and standard output for a file to write.
bool IsStandardStream(const std::filesystem::path& path);
// A file as messages name it; "стандартный ввод" for "-".
std::string InputName(const std::filesystem::path& path);

// The bytes of a file, or of standard input for "-", which can be read once: a second "-" is an Error.
std::string ReadInput(const Console& console, const std::filesystem::path& path);
// A text file read (Windows-1251 or UTF-8), with its loss warning printed on "err".
TextFileContent ReadTextInput(const Console& console, const std::filesystem::path& path);

// A macro file loaded into "macros" with its loss warning printed on "err", every line checked as
// LoadMacroLines checks it: a line that is no macro line is an error naming the file and the line. Returns
// the encoding it was read in.
TextEncoding LoadCheckedMacros(const Console& console, const std::filesystem::path& path, MacroSet& macros);
// The macro file's set, checked, and the encoding it was read in. A macro file that does not exist yet
// starts an empty set, written as a new file (Windows-1251); one that is not a macro file is an error.
MacroSet ReadMacros(const Console& console, const std::string& path, TextEncoding& encoding);

// Writes a file the command makes (see WriteOutputFile), or its bytes on standard output for "-".
void WriteOutput(const Console& console, const std::filesystem::path& path, std::string_view bytes);
// Every line followed by CR LF, in "encoding" (see WriteTextFile), the same way.
void WriteTextOutput(const Console& console, const std::filesystem::path& path, const Lines& lines,
                     TextEncoding encoding = TextEncoding::kCp1251);
// Where a command that writes "outputs" says what it did: standard output, or standard error when one of
// them is "-" and standard output carries that file. More than one "-" among them is an Error.
std::ostream& MessageStream(const Console& console, std::initializer_list<std::string_view> outputs);

// A line each, as compilers print them: "FILE:LINE:COLUMN: предупреждение: MESSAGE" for one that names a
// file, "Предупреждение: MESSAGE" (or "Ошибка: ", "Замечание: ") for one whose message says all.
void PrintDiagnostics(std::ostream& err, const Diagnostics& diagnostics);

}  // namespace tavrelo::cli
