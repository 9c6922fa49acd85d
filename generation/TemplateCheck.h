#pragma once

// The template check: what a user would otherwise learn only from the copies of a run. References to
// names the macro set does not hold, references that are still in a copy after the maximum nesting,
// macros nothing refers to, variants files that give nothing, macros without variation, and how many
// copies, and how many different ones, the template and the macro set allow.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "generation/CopyCount.h"
#include "generation/RunOptions.h"
#include "macros/MacroSet.h"

namespace tavrelo {

struct CheckFinding {
  enum class Kind {
    kUnknownReference,     // a name the set does not hold: published as written
    kUnresolvedReference,  // still in a copy after the maximum nesting
    kBrokenMacro,          // a line that cannot be read, or a variants file that cannot be
    kUnusedMacro,
    kMissingVariantsFile,  // a text that looks like a file name: the name would be published
    kNotAFile,             // names a folder, a device or a pipe
    kEmptyVariantsFile,
    kSingleVariant,
    kNotFilledIn,  // the one variant is the macro's own name, as "Собрать Метки" adds it
    kEmptyVariant,
    kFewDistinctCopies,  // the copies repeat: fewer of them differ than a run builds
    kFixedPassage,       // text of the template's own that every copy repeats
    kEmptyTemplate,      // nothing but blanks and line breaks: a run refuses it
    kCopyTooLarge,       // a copy would grow past what a run builds: the run would stop on it
  };
  Kind kind = Kind::kUnknownReference;
  // An error leaves a reference in the copies; a warning is worth a look.
  bool error = false;
  // In the template: line and column of the prefix character, 1-based, counting characters.
  size_t line = 0, column = 0;
  // In the macro set: the macro's row (index + 1), its name (Windows-1251), and the variant's number
  // (1-based; 0 for the macro as a whole).
  int macroRow = 0, variant = 0;
  std::string macroName;
  std::string message;  // UTF-8, without the place
};

struct TemplateCheck {
  // Template findings in text order, then macro findings by row. A reference is reported at each place it
  // stands, up to ten places for one name of one kind; the tenth says how many more there are.
  std::vector<CheckFinding> findings;
  CopyCount count;             // what a run builds, and why
  int64_t copies = 0;          // count.copies
  int64_t distinctCopies = 0;  // at most this many of them differ; equal to copies when all may
  // How many different texts the macros the template reaches can give, whatever the number of copies
  // (at most 10^18); 0 when the template reaches no macro of two variants or more.
  uint64_t combinations = 0;
  // The most new text any copy can have (see NoveltyCeiling.h).
  int32_t noveltyCeiling = 100;
  size_t Errors() const;
  size_t Warnings() const { return findings.size() - Errors(); }
};

// Checks the template (the editor's lines, each followed by CR LF) against the macro set with the options
// a run would use. Variants files are read as a run reads them, what they lose a warning in "diagnostics";
// nothing is written.
// The new text is counted by "checker".
TemplateCheck CheckTemplate(std::string_view templ, const MacroSet& macros, const CopyOptions& options,
                            const std::filesystem::path& home, Diagnostics& diagnostics,
                            const CheckerProfile& checker = {});

// "Копий: 240 по самому длинному списку, сочетаний: 240 · нового текста не больше 41% · 1 ошибка · 2
// предупреждения", "Копий: 500 (задано), сочетаний: 78 125 · замечаний нет".
std::string CheckSummary(const TemplateCheck& check);

// The summary, then ever shorter forms of it for a narrow place, each of whole words: "Копий: 240 · 1
// ошибка · 2 предупреждения", "1 ошибка · 2 предупреждения", "1 ошибка".
std::vector<std::string> CheckSummaries(const TemplateCheck& check);

}  // namespace tavrelo
