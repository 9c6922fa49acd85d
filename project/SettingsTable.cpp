/*
 * Ties each stored setting's key to the code that reads and writes its field in a Profile. Get and
 * Set turn a pair of member pointers into plain functions, MakeRows lists the rows with them, and
 * SettingRows builds that list on first use and hands out the same one afterwards. FindSettingRow
 * and ApplyFirstStartSettings both walk it. Values travel as int32_t whatever the field's own
 * type, except paths and recent files, which rows reach through member pointers.
 */
#include "project/SettingsTable.h"

#include <type_traits>

namespace tavrelo {
namespace {

// The field "Member" of the part "Part" of the profile.
template <auto Part, auto Member>
int32_t Get(const Profile& profile) {
  // The cast gives each field one integer form: a bool reads as 0 or 1. Member must name a data
  // member; a value behind an accessor function needs a lambda in its row instead.
  return static_cast<int32_t>((profile.*Part).*Member);
}

template <auto Part, auto Member>
void Set(Profile& profile, int32_t value) {
  auto& field = (profile.*Part).*Member;
  // "field" is declared auto&, so decltype(field) is bool& for a flag; without remove_reference_t
  // the comparison with bool would fail and flags would take the other branch.
  if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, bool>) {
    // 1, 2 and 256 all give true; cutting the integer to its lowest byte is left to the caller.
    field = value != 0;
  } else {
    field = value;
  }
}

// The members are fixed at compile time as template arguments, so what the row stores are bare
// function pointers that need no captured state.
template <auto Member>
constexpr SettingField kPreference{&Get<&Profile::preferences, Member>, &Set<&Profile::preferences, Member>};
template <auto Member>
constexpr SettingField kWindow{&Get<&Profile::window, Member>, &Set<&Profile::window, Member>};

using P = Preferences;
using W = WindowState;
using enum SettingKind;
namespace key = setting_key;

// Designated initialisers must keep the order in which SettingRow declares its members; one left
// out takes its default there. kSaveOne has a fallback of 1 but no firstStart: a line that does
// not parse gives 1, while the first start leaves the field alone.
std::vector<SettingRow> MakeRows() {
  // Moving a row changes the order of the written file. Rows here whose setter is a lambda pass
  // the number to a Set method of Preferences instead of storing it themselves; such a lambda can
  // capture nothing, since SettingField holds plain function pointers.
  std::vector<SettingRow> rows = {
      {.key = SettingKey(key::kTextPath), .kind = kPath, .path = &Profile::TextPath},
      {.key = SettingKey(key::kMacroPath), .kind = kPath, .path = &Profile::MacroPath},
      {.key = SettingKey(key::kSaveHtml),
       .kind = kBoolean,
       .field = kPreference<&P::SaveHtml>,
       .onOptionsPage = true},
      {.key = SettingKey(key::kClearFolder),
       .kind = kBoolean,
       .field = kPreference<&P::ClearFolder>,
       .fallback = 1,
       .firstStart = 1,
       .onOptionsPage = true},
      {.key = SettingKey(key::kSaveOne),
       .kind = kBoolean,
       .field = kPreference<&P::SaveOne>,
       .fallback = 1,
       .onOptionsPage = true},
      {.key = SettingKey(key::kPrefix),
       .kind = kListIndex,
       .field = {&Get<&Profile::preferences, &P::PrefixIndex>,
                 [](Profile& p, int32_t index) { p.preferences.SetPrefixIndex(index); }},
       .onOptionsPage = true},
      {.key = SettingKey(key::kFirstOnly),
       .kind = kBoolean,
       .field = kPreference<&P::FirstOnly>,
       .fallback = 1,
       .onOptionsPage = true},
      // The classic profile's three values: 0 before profile.txt is read, 50 at the very first start, 80
      // for a line that does not parse (what the options page showed at design time).
      {.key = SettingKey(key::kThreshold),
       .kind = kInteger,
       .field = kPreference<&P::Threshold>,
       .range = kPercentRange,
       .fallback = 80,
       .firstStart = 50,
       .onOptionsPage = true},
      {.key = SettingKey(key::kPanelWidth),
       .kind = kInteger,
       .field = kWindow<&W::PanelWidth>,
       .fallback = 378,
       .firstStart = 378},
      {.key = SettingKey(key::kMaximized), .kind = kBoolean, .field = kWindow<&W::Maximized>},
      {.key = SettingKey(key::kNameColWidth),
       .kind = kInteger,
       .field = kWindow<&W::NameColWidth>,
       .fallback = 50},
      {.key = SettingKey(key::kOneLine),
       .kind = kBoolean,
       .field = kPreference<&P::OneLine>,
       .onOptionsPage = true},
      {.key = SettingKey(key::kLemmatize),
       .kind = kBoolean,
       .field = kPreference<&P::Lemmatize>,
       .onOptionsPage = true},
      {.key = SettingKey(key::kHighlight),
       .kind = kBoolean,
       .field = kPreference<&P::Highlight>,
       .onOptionsPage = true},
      {.key = SettingKey(key::kSeparator),
       .kind = kListIndex,
       .field = {&Get<&Profile::preferences, &P::SeparatorIndex>,
                 [](Profile& p, int32_t index) { p.preferences.SetSeparatorIndex(index); }},
       .onOptionsPage = true},
      {.key = SettingKey(key::kWordWrap),
       .kind = kBoolean,
       .field = kPreference<&P::WordWrap>,
       .fallback = 1,
       .firstStart = 1,
       .onOptionsPage = true},
      {.key = SettingKey(key::kMaxNesting),
       .kind = kInteger,
       .field = kPreference<&P::MaxNesting>,
       .range = kNestingRange,
       .onOptionsPage = true},
      {.key = SettingKey(key::kMaxCopies),
       .kind = kInteger,
       .field = kPreference<&P::MaxCopies>,
       .range = kCountRange,
       .onOptionsPage = true},
      {.key = SettingKey(key::kArticleEncoding),
       .kind = kListIndex,
       .field = {[](const Profile& p) { return p.preferences.ArticleEncodingIndex(); },
                 [](Profile& p, int32_t index) { p.preferences.SetArticleEncodingIndex(index); }},
       .onOptionsPage = true,
       .writtenWhenSet = true},
      {.key = SettingKey(key::kShingleWords),
       .kind = kInteger,
       .field = {&Get<&Profile::preferences, &P::ShingleWords>,
                 [](Profile& p, int32_t words) { p.preferences.SetShingleWords(words); }},
       .onOptionsPage = true,
       .writtenWhenSet = true},
      // Set in the menu of "Найти Синонимы". The first start keeps the start-up values: word forms on (where
      // the dictionary is installed), stop words left alone.
      {.key = SettingKey(key::kSynonymWordForms),
       .kind = kBoolean,
       .field = kPreference<&P::SynonymWordForms>,
       .writtenWhenSet = true},
      {.key = SettingKey(key::kSynonymStopWords),
       .kind = kBoolean,
       .field = kPreference<&P::SynonymStopWords>,
       .writtenWhenSet = true},
      // The window's place, written only once it differs from the first one.
      {.key = SettingKey(key::kWindowLeft),
       .kind = kInteger,
       .field = kWindow<&W::Left>,
       .writtenWhenSet = true},
      {.key = SettingKey(key::kWindowTop),
       .kind = kInteger,
       .field = kWindow<&W::Top>,
       .writtenWhenSet = true},
      {.key = SettingKey(key::kWindowWidth),
       .kind = kInteger,
       .field = kWindow<&W::Width>,
       .writtenWhenSet = true},
      {.key = SettingKey(key::kWindowHeight),
       .kind = kInteger,
       .field = kWindow<&W::Height>,
       .writtenWhenSet = true},
      {.key = SettingKey(key::kCopies),
       .kind = kInteger,
       .field = kPreference<&P::Copies>,
       .range = kCountRange,
       .onOptionsPage = true,
       .writtenWhenSet = true},
      // A profile of an earlier version asks nothing of new text; a new program folder asks what a
      // checker's "30 % unique" means, by the default profile (kFirstStartMinNovelty).
      {.key = SettingKey(key::kMinNovelty),
       .kind = kInteger,
       .field = {&Get<&Profile::preferences, &P::MinNovelty>,
                 [](Profile& p, int32_t percent) { p.preferences.SetMinNovelty(percent); }},
       .firstStart = kFirstStartMinNovelty,
       .onOptionsPage = true,
       .writtenWhenSet = true},
  };
  for (const auto& [first, list] : {std::pair{key::kRecentTemplates, &RecentFiles::Templates},
                                    std::pair{key::kRecentMacroFiles, &RecentFiles::MacroFiles}}) {
    // Ten entries fill the gap between the two bases: templates take 30 to 39, macro files 40 to
    // 49. An eleventh template would share key "40#" with the first macro file, and FindSettingRow
    // would return only the template's row.
    for (int32_t i = 0; i < 10; ++i) {
      rows.push_back({.key = SettingKey(first + i), .kind = kRecentFile, .recent = list, .recentIndex = i});
    }
  }
  // After the recent files, in the numbers left free for them: the checker profile and the history.
  rows.push_back({.key = SettingKey(key::kCheckerWords),
                  .kind = kInteger,
                  .field = {[](const Profile& p) { return p.preferences.Checker.words; },
                            [](Profile& p, int32_t words) { p.preferences.SetCheckerWords(words); }},
                  .onOptionsPage = true,
                  .writtenWhenSet = true});
  // This setting and the next are read through accessor functions, which Get cannot take as a data
  // member, so both directions are lambdas over a list index.
  rows.push_back({.key = SettingKey(key::kCheckerStopWords),
                  .kind = kListIndex,
                  .field = {[](const Profile& p) { return p.preferences.CheckerStopWordsIndex(); },
                            [](Profile& p, int32_t index) { p.preferences.SetCheckerStopWordsIndex(index); }},
                  .onOptionsPage = true,
                  .writtenWhenSet = true});
  rows.push_back({.key = SettingKey(key::kCheckerForms),
                  .kind = kListIndex,
                  .field = {[](const Profile& p) { return p.preferences.CheckerFormsIndex(); },
                            [](Profile& p, int32_t index) { p.preferences.SetCheckerFormsIndex(index); }},
                  .onOptionsPage = true,
                  .writtenWhenSet = true});
  // Kept from the first start on; a profile of an earlier version starts without it.
  rows.push_back({.key = SettingKey(key::kUseHistory),
                  .kind = kBoolean,
                  .field = kPreference<&P::UseHistory>,
                  .firstStart = 1,
                  .onOptionsPage = true,
                  .writtenWhenSet = true});
  // Set in the menu of "Найти Синонимы"; a number outside the levels is the usual one.
  rows.push_back({.key = SettingKey(key::kSynonymConfidence),
                  .kind = kInteger,
                  .field = {[](const Profile& p) { return static_cast<int32_t>(p.preferences.SynonymLevel); },
                            [](Profile& p, int32_t level) {
                              // The test limits the cast to 0, 1 and 2. A number outside is
                              // replaced, not clamped: 3 gives kNormal. A range on this row would
                              // turn 3 into 2 before the test saw it.
                              p.preferences.SynonymLevel = level >= 0 && level <= 2
                                                               ? static_cast<SynonymConfidence>(level)
                                                               : SynonymConfidence::kNormal;
                            }},
                  .writtenWhenSet = true});
  // A profile of an earlier version proofreads nothing, as it did.
  rows.push_back({.key = SettingKey(key::kProofread),
                  .kind = kBoolean,
                  .field = kPreference<&P::Proofread>,
                  .onOptionsPage = true,
                  .writtenWhenSet = true});
  return rows;
}

}  // namespace

