/*
 * Holds the one table that ties each profile key to a Settings field, and the lookups over it.
 * Integer-like rows reach their field through a get and set pair of function pointers, while path
 * and recent-file rows carry a pointer to the member itself, so code walking the rows has to look
 * at the kind before it picks a way in. The table is constant and lives as long as the program,
 * which lets SettingRows and FindSettingRow hand out views and pointers into it.
 * ApplyFirstStartSettings is such a walk, meant for a record that already holds its start-up
 * values.
 */
#include "base/SettingsTable.h"

#include <type_traits>

namespace tavrelo {
namespace {

// The member pointer is a template argument rather than a parameter, so each field gets a plain
// function of its own whose address fits the pointers in SettingField.
template <auto Member>
int32_t Get(const Settings& settings) {
  return static_cast<int32_t>(settings.*Member);
}

template <auto Member>
void Set(Settings& settings, int32_t value) {
  // decltype of a .* expression on an lvalue is a reference, bool& here, so without
  // remove_reference_t the comparison with bool would never match. In the bool branch any non-zero
  // value means true, so 2 sets the field just as 1 does.
  if constexpr (std::is_same_v<std::remove_reference_t<decltype(settings.*Member)>, bool>) {
    settings.*Member = value != 0;
  } else {
    settings.*Member = value;
  }
}

// For fields that take any value as it comes. A field with a range or a companion field needs a
// row with its own setter instead, as kPrefix and kShingleWords have.
template <auto Member>
constexpr SettingField kField{&Get<Member>, &Set<Member>};

using S = Settings;

// Leaves the get and set pointers null: such a row is a slot in a list of strings, not an integer,
// and must not be used through its field.
constexpr SettingRow Recent(std::string_view key, std::vector<std::string> S::*list, int32_t index) {
  return {.key = key, .kind = SettingKind::kRecentFile, .recent = list, .recentIndex = index};
}
using enum SettingKind;
namespace key = setting_key;

// Row order is the order of writing, and keys must be unique because a lookup stops at the first
// match. The fallback, the first-start value and the start-up value in Settings are independent:
// Threshold is 0 in a fresh record, 50 after a first start and 80 when its line does not parse. A
// row without firstStart keeps the start-up value, so NameColWidth stays 100 although its fallback
// is 50. List rows without a fallback use 0, the first item.
constexpr SettingRow kRows[] = {
    {.key = key::kTextPath, .kind = kPath, .path = &S::TextPath},
    {.key = key::kMacroPath, .kind = kPath, .path = &S::MacroPath},
    {.key = key::kSaveHtml,
     .kind = kBoolean,
     .field = kField<&S::SaveHtml>,
     .fallback = 0,
     .firstStart = 0,
     .onOptionsPage = true},
    {.key = key::kClearFolder,
     .kind = kBoolean,
     .field = kField<&S::ClearFolder>,
     .fallback = 1,
     .firstStart = 1,
     .onOptionsPage = true},
    {.key = key::kSaveOne,
     .kind = kBoolean,
     .field = kField<&S::SaveOne>,
     .fallback = 1,
     .onOptionsPage = true},
    {.key = key::kPrefix,
     .kind = kListIndex,
     .field = {&Get<&S::PrefixIndex>, [](S& s, int32_t index) { s.SetPrefixIndex(index); }},
     .firstStart = 0,
     .onOptionsPage = true},
    {.key = key::kFirstOnly,
     .kind = kBoolean,
     .field = kField<&S::FirstOnly>,
     .fallback = 1,
     .firstStart = 0,
     .onOptionsPage = true},
    {.key = key::kThreshold,
     .kind = kInteger,
     .field = kField<&S::Threshold>,
     .fallback = 80,
     .firstStart = 50,
     .onOptionsPage = true},
    {.key = key::kPanelWidth,
     .kind = kInteger,
     .field = kField<&S::PanelWidth>,
     .fallback = 378,
     .firstStart = 378},
    {.key = key::kMaximized,
     .kind = kBoolean,
     .field = kField<&S::Maximized>,
     .fallback = 0,
     .firstStart = 0},
    {.key = key::kNameColWidth, .kind = kInteger, .field = kField<&S::NameColWidth>, .fallback = 50},
    {.key = key::kOneLine,
     .kind = kBoolean,
     .field = kField<&S::OneLine>,
     .fallback = 0,
     .firstStart = 0,
     .onOptionsPage = true},
    {.key = key::kLemmatize,
     .kind = kBoolean,
     .field = kField<&S::Lemmatize>,
     .fallback = 1,
     .firstStart = 1,
     .onOptionsPage = true},
    {.key = key::kHighlight,
     .kind = kBoolean,
     .field = kField<&S::Highlight>,
     .fallback = 1,
     .onOptionsPage = true},
    {.key = key::kSeparator,
     .kind = kListIndex,
     .field = {&Get<&S::SeparatorIndex>, [](S& s, int32_t index) { s.SetSeparatorIndex(index); }},
     .onOptionsPage = true},
    {.key = key::kWordWrap,
     .kind = kBoolean,
     .field = kField<&S::WordWrap>,
     .fallback = 1,
     .firstStart = 1,
     .onOptionsPage = true},
    {.key = key::kMaxNesting,
     .kind = kInteger,
     .field = kField<&S::MaxNesting>,
     .fallback = 3,
     .firstStart = 3,
     .onOptionsPage = true},
    {.key = key::kMaxCopies,
     .kind = kInteger,
     .field = kField<&S::MaxCopies>,
     .fallback = 0,
     .onOptionsPage = true},
    {.key = key::kArticleEncoding,
     .kind = kListIndex,
     .field = {[](const S& s) { return s.ArticleEncodingIndex(); },
               [](S& s, int32_t index) { s.SetArticleEncodingIndex(index); }},
     .onOptionsPage = true,
     .writtenWhenSet = true},
    {.key = key::kShingleWords,
     .kind = kInteger,
     .field = {&Get<&S::ShingleWords>, [](S& s, int32_t words) { s.SetShingleWords(words); }},
     .fallback = kDefaultShingleWords,
     .onOptionsPage = true,
     .writtenWhenSet = true},
    // Set in the menu of "Найти Синонимы". The first start keeps the start-up values: word forms on (where
    // the dictionary is installed), stop words left alone.
    {.key = key::kSynonymWordForms,
     .kind = kBoolean,
     .field = kField<&S::SynonymWordForms>,
     .fallback = 1,
     .writtenWhenSet = true},
    {.key = key::kSynonymStopWords,
     .kind = kBoolean,
     .field = kField<&S::SynonymStopWords>,
     .fallback = 0,
     .writtenWhenSet = true},
    // The window's place, written only once it differs from the first one.
    {.key = key::kWindowLeft,
     .kind = kInteger,
     .field = kField<&S::WindowLeft>,
     .fallback = kFirstWindowLeft,
     .writtenWhenSet = true},
    {.key = key::kWindowTop,
     .kind = kInteger,
     .field = kField<&S::WindowTop>,
     .fallback = kFirstWindowTop,
     .writtenWhenSet = true},
    {.key = key::kWindowWidth,
     .kind = kInteger,
     .field = kField<&S::WindowWidth>,
     .fallback = kFirstWindowWidth,
     .writtenWhenSet = true},
    {.key = key::kWindowHeight,
     .kind = kInteger,
     .field = kField<&S::WindowHeight>,
     .fallback = kFirstWindowHeight,
     .writtenWhenSet = true},
    {.key = key::kCopies,
     .kind = kInteger,
     .field = kField<&S::Copies>,
     .fallback = 0,
     .onOptionsPage = true,
     .writtenWhenSet = true},
    Recent("30#", &S::RecentTemplates, 0),
    Recent("31#", &S::RecentTemplates, 1),
    Recent("32#", &S::RecentTemplates, 2),
    Recent("33#", &S::RecentTemplates, 3),
    Recent("34#", &S::RecentTemplates, 4),
    Recent("35#", &S::RecentTemplates, 5),
    Recent("36#", &S::RecentTemplates, 6),
    Recent("37#", &S::RecentTemplates, 7),
    Recent("38#", &S::RecentTemplates, 8),
    Recent("39#", &S::RecentTemplates, 9),
    Recent("40#", &S::RecentMacroFiles, 0),
    Recent("41#", &S::RecentMacroFiles, 1),
    Recent("42#", &S::RecentMacroFiles, 2),
    Recent("43#", &S::RecentMacroFiles, 3),
    Recent("44#", &S::RecentMacroFiles, 4),
    Recent("45#", &S::RecentMacroFiles, 5),
    Recent("46#", &S::RecentMacroFiles, 6),
    Recent("47#", &S::RecentMacroFiles, 7),
    Recent("48#", &S::RecentMacroFiles, 8),
    Recent("49#", &S::RecentMacroFiles, 9),
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and callers need no copy.
std::span<const SettingRow> SettingRows() {
  return kRows;
}

// The key must match in full, including the blank that pads one-digit keys: "1# " finds the text
// path, "1#" finds nothing. An unknown key gives nullptr, which the caller has to check for.
const SettingRow* FindSettingRow(std::string_view key) {
  for (const SettingRow& row : kRows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// Changes only what the rows name, so fields whose row has no first-start value keep what the
// caller passed in. The ten rows of a recent list all clear the same vector, which is harmless to
// repeat.
void ApplyFirstStartSettings(Settings& settings) {
  for (const SettingRow& row : kRows) {
    if (row.kind == kPath) {
      (settings.*row.path).clear();
    } else if (row.kind == kRecentFile) {
      (settings.*row.recent).clear();
    } else if (row.firstStart) {
      // The test above asks whether a value is present, not whether it is non-zero, so a
      // first-start value of 0 is applied too. Going through set keeps companion fields right:
      // index 0 for kPrefix also sets Prefix to '$'.
      row.field.set(settings, *row.firstStart);
    }
  }
}

}  // namespace tavrelo
