#pragma once

// Every stored setting once: its profile.txt key, the field it fills, how its value is read, the value a
// line that does not parse gives, and the value of the very first start. Reading and writing profile.txt,
// the first start and the options page all go through this table, so that a new setting is one row here,
// its field in Settings, its control on the options page and its command-line flag.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Settings.h"

namespace tavrelo {

enum class SettingKind {
  kPath,        // a file name, written verbatim
  kBoolean,     // 0 or 1; reading takes the lowest byte of the integer
  kInteger,     // a 32-bit integer
  kListIndex,   // an item of a list; an index outside the list selects item 0
  kRecentFile,  // an entry of a list of recent files, written verbatim, only when the list holds it
};

// How a row reads and writes its field, as an integer.
struct SettingField {
  int32_t (*get)(const Settings&) = nullptr;
  void (*set)(Settings&, int32_t) = nullptr;
};

struct SettingRow {
  // Three characters at the start of a line: a digit, "#" and a blank, or two digits and "#".
  std::string_view key;
  SettingKind kind;
  // kPath rows name their field here; the other rows read and write theirs through "field".
  std::string Settings::*path = nullptr;
  SettingField field{};
  // What a line with this key but a value that does not parse gives (not for paths).
  int32_t fallback = 0;
  // What the very first start, without profile.txt, sets; nullopt keeps the start-up value.
  std::optional<int32_t> firstStart{};
  // Edited on the options page, and so copied by its "Применить".
  bool onOptionsPage = false;
  // Written only when it differs from the start-up value: a key added after the first profiles, so that
  // a profile that does not use it stays byte for byte what earlier versions wrote. Paths are written
  // only when not empty.
  bool writtenWhenSet = false;
  // kRecentFile rows: the list and the entry of it the row stores.
  std::vector<std::string> Settings::*recent = nullptr;
  int32_t recentIndex = 0;
};

// The rows in the order profile.txt is written.
std::span<const SettingRow> SettingRows();
// The row of a key, or nullptr.
const SettingRow* FindSettingRow(std::string_view key);

// The settings of the very first start, when there is no profile.txt: every row's first-start value, and
// no files (the example project is opened afterwards and sets the two paths).
void ApplyFirstStartSettings(Settings& settings);

// The keys the program's code names a row by.
namespace setting_key {
inline constexpr std::string_view kTextPath = "1# ";
inline constexpr std::string_view kMacroPath = "2# ";
inline constexpr std::string_view kSaveHtml = "3# ";
inline constexpr std::string_view kClearFolder = "5# ";
inline constexpr std::string_view kSaveOne = "6# ";
inline constexpr std::string_view kPrefix = "7# ";
inline constexpr std::string_view kFirstOnly = "8# ";
inline constexpr std::string_view kThreshold = "9# ";
inline constexpr std::string_view kPanelWidth = "10#";
inline constexpr std::string_view kMaximized = "11#";
inline constexpr std::string_view kNameColWidth = "12#";
inline constexpr std::string_view kOneLine = "13#";
inline constexpr std::string_view kLemmatize = "14#";
inline constexpr std::string_view kHighlight = "15#";
inline constexpr std::string_view kSeparator = "16#";
inline constexpr std::string_view kWordWrap = "17#";
inline constexpr std::string_view kMaxNesting = "18#";
inline constexpr std::string_view kMaxCopies = "19#";
inline constexpr std::string_view kArticleEncoding = "20#";
inline constexpr std::string_view kShingleWords = "21#";
inline constexpr std::string_view kSynonymWordForms = "22#";
inline constexpr std::string_view kSynonymStopWords = "23#";
inline constexpr std::string_view kWindowLeft = "24#";
inline constexpr std::string_view kWindowTop = "25#";
inline constexpr std::string_view kWindowWidth = "26#";
inline constexpr std::string_view kWindowHeight = "27#";
inline constexpr std::string_view kCopies = "28#";
// The recent templates are 30# to 39#, the recent macro files 40# to 49#, the latest first (rows of their
// own in SettingsTable.cpp).
}  // namespace setting_key

}  // namespace tavrelo
