/*
 * Turns files into lines and lines back into files. Reading goes from raw bytes through decoding
 * to SplitLines, and the encoding and line end found in the bytes travel with the lines so that a
 * caller can hand them back when writing. Writing runs the other way: JoinLines, then encoding,
 * then one call of WriteOutputFile with the finished bytes. One pair of functions holds lines in
 * Windows-1251 and reports lost characters on reading; the other holds UTF-8 and takes no
 * diagnostics.
 */
#include "base/TextFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/Errors.h"
#include "base/FileReplace.h"

namespace tavrelo {

Lines SplitLines(std::string_view text) {
  Lines lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // CR LF is stepped over as one break, otherwise its LF would add an empty line: "a\r\n\nb"
      // gives "a", "" and "b".
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const Lines& lines, LineEnd lineEnd) {
  const std::string_view end = lineEnd == LineEnd::kLf ? "\n" : "\r\n";
  size_t size = 0;
  // The last line gets its line end too, so "a" and "b" with CR LF take 2 * (1 + 2) = 6 bytes.
  for (const auto& line : lines) size += line.size() + end.size();
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += end;
  }
  return text;
}

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  auto fail = [&](const std::string& cause) {
    throw IoError("Не удалось открыть файл «" + DisplayName(path) + "»: " + cause);
  };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A missing file passes this check and the next one, and fails at the open below, which supplies
  // the cause.
  if (std::filesystem::is_directory(status)) fail(ErrorCause(EISDIR));
  // Reading a pipe could wait for ever, reading a device such as /dev/zero would never end.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    fail("это не обычный файл");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(ErrorCause(errno));
  // Read in large blocks: a character at a time costs more than the disk for files of many megabytes.
  std::string bytes;
  const auto size = std::filesystem::file_size(path, ec);
  // The size only saves reallocations; the loop below reads to the end whatever it says.
  if (!ec) bytes.reserve(size);
  std::vector<char> block(1 << 16);
  // The last, short block makes read() fail but still leaves its bytes in gcount(): 70,000 bytes
  // come as 65,536 and then 4,464.
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    bytes.append(block.data(), static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) throw IoError("Не удалось прочитать файл «" + DisplayName(path) + "»");
  return bytes;
}

TextFileContent ReadTextFile(const std::filesystem::path& path, Diagnostics& diagnostics) {
  return DecodeTextFile(ReadFileBytes(path), path, diagnostics);
}

TextFileContent DecodeTextFile(std::string_view bytes, const std::filesystem::path& name,
                               Diagnostics& diagnostics) {
  const DecodedText decoded = DecodeText(bytes);
  ReportLostCharacters(name, decoded, diagnostics);
  // The line end is taken from the raw bytes, since SplitLines drops the breaks.
  return {SplitLines(decoded.text), decoded.encoding, DetectLineEnd(bytes)};
}

Utf8TextFile ReadUtf8TextFile(const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(path);
  const Utf8Text decoded = DecodeTextKeepingAll(bytes);
  return {SplitLines(decoded.text), decoded.encoding, DetectLineEnd(bytes)};
}

void ReportLostCharacters(const std::filesystem::path& name, const DecodedText& decoded,
                          Diagnostics& diagnostics) {
  const std::string loss = LossMessage(decoded);
  if (!loss.empty())
    diagnostics.ReportOnce(
        {.severity = Severity::kWarning, .message = "Файл «" + DisplayName(name) + "»: " + loss});
}

void WriteTextFile(const std::filesystem::path& path, const Lines& lines, TextEncoding encoding,
                   LineEnd lineEnd) {
  WriteOutputFile(path, EncodeText(JoinLines(lines, lineEnd), encoding));
}

void WriteUtf8TextFile(const std::filesystem::path& path, const Lines& utf8Lines, TextEncoding encoding,
                       LineEnd lineEnd) {
  WriteOutputFile(path, EncodeUtf8Text(JoinLines(utf8Lines, lineEnd), encoding));
}

}  // namespace tavrelo
