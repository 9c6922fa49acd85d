#pragma once

// "Собрать метки": a macro for every name of the template, or of the macros' variants, that the set does
// not hold.

#include <filesystem>
#include <string>

#include "base/Diagnostics.h"
#include "commands/Files.h"
#include "macros/MacroSet.h"

namespace tavrelo {

struct CollectOptions {
  enum class From { kTemplate, kVariants } from = From::kTemplate;
  std::string templ = {};  // kTemplate: the template (Windows-1251)
  char prefix = '$';
  char separator = '&';
  std::filesystem::path home = {};  // kVariants: where variants files are looked for
};

// Adds the macros to "macros" and returns how many. From the variants, what a variants file loses is a
// warning, and a variants file that cannot be read throws before anything is added.
int CollectMacros(const CollectOptions& options, MacroSet& macros, Diagnostics& diagnostics);

// The command line's: the macro file (a new one when it does not exist yet) gets the macros the template
// file, or the set's own variants, refer to, and is written back in the encoding it was read in; the
// prefix and the separator are profile.txt's.
int CollectInFiles(CollectOptions::From from, const std::filesystem::path& templateFile,
                   const std::filesystem::path& macroFile, const std::filesystem::path& home, Files& files,
                   Diagnostics& diagnostics);

}  // namespace tavrelo
