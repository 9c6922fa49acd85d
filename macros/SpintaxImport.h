#pragma once

// Spintax to a template and macros: one macro per brace group, its variants the group's alternatives, a
// nested group a reference inside a variant. The texts that choosing one variant for every macro reference
// gives are exactly the texts that choosing one alternative for every group gives.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "base/SaveTogether.h"
#include "base/TextFile.h"
#include "macros/MacroSet.h"

namespace tavrelo {

struct SpintaxImportSettings {
  char prefix = '$';
  char separator = '&';
  int32_t order = kOrderSequential;  // of every macro made
  // True when a variants text names an existing regular file, which a run would read as a variants file
  // (VariantsFileFinder gives the one of a program folder). No macro made gets such a text, and no variants
  // file made takes the name of an existing file. Empty: no file exists.
  std::function<bool(const std::string& variantsText)> isFile;
};

// A variants file that a macro made by the import names: one variant per line.
struct SpintaxVariantsFile {
  std::string variantsText;  // what the macro line holds, "\spintax\NAME.txt" (Windows-1251)
  Lines lines;
};

struct ImportedSpintax {
  std::string templ;                       // the template; its line breaks are those of the spintax
  std::vector<Macro> macros;               // to append to the set, in this order
  std::vector<SpintaxVariantsFile> files;  // to write (WriteSpintaxFiles) before a run reads the macros
  int32_t nesting = 0;                     // the maximum nesting the template needs; 0 without groups
};

// Turns a spintax text (Windows-1251) into a template and the macros to append to "existing". Macro names
// come from the first word of a group's first alternative, in lower case, made unique against each other
// and the set, and chosen so that no name, and no reference to it, can be mistaken for text the spintax
// holds: a "$word" of the spintax stays text (unless the set holds "word"). A group whose variants and
// order a macro of the set has already (an earlier import of the same spintax) refers to that macro instead
// of a new one, where its name is as safe as a new one; each macro of the set stands for one group at
// most. A reference of the spintax's text to a macro of the set, which a copy will replace, is a warning,
// once a name. Touches no file. Throws
// SpintaxError for what ParseSpintax refuses, and for spintax whose groups would have to be repeated
// beyond reason or nested too deep (see doc/formats.md).
ImportedSpintax ImportSpintax(std::string_view spintax, const MacroSet& existing,
                              const SpintaxImportSettings& settings, Diagnostics& diagnostics);

// The import's variants files as changes to save (SaveTogether): Windows-1251 with CR LF, at
// VariantsFilePath(variantsText, home), the folders they need made. Throws IoError naming a folder that
// cannot be made.
std::vector<FileChange> SpintaxFileChanges(const std::vector<SpintaxVariantsFile>& files,
                                           const std::filesystem::path& home);
// Writes them, all or none, with the save's journal in "home".
void WriteSpintaxFiles(const std::vector<SpintaxVariantsFile>& files, const std::filesystem::path& home);

// Appends the import's macros to the set, in order; their variants files must be written already.
void AppendImportedMacros(const ImportedSpintax& imported, MacroSet& macros);

// A warning when the template needs more nesting than the settings' "maxNesting"; nothing when it fits.
void ReportNeededNesting(const ImportedSpintax& imported, int32_t maxNesting, Diagnostics& diagnostics);

// SpintaxImportSettings::isFile for the program folder "home".
std::function<bool(const std::string& variantsText)> VariantsFileFinder(const std::filesystem::path& home);

}  // namespace tavrelo
