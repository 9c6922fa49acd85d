#pragma once

// The settings the program folder keeps in profile.txt, in three parts that change for different reasons:
// the user's preferences, the window's state and the recent files. A default-constructed record holds the
// start-up values, what every field holds before profile.txt is read; the table of SettingsTable.h says
// what the very first start and a line that does not parse give instead.

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "base/TextEncoding.h"
#include "dictionary/SynonymConfidence.h"
#include "macros/MacroSet.h"
#include "similarity/CheckerShingles.h"
#include "similarity/Shingles.h"

namespace tavrelo {

// The values a number setting takes, the same wherever it comes from: profile.txt brings a value outside
// them to the nearer end, the options page offers no other, the command line refuses one (status 2).
struct IntegerRange {
  int32_t min = 0;
  int32_t max = 0;
  constexpr int32_t Clamp(int32_t value) const { return value < min ? min : value > max ? max : value; }
};
inline constexpr IntegerRange kPercentRange{0, 100};  // the threshold, the least new text
inline constexpr IntegerRange kShingleWordsRange{kMinShingleWords, kMaxShingleWords};
inline constexpr IntegerRange kNestingRange{kMinNesting, kMaxNesting};
inline constexpr IntegerRange kCountRange{0, INT32_MAX};  // copies, the most copies; 0 for "as many as"

// The items of the prefix list and the separator list of the options page, in order.
inline constexpr std::array<char, 4> kPrefixList = {'$', '*', '+', '%'};
inline constexpr std::array<char, 4> kSeparatorList = {'&', '*', '+', '%'};
// The items of "Кодировка статей": the encodings accepted copies are written in.
inline constexpr std::array<TextEncoding, 2> kArticleEncodingList = {TextEncoding::kCp1251,
                                                                     TextEncoding::kUtf8};

// The items of the checker profile's "Служебные слова" and "Формы слов", the default first.
inline constexpr std::array<CheckerStopWords, 2> kCheckerStopWordsList = {CheckerStopWords::kFunctionWords,
                                                                          CheckerStopWords::kClassic};
inline constexpr std::array<CheckerForms, 3> kCheckerFormsList = {
    CheckerForms::kEmulated, CheckerForms::kAsWritten, CheckerForms::kStems};
// What a new program folder asks of a copy's new text: see the row of the setting.
inline constexpr int32_t kFirstStartMinNovelty = 30;

// The main window's first place: its frame's top left corner and the size of its inside, in pixels.
inline constexpr int32_t kFirstWindowLeft = 192;
inline constexpr int32_t kFirstWindowTop = 108;
inline constexpr int32_t kFirstWindowWidth = 994;
inline constexpr int32_t kFirstWindowHeight = 810;

// What the user chooses: on the options page, and in the menu of "Найти Синонимы".
struct Preferences {
  bool SaveHtml = false;
  bool ClearFolder = false;
  // Items of kPrefixList and kSeparatorList; an index outside its list stands for item 0.
  int32_t PrefixIndex = 0;
  int32_t SeparatorIndex = 0;
  bool SaveOne = false;
  bool FirstOnly = false;
  bool OneLine = false;
  bool Lemmatize = true;
  bool Highlight = true;
  int32_t Threshold = 0;
  int32_t MaxCopies = 0;
  // "Копий": the copies to build when a random macro can make copies past the longest variants list
  // differ; 0 builds as many as the longest list.
  int32_t Copies = 0;
  int32_t MaxNesting = 3;
  bool WordWrap = false;
  // The encoding of the articles a run writes, an item of kArticleEncodingList. Windows-1251 unless the
  // user chose otherwise, so that a profile of an earlier version loads exactly as before.
  TextEncoding ArticleEncoding = TextEncoding::kCp1251;
  // Words per shingle of the similarity measure, kMinShingleWords to kMaxShingleWords; change it through
  // SetShingleWords.
  int32_t ShingleWords = kDefaultShingleWords;
  // "Учитывать формы слов" in the menu of "Найти Синонимы": wanted by the user. It takes effect only where
  // the Russian Hunspell dictionary is installed, so the start-up value makes it on wherever it can be.
  bool SynonymWordForms = true;
  // "Заменять служебные слова" in the same menu: the finder replaces the stop words too.
  bool SynonymStopWords = false;
  // "Осторожно", "Обычно" or "Смело" in the same menu: which synonyms the finder puts.
  SynonymConfidence SynonymLevel = SynonymConfidence::kNormal;
  // "Не менее N % нового текста": 0 accepts a copy whatever its new text.
  int32_t MinNovelty = 0;
  // How new text is counted; change it through the setters.
  CheckerProfile Checker = {};
  // "Учитывать прошлые запуски": new text against the history, and the accepted copies added to it.
  bool UseHistory = false;
  // "Отбрасывать копии с ошибками": each copy proofread where its variants meet, and one with a fault
  // not written.
  bool Proofread = false;

  // The characters the indexes choose.
  char Prefix() const;
  char Separator() const;
  // An index outside the list selects item 0.
  void SetPrefixIndex(int32_t index);
  void SetSeparatorIndex(int32_t index);
  void SetArticleEncodingIndex(int32_t index);
  int32_t ArticleEncodingIndex() const;
  // A length outside kMinShingleWords..kMaxShingleWords is brought to the nearest end.
  void SetShingleWords(int32_t words);
  // The same for the checker's shingles, and for a percent outside 0..100.
  void SetCheckerWords(int32_t words);
  void SetMinNovelty(int32_t percent);
  // Items of kCheckerStopWordsList and kCheckerFormsList; an index outside its list selects item 0.
  void SetCheckerStopWordsIndex(int32_t index);
  void SetCheckerFormsIndex(int32_t index);
  int32_t CheckerStopWordsIndex() const;
  int32_t CheckerFormsIndex() const;

  bool operator==(const Preferences&) const = default;
};

// Where the main window stood when it last closed, and the sizes of its panel and grid column.
struct WindowState {
  int32_t PanelWidth = 588;    // the right panel of the editor page
  int32_t NameColWidth = 100;  // the macro grid's first column
  bool Maximized = false;
  // The frame's top left corner, and the size of the inside (without the frame), in pixels; when
  // maximised, the place the window goes back to.
  int32_t Left = kFirstWindowLeft;
  int32_t Top = kFirstWindowTop;
  int32_t Width = kFirstWindowWidth;
  int32_t Height = kFirstWindowHeight;

  bool operator==(const WindowState&) const = default;
};

// "Файл → Последние": the templates and the macro files opened or saved last, the latest first, at most
// kRecentFileCount of each (file names as the file system holds them).
struct RecentFiles {
  std::vector<std::string> Templates;
  std::vector<std::string> MacroFiles;

  bool operator==(const RecentFiles&) const = default;
};

// What profile.txt holds: the template and the macro file the program had open (as the file system holds
// their names, UTF-8; empty for none), and the three parts above.
struct Profile {
  std::string TextPath;
  std::string MacroPath;
  Preferences preferences;
  WindowState window;
  RecentFiles recent;

  bool operator==(const Profile&) const = default;
};

}  // namespace tavrelo
