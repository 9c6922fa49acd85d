#pragma once

// Plain Windows-1251 text files: read as lines split at CR LF, lone CR or lone LF (a break at the very end
// adds no empty line), written with CR LF after every line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

using Lines = std::vector<std::string>;

Lines SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinLines(const Lines& lines);

// True for an existing regular file; false for a missing one, a folder, a device or a pipe (reading a
// device such as /dev/zero would never end), and for an empty name. Never throws.
bool IsRegularFile(const std::filesystem::path& path);

// A file name for messages: UTF-8, as the file system holds it.
std::string DisplayName(const std::filesystem::path& path);

// Throws IoError naming the file when it cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& path);
Lines ReadTextLines(const std::filesystem::path& path);

// Replaces the file safely (see ReplaceFile).
void WriteTextLines(const std::filesystem::path& path, const Lines& lines);

}  // namespace tavrelo
