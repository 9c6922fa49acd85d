/*
 * Builds one copy for showing and, when the caller wants exactly the copy asked for, turns a
 * missing one into an error.
 */
#include "commands/Preview.h"

#include <chrono>

#include "base/Errors.h"
#include "base/Plural.h"
#include "generation/GenerationRun.h"

namespace tavrelo {

CopyPreview PreviewProject(const Project& project, const PreviewOptions& options, Diagnostics& diagnostics) {
  const uint64_t seed = options.seed.value_or(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // Past the last copy there is nothing to build: the count is enough to say so.
  const CopyPreview preview = PreviewCopy(project.templ, project.macros, options.run, project.home,
                                          options.copy, seed, options.lastWhenPast, diagnostics);
  if (options.lastWhenPast) return preview;
  // Must precede the range message, which would otherwise end at copy -1.
  if (preview.copies == 0) throw Error(std::string(kNoCopiesText));
  // Copies count from 0: with 5 of them the last is 4, so asking for 5 ends here.
  if (preview.copy != options.copy) {
    throw Error("Копии №" + std::to_string(options.copy) + " нет: набор макросов дает " +
                CountOf(preview.copies, "копию", "копии", "копий") + ", с №0 по №" +
                std::to_string(preview.copies - 1));
  }
  return preview;
}

}  // namespace tavrelo
