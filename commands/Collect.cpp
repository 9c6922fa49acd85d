/*
 * Adds missing macros to a set, from a template's text or from the set's own variants, and does
 * the same for a macro file. The file version takes its settings from the profile, reads,
 * collects, and writes last, so an error on the way leaves the macro file unwritten.
 */
#include "commands/Collect.h"

#include "base/Errors.h"
#include "commands/ProjectFiles.h"
#include "macros/MacroCollection.h"
#include "project/Profile.h"

namespace tavrelo {

int CollectMacros(const CollectOptions& o, MacroSet& macros, Diagnostics& diagnostics) {
  if (o.from == CollectOptions::From::kVariants) {
    return CollectMacrosFromVariants(macros, o.prefix, o.separator, o.home, diagnostics);
  }
  return CollectMacrosFromText(o.templ, macros, o.prefix);
}

int CollectInFiles(CollectOptions::From from, const std::filesystem::path& templateFile,
                   const std::filesystem::path& macroFile, const std::filesystem::path& home, Files& files,
                   Diagnostics& diagnostics) {
  const Preferences preferences = ProfilePreferences(home);
  MacroFileContent set = ReadMacroFile(files, macroFile, diagnostics, /*missingIsNew=*/true);
  CollectOptions options{
      .from = from, .prefix = preferences.Prefix(), .separator = preferences.Separator(), .home = home};
  // Only this source needs the template; for variants templateFile is ignored and may be empty.
  if (from == CollectOptions::From::kTemplate) {
    if (templateFile.empty()) throw Error("Укажите --template: файл шаблона, из которого собрать метки");
    options.templ = JoinLines(ReadText(files, templateFile, diagnostics).lines);
  }
  const int added = CollectMacros(options, set.macros, diagnostics);
  // The file is written even when nothing was added, so a new one comes into being with 0 macros
  // collected.
  WriteText(files, macroFile, set.macros.Lines(), set.encoding, set.lineEnd);
  return added;
}

}  // namespace tavrelo
