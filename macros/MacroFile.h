#pragma once

// Macro files (usually ".tag"): one macro line per text line, nothing else.

#include <filesystem>
#include <string>

#include "base/Diagnostics.h"
#include "base/Errors.h"
#include "base/TextFile.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// The usual name of a macro file: the extension ".tag", in any case. Nothing in a file depends on it; it
// tells which of the two a file given to the program is.
bool IsMacroFileName(const std::filesystem::path& file);

// A macro file holds a line that is no macro line: the file's name and the line's number (from 1) are in the
// message.
class BadMacroLineError : public Error {
 public:
  BadMacroLineError(const std::filesystem::path& file, size_t line, const std::string& why);
  size_t line() const { return line_; }

 private:
  size_t line_;
};

// Replaces the whole set by the lines of a macro file ("name" for messages). Empty lines are left out. The
// file is refused as a whole, the set staying as it was, so that a wrong choice in a dialog loses no work:
// with WrongMacroFileError when its first macro line has no name (a text, most likely), with
// BadMacroLineError for any later line without a name or with an order field that is not an integer.
void LoadMacroLines(Lines lines, const std::filesystem::path& name, MacroSet& macros);

// Writes every line (CR LF, or LF, after each, the last one included) in "encoding", replacing the file
// safely. A new macro file is Windows-1251 with CR LF; one that was loaded is written back in the encoding
// and with the line ends it was read with.
void SaveMacroFile(const std::filesystem::path& file, const MacroSet& macros,
                   TextEncoding encoding = TextEncoding::kCp1251, LineEnd lineEnd = LineEnd::kCrLf);

}  // namespace tavrelo
