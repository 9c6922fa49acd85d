/*
 * Setters that bring any integer, such as one out of a stored profile, into range before keeping
 * it, so that a stored index can subscript its list and the character beside it stays in step.
 */
#include "base/Settings.h"

#include <algorithm>

namespace tavrelo {

void Settings::SetPrefixIndex(int32_t index) {
  PrefixIndex = index >= 0 && index < static_cast<int32_t>(kPrefixList.size()) ? index : 0;
  Prefix = kPrefixList[PrefixIndex];
}

void Settings::SetSeparatorIndex(int32_t index) {
  SeparatorIndex = index >= 0 && index < static_cast<int32_t>(kSeparatorList.size()) ? index : 0;
  Separator = kSeparatorList[SeparatorIndex];
}

void Settings::SetArticleEncodingIndex(int32_t index) {
  const bool inList = index >= 0 && index < static_cast<int32_t>(kArticleEncodingList.size());
  ArticleEncoding = kArticleEncodingList[inList ? index : 0];
}

int32_t Settings::ArticleEncodingIndex() const {
  // The numbers here must follow the order of kArticleEncodingList; any encoding but kUtf8 gives
  // 0.
  return ArticleEncoding == TextEncoding::kUtf8 ? 1 : 0;
}

void Settings::SetShingleWords(int32_t words) {
  ShingleWords = std::clamp(words, kMinShingleWords, kMaxShingleWords);
}

}  // namespace tavrelo
