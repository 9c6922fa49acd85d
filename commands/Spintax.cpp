/*
 * Moves texts between spintax files and the program's template and macros, in both directions. For
 * the import, ReadSpintax decodes the file and ImportSpintaxText parses it. ImportSpintaxFile then
 * hands the result to its caller, while ImportSpintaxIntoFiles saves it to files. The export
 * builds a table of the macros' variants, turns the template into one spintax text and writes
 * that. The two functions that work on files alone take the prefix, the separator and the nesting
 * from the profile and share the rest with the others.
 */
#include "commands/Spintax.h"

#include "base/TextFile.h"
#include "commands/ProjectFiles.h"
#include "macros/SpintaxTree.h"
#include "macros/Variants.h"
#include "project/Profile.h"

namespace tavrelo {

namespace {

// The spintax file's text in Windows-1251; what it loses is a warning.
std::string ReadSpintax(const std::filesystem::path& file, Files& files, Diagnostics& diagnostics) {
  // Decoded as one text, not as lines, because the parser takes the whole text.
  DecodedText spintax = DecodeText(files.Read(file));
  ReportLostCharacters(files.Name(file), spintax, diagnostics);
  return std::move(spintax.text);
}

// Parses text that has been read already: o.spintaxFile serves only to name the file in an error.
// The set is const here, so adding the new macros is left to the caller.
ImportedSpintax ImportSpintaxText(std::string_view spintax, const SpintaxImportOptions& o,
                                  const MacroSet& macros, Files& files, Diagnostics& diagnostics) {
  const SpintaxImportSettings settings{
      .prefix = o.prefix, .separator = o.separator, .order = o.order, .isFile = VariantsFileFinder(o.home)};
  ImportedSpintax imported;
  try {
    // Only a SpintaxError is reworded, for example to "list.txt:3:14: " and the reason; other
    // errors pass through unchanged.
    imported = ImportSpintax(spintax, macros, settings, diagnostics);
  } catch (const SpintaxError& e) {
    // As compilers say where: the file, the line and the column.
    throw Error(files.Name(o.spintaxFile) + ":" + std::to_string(e.line()) + ":" +
                std::to_string(e.column()) + ": " + e.reason());
  }
  // Reached only after a successful import, since the handler above always throws.
  ReportNeededNesting(imported, o.maxNesting, diagnostics);
  return imported;
}

}  // namespace

// Reading and parsing come before the only write, so a text that fails to parse leaves no variants
// files behind. The template and the macros are saved nowhere here; the caller gets them in the
// result.
ImportedSpintax ImportSpintaxFile(const SpintaxImportOptions& options, const MacroSet& macros, Files& files,
                                  Diagnostics& diagnostics) {
  ImportedSpintax imported = ImportSpintaxText(ReadSpintax(options.spintaxFile, files, diagnostics), options,
                                               macros, files, diagnostics);
  // Now, before the window takes the macros that name them, which are no use without them.
  WriteSpintaxFiles(imported.files, options.home);
  return imported;
}

ImportedSpintax ImportSpintaxIntoFiles(const std::filesystem::path& spintaxFile,
                                       const std::filesystem::path& templateFile,
                                       const std::filesystem::path& macroFile, bool random,
                                       const std::filesystem::path& home, Files& files,
                                       Diagnostics& diagnostics) {
  // Checked before any file is read: with one path for both, one output would replace the other in
  // the group saved below.
  RefuseOneFileForTwoOutputs(templateFile, "Шаблон", macroFile, "файл макросов");
  const Preferences preferences = ProfilePreferences(home);
  const std::string spintax = ReadSpintax(spintaxFile, files, diagnostics);
  MacroFileContent set = ReadMacroFile(files, macroFile, diagnostics, /*missingIsNew=*/true);
  // Reads the set without changing it; the new macros join it only in the next step.
  const ImportedSpintax imported = ImportSpintaxText(spintax,
                                                     {.spintaxFile = spintaxFile,
                                                      .home = home,
                                                      .prefix = preferences.Prefix(),
                                                      .separator = preferences.Separator(),
                                                      .order = random ? kOrderRandom : kOrderSequential,
                                                      .maxNesting = preferences.MaxNesting},
                                                     set.macros, files, diagnostics);
  // Has to come before set.macros.Lines() below, or the macro file would be saved without the
  // macros the template refers to.
  AppendImportedMacros(imported, set.macros);
  // All or none: a macro file saved without its template would gain the macros again at the next try.
  std::vector<FileChange> changes = SpintaxFileChanges(imported.files, home);
  // Goes back in the encoding and with the line ends it was read with, while the template below
  // takes the defaults of TextChange, Windows-1251 and CR LF.
  changes.push_back(TextChange(macroFile, set.macros.Lines(), set.encoding, set.lineEnd));
  changes.push_back(TextChange(templateFile, SplitLines(imported.templ)));
  files.WriteTogether(home, std::move(changes));
  return imported;
}

// The table is built first because the export looks the variants up in it. The write comes last,
// so an error thrown while building or exporting leaves outFile untouched. The text written also
// stays in the result.
ExportedSpintax ExportSpintaxFile(std::string_view templ, const MacroSet& macros,
                                  const SpintaxExportOptions& o, Files& files, Diagnostics& diagnostics) {
  const VariantsTable table = BuildVariantsTable(macros, o.separator, o.home, diagnostics);
  ExportedSpintax exported = ExportSpintax(templ, macros, table, o.prefix, o.maxNesting, diagnostics);
  WriteText(files, o.outFile, SplitLines(exported.text));
  return exported;
}

ExportedSpintax ExportSpintaxFiles(const std::filesystem::path& templateFile,
                                   const std::filesystem::path& macroFile,
                                   const std::filesystem::path& outFile, std::optional<int32_t> maxNesting,
                                   const std::filesystem::path& home, Files& files,
                                   Diagnostics& diagnostics) {
  const Preferences preferences = ProfilePreferences(home);
  const std::string templ = JoinLines(ReadText(files, templateFile, diagnostics).lines);
  // Unlike the import, this does not ask for missingIsNew, so a missing macro file is not taken
  // for an empty set.
  const MacroFileContent set = ReadMacroFile(files, macroFile, diagnostics);
  // A nesting given by the caller beats the profile's: 5 against a profile of 3 exports with 5,
  // and none given exports with 3.
  return ExportSpintaxFile(templ, set.macros,
                           {.outFile = outFile,
                            .home = home,
                            .prefix = preferences.Prefix(),
                            .separator = preferences.Separator(),
                            .maxNesting = maxNesting.value_or(preferences.MaxNesting)},
                           files, diagnostics);
}

}  // namespace tavrelo
