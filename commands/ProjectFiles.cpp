/*
 * Turns files into decoded lines or macro sets, and lines back into bytes, leaving the disk access
 * to the caller's Files. ReadMacroFile builds on ReadText and WriteText on TextChange, so a file
 * written alone and one saved in a group get the same bytes.
 */
#include "commands/ProjectFiles.h"

#include "macros/MacroFile.h"

namespace tavrelo {

TextFileContent ReadText(Files& files, const std::filesystem::path& file, Diagnostics& diagnostics) {
  return DecodeTextFile(files.Read(file), files.Name(file), diagnostics);
}

void WriteText(Files& files, const std::filesystem::path& file, const Lines& lines, TextEncoding encoding,
               LineEnd lineEnd) {
  files.Write(file, TextChange(file, lines, encoding, lineEnd).bytes);
}

FileChange TextChange(const std::filesystem::path& file, const Lines& lines, TextEncoding encoding,
                      LineEnd lineEnd) {
  return {.path = file, .bytes = EncodeText(JoinLines(lines, lineEnd), encoding), .writeDirectly = {}};
}

MacroFileContent ReadMacroFile(Files& files, const std::filesystem::path& file, Diagnostics& diagnostics,
                               bool missingIsNew) {
  MacroFileContent content;
  // An empty path must be caught before Exists is asked. The content returned still has its
  // default encoding and line end.
  if (missingIsNew && (file.empty() || !files.Exists(file))) return content;
  // What the file loses is told only once it is taken.
  Diagnostics read;
  TextFileContent text = ReadText(files, file, read);
  LoadMacroLines(std::move(text.lines), files.Name(file), content.macros);
  // Kept so that a caller can write the set back the way it was stored.
  content.encoding = text.encoding;
  content.lineEnd = text.lineEnd;
  diagnostics.Append(read);
  return content;
}

}  // namespace tavrelo
