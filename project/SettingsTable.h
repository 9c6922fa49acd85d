#pragma once

// Every stored setting once: its profile.txt key, the field it fills, how its value is read, and, where
// they are not its start-up value (the field's own), the value a line that does not parse gives and the
// value of the very first start. Reading and writing profile.txt, the first start and the options page all
// go through this table, so that a new setting is one row here, its field in Settings.h, its control on the
// options page and its command-line flag.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project/Settings.h"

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
  int32_t (*get)(const Profile&) = nullptr;
  void (*set)(Profile&, int32_t) = nullptr;
};

struct SettingRow {
  // Three characters at the start of a line: a digit, "#" and a blank, or two digits and "#" (see
  // SettingKey).
  std::string key;
  SettingKind kind;
  // kPath rows name their field here; the other rows read and write theirs through "field".
  std::string Profile::*path = nullptr;
  SettingField field{};
  // kInteger rows: the values the setting takes; one outside them is brought to the nearer end.
  std::optional<IntegerRange> range{};
  // What a line with this key but a value that does not parse gives, when not the start-up value (not for
  // paths).
  std::optional<int32_t> fallback{};
  // What the very first start, without profile.txt, sets, when not the start-up value.
  std::optional<int32_t> firstStart{};
  // Edited on the options page, and so copied by its "Применить".
  bool onOptionsPage = false;
  // Written only when it differs from the start-up value: a key added after the first profiles, so that
  // a profile that does not use it stays byte for byte what earlier versions wrote. Paths are written
  // only when not empty.
  bool writtenWhenSet = false;
  // kRecentFile rows: the list and the entry of it the row stores.
  std::vector<std::string> RecentFiles::*recent = nullptr;
  int32_t recentIndex = 0;
};

// The key of setting number n: "9# " for 9, "10#" for 10.
std::string SettingKey(int number);

// The rows in the order profile.txt is written.
std::span<const SettingRow> SettingRows();
// The row of a key, or nullptr.
const SettingRow* FindSettingRow(std::string_view key);

// The settings of the very first start, when there is no profile.txt: every row's first-start value, and
// no files (the example project is opened afterwards and sets the two paths).
void ApplyFirstStartSettings(Profile& profile);

// The numbers of the settings the program's code names a row by (see SettingKey).
namespace setting_key {
inline constexpr int kTextPath = 1;
inline constexpr int kMacroPath = 2;
inline constexpr int kSaveHtml = 3;
inline constexpr int kClearFolder = 5;
inline constexpr int kSaveOne = 6;
inline constexpr int kPrefix = 7;
inline constexpr int kFirstOnly = 8;
inline constexpr int kThreshold = 9;
inline constexpr int kPanelWidth = 10;
inline constexpr int kMaximized = 11;
inline constexpr int kNameColWidth = 12;
inline constexpr int kOneLine = 13;
inline constexpr int kLemmatize = 14;
inline constexpr int kHighlight = 15;
inline constexpr int kSeparator = 16;
inline constexpr int kWordWrap = 17;
inline constexpr int kMaxNesting = 18;
inline constexpr int kMaxCopies = 19;
inline constexpr int kArticleEncoding = 20;
inline constexpr int kShingleWords = 21;
inline constexpr int kSynonymWordForms = 22;
inline constexpr int kSynonymStopWords = 23;
inline constexpr int kWindowLeft = 24;
inline constexpr int kWindowTop = 25;
inline constexpr int kWindowWidth = 26;
inline constexpr int kWindowHeight = 27;
inline constexpr int kCopies = 28;
inline constexpr int kMinNovelty = 29;
// The recent templates, the latest first, and the recent macro files.
inline constexpr int kRecentTemplates = 30;
inline constexpr int kRecentMacroFiles = 40;
// How new text is counted, and whether against the history.
inline constexpr int kCheckerWords = 50;
inline constexpr int kCheckerStopWords = 51;
inline constexpr int kCheckerForms = 52;
inline constexpr int kUseHistory = 53;
inline constexpr int kSynonymConfidence = 54;
inline constexpr int kProofread = 55;
}  // namespace setting_key

}  // namespace tavrelo
