#pragma once

// The files a command reads and writes for the user: text files in Windows-1251 or UTF-8 and macro files,
// read and written through Files, what they lose a warning.

#include <filesystem>

#include "base/Diagnostics.h"
#include "base/TextFile.h"
#include "commands/Files.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// A text file read (Windows-1251 or UTF-8); what it loses in Windows-1251 is a warning.
TextFileContent ReadText(Files& files, const std::filesystem::path& file, Diagnostics& diagnostics);
// The lines, each followed by CR LF (or LF), in "encoding".
void WriteText(Files& files, const std::filesystem::path& file, const Lines& lines,
               TextEncoding encoding = TextEncoding::kCp1251, LineEnd lineEnd = LineEnd::kCrLf);

// The bytes WriteText writes, for a change saved together with others (Files::WriteTogether).
FileChange TextChange(const std::filesystem::path& file, const Lines& lines,
                      TextEncoding encoding = TextEncoding::kCp1251, LineEnd lineEnd = LineEnd::kCrLf);

struct MacroFileContent {
  MacroSet macros;
  TextEncoding encoding = TextEncoding::kCp1251;  // a new file is written in Windows-1251
  LineEnd lineEnd = LineEnd::kCrLf;               // and with CR LF
};
// A macro file, every line checked as LoadMacroLines checks it: one that is no macro file, or holds a line
// that is no macro line, is an Error naming the file and the line. With "missingIsNew", a file that does
// not exist yet (or no file named) is a new, empty set, for a command that writes the set there.
MacroFileContent ReadMacroFile(Files& files, const std::filesystem::path& file, Diagnostics& diagnostics,
                               bool missingIsNew = false);

}  // namespace tavrelo
