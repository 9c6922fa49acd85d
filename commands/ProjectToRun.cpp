/*
 * Opens a project and lays the command line's flags over the preferences of its profile.
 * OpenProject delivers the texts and the profile, the flags that are set replace single values in
 * a copy of the preferences, and RunOptionsOf turns that copy into the options of the run.
 */
#include "commands/ProjectToRun.h"

#include <algorithm>

#include "commands/OpenProject.h"
#include "project/Options.h"

namespace tavrelo {

void CheckerChanges::ApplyTo(CheckerProfile& profile) const {
  // A number outside the range is moved to the nearest bound, not refused.
  if (words) profile.words = std::clamp(*words, kMinShingleWords, kMaxShingleWords);
  if (stopWords) profile.stopWords = *stopWords;
  if (forms) profile.forms = *forms;
}

ProjectToRun OpenProjectToRun(const std::filesystem::path& home, const std::filesystem::path& templatePath,
                              const std::filesystem::path& macrosPath, const SettingChanges& changes,
                              Files& files, Diagnostics& diagnostics) {
  OpenedProject opened = OpenProject(
      {.home = home, .templatePath = templatePath, .macrosPath = macrosPath, .exampleWhenMissing = true},
      files, diagnostics);
  // Stops here on an error, before anything of the opened project is used.
  ThrowFirstError(diagnostics);

  // A copy, so the flags leave the opened profile as it was.
  Preferences p = opened.profile.preferences;
  const SettingChanges& c = changes;
  if (c.copies) p.Copies = *c.copies;
  if (c.maxCopies) p.MaxCopies = *c.maxCopies;
  if (c.maxNesting) p.MaxNesting = *c.maxNesting;
  if (c.threshold) p.Threshold = *c.threshold;
  if (c.shingleWords) p.SetShingleWords(*c.shingleWords);
  if (c.firstOnly) p.FirstOnly = *c.firstOnly;
  if (c.lemmatize) p.Lemmatize = *c.lemmatize;
  if (c.html) p.SaveHtml = *c.html;
  if (c.oneFile) p.SaveOne = *c.oneFile;
  if (c.oneLine) p.OneLine = *c.oneLine;
  if (c.articleEncoding) p.ArticleEncoding = *c.articleEncoding;
  if (c.minNovelty) p.SetMinNovelty(*c.minNovelty);
  c.checker.ApplyTo(p.Checker);
  if (c.useHistory) p.UseHistory = *c.useHistory;
  if (c.proofread) p.Proofread = *c.proofread;
  // Taken after all the changes above: a preference changed later would not reach the run.
  RunOptions run = RunOptionsOf(p);
  // The flag wins when given, even at the first start. Without it, a first start gives false
  // although p.ClearFolder may be true, and a later start follows p.ClearFolder.
  run.clearFolder = c.clearFolder.value_or(opened.firstStart ? false : p.ClearFolder);
  return {.project = {.templ = std::move(opened.templ),
                      .macros = std::move(opened.macros),
                      .home = home,
                      .templateName = files.Name(opened.templatePath),
                      .macrosName = files.Name(opened.macrosPath)},
          .run = run,
          .useHistory = p.UseHistory,
          .proofread = p.Proofread};
}

}  // namespace tavrelo
