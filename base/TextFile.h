#pragma once

// Text files: read as lines split at CR LF, lone CR or lone LF (a break at the very end adds no empty line),
// written with CR LF after every line. A file may be Windows-1251 or UTF-8 (see TextEncoding.h); its lines
// are Windows-1251 in memory either way.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "base/TextEncoding.h"

namespace tavrelo {

using Lines = std::vector<std::string>;

Lines SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinLines(const Lines& lines, LineEnd lineEnd = LineEnd::kCrLf);
// Whether a text holds nothing but blanks, tabs and line breaks (an empty template, say).
bool IsBlankText(std::string_view text);

// True for an existing regular file; false for a missing one, a folder, a device or a pipe (reading a
// device such as /dev/zero would never end), and for an empty name. Never throws.
bool IsRegularFile(const std::filesystem::path& path);

// Throws IoError naming the file when it cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& path);

struct TextFileContent {
  Lines lines;                                    // Windows-1251
  TextEncoding encoding = TextEncoding::kCp1251;  // to write the file back in
  LineEnd lineEnd = LineEnd::kCrLf;               // likewise
};

// The characters the conversion could not keep are a warning in "diagnostics" (see ReportLostCharacters).
// Throws IoError naming the file when it cannot be opened or read.
TextFileContent ReadTextFile(const std::filesystem::path& path, Diagnostics& diagnostics);
// The same for a file's bytes read elsewhere (standard input); "name" is the file its warning names.
TextFileContent DecodeTextFile(std::string_view bytes, const std::filesystem::path& name,
                               Diagnostics& diagnostics);

// A text file for the desktop editor, which keeps every character: its lines in UTF-8, and its encoding.
// Throws IoError as ReadTextFile does.
struct Utf8TextFile {
  Lines utf8Lines;
  TextEncoding encoding = TextEncoding::kCp1251;
  LineEnd lineEnd = LineEnd::kCrLf;
};
Utf8TextFile ReadUtf8TextFile(const std::filesystem::path& path);

// What a file lost in the conversion to Windows-1251, as a warning: "Файл «NAME»: " and LossMessage, which
// names the place of the first character lost. Nothing when nothing was lost; the same news is told once.
void ReportLostCharacters(const std::filesystem::path& name, const DecodedText& decoded,
                          Diagnostics& diagnostics);

// Every line followed by CR LF (or LF), in "encoding", written as every output is (see WriteOutputFile).
// Files the program creates are Windows-1251 with CR LF; a file read earlier is written back in the encoding
// and with the line ends it was read with.
void WriteTextFile(const std::filesystem::path& path, const Lines& lines, TextEncoding encoding,
                   LineEnd lineEnd = LineEnd::kCrLf);
// UTF-8 lines (the desktop editor's text) written as WriteTextFile writes; in Windows-1251 a character it
// has no form for becomes "?".
void WriteUtf8TextFile(const std::filesystem::path& path, const Lines& utf8Lines, TextEncoding encoding,
                       LineEnd lineEnd = LineEnd::kCrLf);
inline void WriteTextLines(const std::filesystem::path& path, const Lines& lines) {
  WriteTextFile(path, lines, TextEncoding::kCp1251);
}

}  // namespace tavrelo
