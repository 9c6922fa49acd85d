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
  DecodedText spintax = DecodeText(files.Read(file));
  ReportLostCharacters(files.Name(file), spintax, diagnostics);
  return std::move(spintax.text);
}

ImportedSpintax ImportSpintaxText(std::string_view spintax, const SpintaxImportOptions& o,
                                  const MacroSet& macros, Files& files, Diagnostics& diagnostics) {
  const SpintaxImportSettings settings{
      .prefix = o.prefix, .separator = o.separator, .order = o.order, .isFile = VariantsFileFinder(o.home)};
  ImportedSpintax imported;
  try {
    imported = ImportSpintax(spintax, macros, settings, diagnostics);
  } catch (const SpintaxError& e) {
    // As compilers say where: the file, the line and the column.
    throw Error(files.Name(o.spintaxFile) + ":" + std::to_string(e.line()) + ":" +
                std::to_string(e.column()) + ": " + e.reason());
  }
  // The variants files first: the macros that name them are no use without them.
  WriteSpintaxFiles(imported.files, o.home);
  ReportNeededNesting(imported, o.maxNesting, diagnostics);
  return imported;
}

}  // namespace

ImportedSpintax ImportSpintaxFile(const SpintaxImportOptions& options, const MacroSet& macros, Files& files,
                                  Diagnostics& diagnostics) {
  return ImportSpintaxText(ReadSpintax(options.spintaxFile, files, diagnostics), options, macros, files,
                           diagnostics);
}

ImportedSpintax ImportSpintaxIntoFiles(const std::filesystem::path& spintaxFile,
                                       const std::filesystem::path& templateFile,
                                       const std::filesystem::path& macroFile, bool random,
                                       const std::filesystem::path& home, Files& files,
                                       Diagnostics& diagnostics) {
  RefuseOneFileForTwoOutputs(templateFile, "Шаблон", macroFile, "файл макросов");
  const Preferences preferences = ProfilePreferences(home);
  const std::string spintax = ReadSpintax(spintaxFile, files, diagnostics);
  MacroFileContent set = ReadMacroFile(files, macroFile, diagnostics, /*missingIsNew=*/true);
  const ImportedSpintax imported = ImportSpintaxText(spintax,
                                                     {.spintaxFile = spintaxFile,
                                                      .home = home,
                                                      .prefix = preferences.Prefix(),
                                                      .separator = preferences.Separator(),
                                                      .order = random ? kOrderRandom : kOrderSequential,
                                                      .maxNesting = preferences.MaxNesting},
                                                     set.macros, files, diagnostics);
  AppendImportedMacros(imported, set.macros);
  WriteText(files, macroFile, set.macros.Lines(), set.encoding, set.lineEnd);
  WriteText(files, templateFile, SplitLines(imported.templ));
  return imported;
}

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
  const MacroFileContent set = ReadMacroFile(files, macroFile, diagnostics);
  return ExportSpintaxFile(templ, set.macros,
                           {.outFile = outFile,
                            .home = home,
                            .prefix = preferences.Prefix(),
                            .separator = preferences.Separator(),
                            .maxNesting = maxNesting.value_or(preferences.MaxNesting)},
                           files, diagnostics);
}

}  // namespace tavrelo
