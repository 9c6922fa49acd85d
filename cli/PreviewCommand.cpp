/*
 * Builds a single copy of the project and prints a summary line, then the copy's text. Parsing
 * fills copy_ and options_ through AddOptions, and Run reads them, so it has to come after the
 * parse. The same options_ supply the files and setting changes for opening the project and the
 * seed for building the copy.
 */
#include "cli/PreviewCommand.h"

#include <CLI/CLI.hpp>

#include "base/Cp1251.h"
#include "base/TextFile.h"
#include "cli/CommandSupport.h"
#include "commands/Preview.h"

namespace tavrelo::cli {

void PreviewCommand::AddOptions(CLI::App& command) {
  command.add_option("K", copy_, "Номер копии, с 0")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& value) {
            // A CLI11 validator accepts with an empty string and refuses with a message. Only the
            // leading minus is looked at: "abc" passes here and is left to the conversion to
            // int64_t.
            return value.starts_with('-') ? std::string("номер копии не бывает меньше 0") : std::string();
          },
          ""));
  AddGenerateOptions(command, options_);
}

int PreviewCommand::Run(const Console& console) {
  const GenerateOptions& o = options_;
  ConsoleFiles files(console);
  const ProjectToRun project =
      OpenProjectToRun(o.home, o.templatePath, o.macrosPath, o.changes, files, console.diagnostics);
  const CopyPreview preview = PreviewProject(
      project.project, {.run = project.run, .copy = copy_, .seed = o.seed, .lastWhenPast = false},
      console.diagnostics);
  std::ostream& out = console.out;
  // New text against the copies the run accepts before it, not against earlier runs.
  out << "Копия №" << preview.copy << " из " << preview.copies
      << ", нового текста: " << PreviewNoveltyText(preview)
      << (preview.noveltyCounted ? std::string() : " (" + PreviewNoveltyNote(preview) + ")")
      << ", совпадение с копией №0: " << preview.similarity << "%" << ShingleWordsNote(preview.shingleWords)
      << "\n";
  // The terminal's lines end with LF.
  for (const std::string& line : SplitLines(preview.text)) out << ToUtf8(line) << "\n";
  return 0;
}

}  // namespace tavrelo::cli
