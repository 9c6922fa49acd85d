// tavrelo-cli preview K: one copy as a run would build it, written nowhere.

#include <chrono>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextFile.h"
#include "cli/Commands.h"
#include "cli/Project.h"
#include "generation/CopyPreview.h"
#include "generation/GenerationRun.h"

namespace tavrelo::cli {

void AddPreviewOptions(CLI::App& command, GenerateOptions& o, int64_t& k) {
  command.add_option("K", k, "Номер копии, с 0")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& value) {
            return value.starts_with('-') ? std::string("номер копии не бывает меньше 0") : std::string();
          },
          ""));
  AddGenerateOptions(command, o);
}

int RunPreview(const GenerateOptions& o, int64_t k, std::ostream& out, std::ostream& err) {
  const Project project = OpenProject(o, err);
  const uint64_t seed =
      o.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const CopyPreview preview = PreviewCopy(project.templ, project.macros, project.config, o.home, k, seed);
  if (preview.copies == 0) throw Error(std::string(kNoCopiesText));
  out << "Копия №" << preview.copy << " из " << preview.copies
      << ", совпадение с копией №0: " << preview.similarity << "%\n";
  if (preview.copy != k) out << "(копии №" << k << " нет: показана последняя)\n";
  // The terminal's lines end with LF.
  for (const std::string& line : SplitLines(preview.text)) out << ToUtf8(line) << "\n";
  return 0;
}

}  // namespace tavrelo::cli
