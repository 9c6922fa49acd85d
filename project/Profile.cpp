#include "project/Profile.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "base/Cp1251.h"
#include "base/FileReplace.h"
#include "base/TextFile.h"
#include "project/SettingsTable.h"

namespace tavrelo {
namespace {

// A profile names a file to load with a path of two characters or more that is a regular file: a pipe or a
// device named there would hold start-up for ever or fill the memory.
bool NamesFileToLoad(const std::string& path) {
  return path.size() > 1 && IsRegularFile(path);
}

}  // namespace

std::optional<int32_t> ParseProfileInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    i += 1;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  std::string_view digits = text.substr(i);
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (base == 16) {
    if (magnitude > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    auto value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
  }
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}

std::optional<std::vector<ProfileFileLoad>> LoadProfile(const std::filesystem::path& folder,
                                                        Profile& profile) {
  const auto file = folder / kProfileFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  // The program writes Windows-1251; one edited into UTF-8 by hand still names its files rightly.
  return ApplyProfileText(DecodeText(ReadFileBytes(file)).text, profile);
}

namespace {

// A number of a setting with a range: one outside it, written by hand, is brought to the nearer end, also
// one of more digits than 32 bits hold.
std::optional<int32_t> ParseRangedInteger(std::string_view text, const IntegerRange& range) {
  if (const std::optional<int32_t> number = ParseProfileInteger(text)) return range.Clamp(*number);
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view digits = text.substr(start);
  const bool negative = digits.front() == '-';
  if (negative || digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return negative ? range.min : range.max;
}

}  // namespace

std::vector<ProfileFileLoad> ApplyProfileText(std::string_view text, Profile& profile) {
  const Profile startUp;
  std::vector<ProfileFileLoad> loads;
  for (const std::string& line : SplitLines(text)) {
    if (line.size() <= 3) continue;
    const SettingRow* row = FindSettingRow(std::string_view(line).substr(0, 3));
    if (row == nullptr) continue;
    const std::string_view value = std::string_view(line).substr(3);
    if (row->kind == SettingKind::kPath) {
      std::string path = ToUtf8(value);
      profile.*row->path = path;
      if (NamesFileToLoad(path)) {
        const bool text = row->path == &Profile::TextPath;
        loads.push_back({text ? ProfileFileLoad::Kind::kText : ProfileFileLoad::Kind::kMacros, path});
      }
      continue;
    }
    if (row->kind == SettingKind::kRecentFile) {
      std::vector<std::string>& list = profile.recent.*row->recent;
      if (list.size() <= static_cast<size_t>(row->recentIndex)) list.resize(row->recentIndex + 1);
      list[row->recentIndex] = ToUtf8(value);
      continue;
    }
    const std::optional<int32_t> number =
        row->range ? ParseRangedInteger(value, *row->range) : ParseProfileInteger(value);
    // A boolean takes the lowest byte of its integer; a list index outside the list selects item 0.
    if (row->kind == SettingKind::kBoolean && number) {
      row->field.set(profile, (static_cast<uint32_t>(*number) & 0xFF) != 0);
    } else {
      row->field.set(profile, number ? *number : row->fallback.value_or(row->field.get(startUp)));
    }
  }
  // A list with a key missing in between closes up.
  for (std::vector<std::string>* list : {&profile.recent.Templates, &profile.recent.MacroFiles}) {
    std::erase(*list, std::string());
  }
  return loads;
}

Preferences ProfilePreferences(const std::filesystem::path& folder) {
  Profile profile;
  LoadProfile(folder, profile);
  return profile.preferences;
}

void SaveProfile(const std::filesystem::path& folder, const Profile& profile) {
  const Profile startUp;
  Lines lines;
  for (const SettingRow& row : SettingRows()) {
    if (row.kind == SettingKind::kPath) {
      const std::string& path = profile.*row.path;
      if (!path.empty()) lines.push_back(std::string(row.key) + FromUtf8(path));
      continue;
    }
    if (row.kind == SettingKind::kRecentFile) {
      const std::vector<std::string>& list = profile.recent.*row.recent;
      if (static_cast<size_t>(row.recentIndex) < list.size()) {
        lines.push_back(std::string(row.key) + FromUtf8(list[row.recentIndex]));
      }
      continue;
    }
    const int32_t value = row.field.get(profile);
    if (row.writtenWhenSet && value == row.field.get(startUp)) continue;
    lines.push_back(std::string(row.key) + std::to_string(value));
  }
  WriteTextLines(folder / kProfileFileName, lines);
}

}  // namespace tavrelo
