#include "cli/PreviewCommand.h"

#include <CLI/CLI.hpp>

#include <chrono>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/Plural.h"
#include "base/TextFile.h"
#include "cli/CommandSupport.h"
#include "generation/CopyPreview.h"
#include "generation/GenerationRun.h"
#include "project/Options.h"
#include "similarity/Shingles.h"

namespace tavrelo::cli {

void PreviewCommand::AddOptions(CLI::App& command) {
  command.add_option("K", copy_, "Номер копии, с 0")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& value) {
            return value.starts_with('-') ? std::string("номер копии не бывает меньше 0") : std::string();
          },
          ""));
  AddGenerateOptions(command, options_);
}

int PreviewCommand::Run(const Console& console) {
  const GenerateOptions& o = options_;
  const Project project = OpenProjectForRun(o, console);
  const uint64_t seed =
      o.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // Past the last copy there is nothing to build: the count is enough to say so.
  Diagnostics diagnostics;
  const CopyPreview preview =
      PreviewCopy(project.templ, project.macros, RunOptionsOf(project.config), o.home, copy_, seed,
                  /*lastWhenPast=*/false, diagnostics);
  PrintDiagnostics(console.err, diagnostics);
  if (preview.copies == 0) throw Error(std::string(kNoCopiesText));
  if (preview.copy != copy_) {
    throw Error("Копии №" + std::to_string(copy_) + " нет: набор макросов дает " +
                CountOf(preview.copies, "копию", "копии", "копий") + ", с №0 по №" +
                std::to_string(preview.copies - 1));
  }
  std::ostream& out = console.out;
  out << "Копия №" << preview.copy << " из " << preview.copies
      << ", совпадение с копией №0: " << preview.similarity << "%" << ShingleWordsNote(preview.shingleWords)
      << "\n";
  // The terminal's lines end with LF.
  for (const std::string& line : SplitLines(preview.text)) out << ToUtf8(line) << "\n";
  return 0;
}

}  // namespace tavrelo::cli
