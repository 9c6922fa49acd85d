#include "project/Profile.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "base/Cp1251.h"
#include "base/FileReplace.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

// Fallback values: what a field takes when its line is present but its value does not parse.
constexpr bool kFallbackSaveHtml = false;
constexpr bool kFallbackClearFolder = true;
constexpr bool kFallbackSaveOne = true;
constexpr bool kFallbackFirstOnly = true;
constexpr int32_t kFallbackThreshold = 80;
constexpr int32_t kFallbackPanelWidth = 378;
constexpr bool kFallbackMaximized = false;
constexpr int32_t kFallbackNameColWidth = 50;
constexpr bool kFallbackOneLine = false;
constexpr bool kFallbackLemmatize = true;
constexpr bool kFallbackHighlight = true;
constexpr bool kFallbackWordWrap = true;
constexpr int32_t kFallbackMaxNesting = 3;
constexpr int32_t kFallbackMaxCopies = 0;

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
                                                        Settings& config) {
  const auto file = folder / kProfileFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  // The program writes Windows-1251; one edited into UTF-8 by hand still names its files rightly.
  return ApplyProfileText(DecodeText(ReadFileBytes(file)).text, config);
}

std::vector<ProfileFileLoad> ApplyProfileText(std::string_view text, Settings& config) {
  std::vector<ProfileFileLoad> loads;
  for (const std::string& line : SplitLines(text)) {
    if (line.size() <= 3) continue;
    const std::string_view key = std::string_view(line).substr(0, 3);
    const std::string_view value = std::string_view(line).substr(3);
    const std::optional<int32_t> number = ParseProfileInteger(value);
    auto integer = [&](int32_t& field, int32_t fallback) { field = number.value_or(fallback); };
    auto boolean = [&](bool& field, bool fallback) {
      field = number ? (static_cast<uint32_t>(*number) & 0xFF) != 0 : fallback;
    };
    if (key == "1# " || key == "2# ") {
      const bool text = key == "1# ";
      std::string path = ToUtf8(value);
      (text ? config.TextPath : config.MacroPath) = path;
      if (NamesFileToLoad(path)) {
        loads.push_back({text ? ProfileFileLoad::Kind::kText : ProfileFileLoad::Kind::kMacros, path});
      }
    } else if (key == "3# ") {
      boolean(config.SaveHtml, kFallbackSaveHtml);
    } else if (key == "5# ") {
      boolean(config.ClearFolder, kFallbackClearFolder);
    } else if (key == "6# ") {
      boolean(config.SaveOne, kFallbackSaveOne);
    } else if (key == "7# ") {
      config.SetPrefixIndex(number.value_or(0));
    } else if (key == "8# ") {
      boolean(config.FirstOnly, kFallbackFirstOnly);
    } else if (key == "9# ") {
      integer(config.Threshold, kFallbackThreshold);
    } else if (key == "10#") {
      integer(config.PanelWidth, kFallbackPanelWidth);
    } else if (key == "11#") {
      boolean(config.Maximized, kFallbackMaximized);
    } else if (key == "12#") {
      integer(config.NameColWidth, kFallbackNameColWidth);
    } else if (key == "13#") {
      boolean(config.OneLine, kFallbackOneLine);
    } else if (key == "14#") {
      boolean(config.Lemmatize, kFallbackLemmatize);
    } else if (key == "15#") {
      boolean(config.Highlight, kFallbackHighlight);
    } else if (key == "16#") {
      config.SetSeparatorIndex(number.value_or(0));
    } else if (key == "17#") {
      boolean(config.WordWrap, kFallbackWordWrap);
    } else if (key == "18#") {
      integer(config.MaxNesting, kFallbackMaxNesting);
    } else if (key == "19#") {
      integer(config.MaxCopies, kFallbackMaxCopies);
    } else if (key == "20#") {
      config.SetArticleEncodingIndex(number.value_or(0));
    }
  }
  return loads;
}

void SaveProfile(const std::filesystem::path& folder, const Settings& config) {
  Lines lines;
  auto add = [&lines](std::string_view key, int32_t value) {
    lines.push_back(std::string(key) + std::to_string(value));
  };
  if (!config.TextPath.empty()) lines.push_back("1# " + FromUtf8(config.TextPath));
  if (!config.MacroPath.empty()) lines.push_back("2# " + FromUtf8(config.MacroPath));
  add("3# ", config.SaveHtml);
  add("5# ", config.ClearFolder);
  add("6# ", config.SaveOne);
  add("7# ", config.PrefixIndex);
  add("8# ", config.FirstOnly);
  add("9# ", config.Threshold);
  add("10#", config.PanelWidth);
  add("11#", config.Maximized);
  add("12#", config.NameColWidth);
  add("13#", config.OneLine);
  add("14#", config.Lemmatize);
  add("15#", config.Highlight);
  add("16#", config.SeparatorIndex);
  add("17#", config.WordWrap);
  add("18#", config.MaxNesting);
  add("19#", config.MaxCopies);
  // Only when set: a profile that keeps the Windows-1251 articles stays byte for byte what earlier
  // versions wrote.
  if (config.ArticleEncoding != TextEncoding::kCp1251) add("20#", config.ArticleEncodingIndex());
  WriteTextLines(folder / kProfileFileName, lines);
}

}  // namespace tavrelo
