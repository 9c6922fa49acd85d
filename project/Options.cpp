#include "project/Options.h"

#include <algorithm>

#include "base/SettingsTable.h"

namespace tavrelo {

Settings ShowOptions(const Settings& config) {
  Settings shown = config;
  shown.MaxNesting = std::clamp(config.MaxNesting, kMinNesting, kMaxNesting);
  return shown;
}

OptionsChange ApplyOptions(const Settings& edited, Settings& config, MacroSet& macros) {
  const Settings before = config;
  for (const SettingRow& row : SettingRows()) {
    if (row.onOptionsPage) row.field.set(config, row.field.get(edited));
  }
  config.MaxNesting = std::clamp(config.MaxNesting, kMinNesting, kMaxNesting);
  OptionsChange change;
  change.prefixChanged = config.PrefixIndex != before.PrefixIndex;
  change.oldPrefix = before.Prefix;
  change.newPrefix = config.Prefix;
  if (config.SeparatorIndex != before.SeparatorIndex) {
    macros.ReplaceSeparatorInMacros(before.Separator, config.Separator);
    change.separatorChanged = true;
  }
  return change;
}

CopyOptions CopyOptionsOf(const Settings& config) {
  return {.prefix = config.Prefix,
          .separator = config.Separator,
          .maxNesting = config.MaxNesting,
          .copies = config.Copies,
          .maxCopies = config.MaxCopies};
}

RunOptions RunOptionsOf(const Settings& config) {
  return {
      .copy = CopyOptionsOf(config),
      .measure = {.words = config.ShingleWords, .lemmatize = config.Lemmatize, .dropStopWords = true},
      .threshold = config.Threshold,
      .firstOnly = config.FirstOnly,
      .html = config.SaveHtml,
      .articles = {.saveOne = config.SaveOne, .oneLine = config.OneLine, .encoding = config.ArticleEncoding},
      .clearFolder = config.ClearFolder};
}

}  // namespace tavrelo
