#pragma once

// profile.txt: the settings kept between runs, one per line as a three-character key ("9# ", "10#")
// followed by the value. Written in Windows-1251 with CR LF; read in Windows-1251 or UTF-8.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProgramFolder.h"
#include "project/Settings.h"

namespace tavrelo {

// A file that a profile line names and that the program must now load, in file order: a file named on
// several lines is loaded once per line.
struct ProfileFileLoad {
  enum class Kind { kText, kMacros };
  Kind kind;
  std::string path;  // UTF-8, as the file system holds it
  bool operator==(const ProfileFileLoad&) const = default;
};

// Reads profile.txt of "folder" into "profile", line by line; the last line of a key wins and a value that
// does not parse gives that field's fallback. Returns nullopt, changing nothing, when the file does not
// exist; throws IoError when it exists but cannot be read.
std::optional<std::vector<ProfileFileLoad>> LoadProfile(const std::filesystem::path& folder,
                                                        Profile& profile);

// Applies the lines of a profile's text to "profile" as LoadProfile does, and returns the files to load.
std::vector<ProfileFileLoad> ApplyProfileText(std::string_view text, Profile& profile);

// The preferences of profile.txt of "folder", or the start-up ones when there is no profile.txt (the first
// start is the window's to make). Throws IoError as LoadProfile does.
Preferences ProfilePreferences(const std::filesystem::path& folder);

// Writes every stored field of "profile" to profile.txt of "folder", replacing the file safely.
void SaveProfile(const std::filesystem::path& folder, const Profile& profile);

// A profile integer: leading blanks, an optional sign, then decimal digits, or hexadecimal digits after
// "$" or "0x"; nothing after them. Hexadecimal takes the full 32 bits ("$FFFFFFFF" is -1).
std::optional<int32_t> ParseProfileInteger(std::string_view text);

}  // namespace tavrelo