// The width of three characters holds for 0 to 99; 100 would give the four characters "100#".
std::string SettingKey(int number) {
  const std::string digits = std::to_string(number);
  return digits.size() == 1 ? digits + "# " : digits + "#";
}

std::span<const SettingRow> SettingRows() {
  // Built once, on the first call, even if several threads make it together. Nothing changes the
  // vector afterwards, so the spans and row pointers handed out stay valid until static objects
  // are destroyed at exit.
  static const std::vector<SettingRow> rows = MakeRows();
  return rows;
}

const SettingRow* FindSettingRow(std::string_view key) {
  for (const SettingRow& row : SettingRows()) {
    // The whole key has to match, blank included: "9#" without its blank finds nothing. Keys must
    // be unique, as the first match wins and a later row with the same key would never be reached.
    if (row.key == key) return &row;
  }
  return nullptr;
}

// Rows without a first-start value leave what the profile already holds, so it should come in with
// its start-up values. The kind is tested first because kPath and kRecentFile rows have null field
// functions. Clearing a recent list again for each of its ten rows changes nothing more.
void ApplyFirstStartSettings(Profile& profile) {
  for (const SettingRow& row : SettingRows()) {
    if (row.kind == kPath) {
      (profile.*row.path).clear();
    } else if (row.kind == kRecentFile) {
      (profile.recent.*row.recent).clear();
    } else if (row.firstStart) {
      // The condition tests presence, not value, so a first-start value of 0 would be set too. The
      // row's range is not applied here; the number must already lie inside it.
      row.field.set(profile, *row.firstStart);
    }
  }
}

}  // namespace tavrelo
