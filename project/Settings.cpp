/*
 * Translates between the list indexes the options page works with and the values the preferences
 * hold. Setters bring bad input to a valid value: an index outside its list becomes 0, a number
 * goes to the nearer end of its range.
 */
#include "project/Settings.h"

#include <algorithm>

namespace tavrelo {
namespace {

// The size is cast to a signed type so that the comparison stays signed; for a list of four, 0 to
// 3 pass, -1 and 4 do not.
template <typename List>
bool InList(const List& list, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(list.size());
}

}  // namespace

// Checks the index again on reading, because PrefixIndex is a public field that can be set without
// SetPrefixIndex.
char Preferences::Prefix() const {
  return kPrefixList[InList(kPrefixList, PrefixIndex) ? PrefixIndex : 0];
}

char Preferences::Separator() const {
  return kSeparatorList[InList(kSeparatorList, SeparatorIndex) ? SeparatorIndex : 0];
}

void Preferences::SetPrefixIndex(int32_t index) {
  PrefixIndex = InList(kPrefixList, index) ? index : 0;
}

void Preferences::SetSeparatorIndex(int32_t index) {
  SeparatorIndex = InList(kSeparatorList, index) ? index : 0;
}

void Preferences::SetArticleEncodingIndex(int32_t index) {
  ArticleEncoding = kArticleEncodingList[InList(kArticleEncodingList, index) ? index : 0];
}

// The 1 is the place of UTF-8 in kArticleEncodingList and must follow any reordering of that list.
int32_t Preferences::ArticleEncodingIndex() const {
  return ArticleEncoding == TextEncoding::kUtf8 ? 1 : 0;
}

void Preferences::SetShingleWords(int32_t words) {
  ShingleWords = std::clamp(words, kMinShingleWords, kMaxShingleWords);
}

void Preferences::SetCheckerWords(int32_t words) {
  Checker.words = std::clamp(words, kMinShingleWords, kMaxShingleWords);
}

void Preferences::SetMinNovelty(int32_t percent) {
  MinNovelty = std::clamp(percent, 0, 100);
}

void Preferences::SetCheckerStopWordsIndex(int32_t index) {
  Checker.stopWords = kCheckerStopWordsList[InList(kCheckerStopWordsList, index) ? index : 0];
}

void Preferences::SetCheckerFormsIndex(int32_t index) {
  Checker.forms = kCheckerFormsList[InList(kCheckerFormsList, index) ? index : 0];
}

// A value absent from the list would give the list's size, one past the last valid index, so a new
// choice has to be added to the list too.
int32_t Preferences::CheckerStopWordsIndex() const {
  return static_cast<int32_t>(
      std::find(kCheckerStopWordsList.begin(), kCheckerStopWordsList.end(), Checker.stopWords) -
      kCheckerStopWordsList.begin());
}

int32_t Preferences::CheckerFormsIndex() const {
  return static_cast<int32_t>(std::find(kCheckerFormsList.begin(), kCheckerFormsList.end(), Checker.forms) -
                              kCheckerFormsList.begin());
}

}  // namespace tavrelo
