#include "project/Settings.h"

#include <algorithm>

namespace tavrelo {
namespace {

template <typename List>
bool InList(const List& list, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(list.size());
}

}  // namespace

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

int32_t Preferences::ArticleEncodingIndex() const {
  return ArticleEncoding == TextEncoding::kUtf8 ? 1 : 0;
}

void Preferences::SetShingleWords(int32_t words) {
  ShingleWords = std::clamp(words, kMinShingleWords, kMaxShingleWords);
}

}  // namespace tavrelo
