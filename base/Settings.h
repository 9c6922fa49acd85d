#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/TextEncoding.h"

namespace tavrelo {

// The items of the prefix list and the separator list of the options page, in order.
inline constexpr std::array<char, 4> kPrefixList = {'$', '*', '+', '%'};
inline constexpr std::array<char, 4> kSeparatorList = {'&', '*', '+', '%'};
// The items of "Кодировка статей": the encodings accepted copies are written in.
inline constexpr std::array<TextEncoding, 2> kArticleEncodingList = {TextEncoding::kCp1251,
                                                                     TextEncoding::kUtf8};
// The words of one shingle: 10 as ever, down to 3 to measure as checkers with short shingles do.
inline constexpr int32_t kDefaultShingleWords = 10;
inline constexpr int32_t kMinShingleWords = 3;
inline constexpr int32_t kMaxShingleWords = 10;

// The main window's first place: its frame's top left corner and the size of its inside, in pixels.
inline constexpr int32_t kFirstWindowLeft = 192;
inline constexpr int32_t kFirstWindowTop = 108;
inline constexpr int32_t kFirstWindowWidth = 994;
inline constexpr int32_t kFirstWindowHeight = 810;

// The working settings. A default-constructed record holds the start-up values: what every field holds
// before profile.txt is read. Prefix always equals kPrefixList[PrefixIndex] and Separator
// kSeparatorList[SeparatorIndex]; change them through SetPrefixIndex and SetSeparatorIndex.
// TextPath and MacroPath are file names as the file system holds them (UTF-8), not Windows-1251 text.
struct Settings {
  std::string TextPath;
  std::string MacroPath;
  bool SaveHtml = false;
  bool ClearFolder = false;
  int32_t PrefixIndex = 0;
  int32_t SeparatorIndex = 0;
  char Prefix = '$';
  char Separator = '&';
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
  int32_t PanelWidth = 588;
  int32_t NameColWidth = 100;
  int32_t CurrentEntry = -1;
  bool Maximized = false;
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
  // Where the main window stood when it last closed: its frame's top left corner, and the size of its
  // inside (without the frame), in pixels; when maximised, the place it goes back to.
  int32_t WindowLeft = kFirstWindowLeft;
  int32_t WindowTop = kFirstWindowTop;
  int32_t WindowWidth = kFirstWindowWidth;
  int32_t WindowHeight = kFirstWindowHeight;
  // "Файл → Последние": the templates and the macro files opened or saved last, the latest first, at most
  // kRecentFileCount of each (file names as the file system holds them, like TextPath).
  std::vector<std::string> RecentTemplates;
  std::vector<std::string> RecentMacroFiles;

  // An index outside the list selects item 0.
  void SetPrefixIndex(int32_t index);
  void SetSeparatorIndex(int32_t index);
  void SetArticleEncodingIndex(int32_t index);
  int32_t ArticleEncodingIndex() const;
  // A length outside kMinShingleWords..kMaxShingleWords is brought to the nearest end.
  void SetShingleWords(int32_t words);

  bool operator==(const Settings&) const = default;
};

}  // namespace tavrelo
