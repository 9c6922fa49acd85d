/*
 * Turns preferences into what the options page shows and what a check or a run takes, and carries
 * the page's edits back. Showing and applying both go through the settings table, so they clamp
 * numbers alike. The converters at the end clamp nothing themselves and pass numbers on as stored.
 */
#include "project/Options.h"

#include <algorithm>

#include "project/SettingsTable.h"

namespace tavrelo {
namespace {

// Every number within its setting's range.
Preferences InRange(const Preferences& preferences) {
  Profile profile;
  profile.preferences = preferences;
  for (const SettingRow& row : SettingRows()) {
    // Rows without a range pass through untouched; with kPercentRange, for example, 130 becomes
    // 100.
    if (row.range) row.field.set(profile, row.range->Clamp(row.field.get(profile)));
  }
  return profile.preferences;
}

}  // namespace

Preferences ShowOptions(const Preferences& preferences) {
  return InRange(preferences);
}

OptionsChange ApplyOptions(const Preferences& edited, Preferences& preferences, MacroSet& macros) {
  // Kept because "preferences" is overwritten below, while the comparisons and the macro rewrite
  // still need the old characters.
  const Preferences before = preferences;
  // The rows read and write whole profiles.
  Profile from, to;
  from.preferences = edited;
  to.preferences = preferences;
  for (const SettingRow& row : SettingRows()) {
    if (row.onOptionsPage) row.field.set(to, row.field.get(from));
  }
  // Clamps settings that are not on the page too, so an out-of-range number already stored is
  // corrected here.
  preferences = InRange(to.preferences);
  OptionsChange change;
  change.prefixChanged = preferences.Prefix() != before.Prefix();
  change.oldPrefix = before.Prefix();
  change.newPrefix = preferences.Prefix();
  if (preferences.Separator() != before.Separator()) {
    macros.ReplaceSeparatorInMacros(before.Separator(), preferences.Separator());
    change.separatorChanged = true;
  }
  return change;
}

CopyOptions CopyOptionsOf(const Preferences& p) {
  return {.prefix = p.Prefix(),
          .separator = p.Separator(),
          .maxNesting = p.MaxNesting,
          .copies = p.Copies,
          .maxCopies = p.MaxCopies};
}

RunOptions RunOptionsOf(const Preferences& p) {
  // Shares CopyOptionsOf, so a run and a preview build copies by the same values.
  return {.copy = CopyOptionsOf(p),
          .measure = {.words = p.ShingleWords, .lemmatize = p.Lemmatize, .dropStopWords = true},
          .threshold = p.Threshold,
          .firstOnly = p.FirstOnly,
          .novelty = {.profile = p.Checker, .minimum = p.MinNovelty},
          .html = p.SaveHtml,
          .articles = {.saveOne = p.SaveOne, .oneLine = p.OneLine, .encoding = p.ArticleEncoding},
          .clearFolder = p.ClearFolder};
}

}  // namespace tavrelo
