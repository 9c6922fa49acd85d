#include "project/Options.h"

#include <algorithm>

namespace tavrelo {

OptionsValues ShowOptions(const Settings& c) {
  OptionsValues v;
  v.saveHtml = c.SaveHtml;
  v.clearFolder = c.ClearFolder;
  v.saveOne = c.SaveOne;
  v.oneLine = c.OneLine;
  v.prefixIndex = c.PrefixIndex;
  v.separatorIndex = c.SeparatorIndex;
  v.threshold = c.Threshold;
  v.firstOnly = c.FirstOnly;
  v.lemmatize = c.Lemmatize;
  v.highlight = c.Highlight;
  v.wordWrap = c.WordWrap;
  v.maxNesting = std::clamp(c.MaxNesting, kMinNesting, kMaxNesting);
  v.maxCopies = c.MaxCopies;
  v.articleEncodingIndex = c.ArticleEncodingIndex();
  return v;
}

OptionsChange ApplyOptions(const OptionsValues& v, Settings& c, MacroSet& macros) {
  OptionsChange change;
  if (v.prefixIndex != c.PrefixIndex) {
    change.prefixChanged = true;
    change.oldPrefix = c.Prefix;
    c.SetPrefixIndex(v.prefixIndex);
    change.newPrefix = c.Prefix;
  }
  if (v.separatorIndex != c.SeparatorIndex) {
    const char old = c.Separator;
    c.SetSeparatorIndex(v.separatorIndex);
    macros.ReplaceSeparatorInMacros(old, c.Separator);
    change.separatorChanged = true;
  }
  c.SaveHtml = v.saveHtml;
  c.ClearFolder = v.clearFolder;
  c.SaveOne = v.saveOne;
  c.FirstOnly = v.firstOnly;
  c.OneLine = v.oneLine;
  c.Threshold = v.threshold;
  c.Lemmatize = v.lemmatize;
  c.Highlight = v.highlight;
  c.WordWrap = v.wordWrap;
  c.MaxNesting = std::clamp(v.maxNesting, kMinNesting, kMaxNesting);
  c.MaxCopies = v.maxCopies;
  c.SetArticleEncodingIndex(v.articleEncodingIndex);
  return change;
}

}  // namespace tavrelo
