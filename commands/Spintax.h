#pragma once

// Spintax, the exchange format of text-spinning tools: "Импорт спинтакса…" turns a spintax file into a
// template with one macro per brace group, "Экспорт спинтакса…" writes a template with its macros as spintax.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Diagnostics.h"
#include "commands/Files.h"
#include "macros/MacroSet.h"
#include "macros/SpintaxExport.h"
#include "macros/SpintaxImport.h"
#include "macros/SpintaxTree.h"

namespace tavrelo {

struct SpintaxImportOptions {
  std::filesystem::path spintaxFile;  // Windows-1251 or UTF-8
  std::filesystem::path home;         // where the variants files a macro line cannot hold go
  char prefix = '$';
  char separator = '&';
  int32_t order = kOrderSequential;  // of every macro made
  int32_t maxNesting = 3;            // the settings': less than the template needs is a warning
};

// Reads the spintax file (what it loses is a warning), turns it into a template and the macros to append to
// "macros" (the set stays as it is: macros of it with the same variants serve the import again), and writes
// the variants files those macros name. What a copy will substitute of the spintax's text, and a nesting
// the settings fall short of, are warnings. A file that is no spintax is an Error naming the place
// ("FILE:LINE:COLUMN: why"); nothing is written then.
ImportedSpintax ImportSpintaxFile(const SpintaxImportOptions& options, const MacroSet& macros, Files& files,
                                  Diagnostics& diagnostics);

// The command line's: the import appended to the macro file (a new one when it does not exist yet), which
// is written back in its encoding, and the template written in Windows-1251; the prefix, the separator and
// the nesting are profile.txt's.
ImportedSpintax ImportSpintaxIntoFiles(const std::filesystem::path& spintaxFile,
                                       const std::filesystem::path& templateFile,
                                       const std::filesystem::path& macroFile, bool random,
                                       const std::filesystem::path& home, Files& files,
                                       Diagnostics& diagnostics);

struct SpintaxExportOptions {
  std::filesystem::path outFile;
  std::filesystem::path home;  // where variants files are looked for
  char prefix = '$';
  char separator = '&';
  int32_t maxNesting = 3;
};

// Writes the template with its macros' variants as spintax (Windows-1251). What the variants files lose,
// and what spintax cannot say, are warnings.
ExportedSpintax ExportSpintaxFile(std::string_view templ, const MacroSet& macros,
                                  const SpintaxExportOptions& options, Files& files,
                                  Diagnostics& diagnostics);

// The command line's: the template file and the macro file written as spintax to "outFile"; the prefix, the
// separator and, unless given, the nesting are profile.txt's.
ExportedSpintax ExportSpintaxFiles(const std::filesystem::path& templateFile,
                                   const std::filesystem::path& macroFile,
                                   const std::filesystem::path& outFile, std::optional<int32_t> maxNesting,
                                   const std::filesystem::path& home, Files& files, Diagnostics& diagnostics);

}  // namespace tavrelo
