#include "generation/CopyPreview.h"

#include <algorithm>

#include "base/Random.h"
#include "generation/GenerationRun.h"
#include "similarity/Shingles.h"

namespace tavrelo {

CopyPreview PreviewCopy(std::string_view templ, const MacroSet& macros, const RunOptions& options,
                        const std::filesystem::path& home, int64_t k, uint64_t seed, bool lastWhenPast,
                        Diagnostics& diagnostics) {
  // The run itself, up to copy k and writing nothing: every random choice before copy k, a page frame's
  // among them (drawn for the accepted copies only), is the run's.
  CopyPreview preview;
  preview.shingleWords = options.measure.words;
  preview.checker = options.novelty.profile;
  // The preview has no dictionary at hand: stems are cut, and it says so.
  if (preview.checker.forms == CheckerForms::kStems) preview.checker.forms = CheckerForms::kEmulated;
  Random random(seed);
  GenerationRun run(std::string(templ), macros, options, home, random, 1);
  run.WriteNothing();
  std::string first;
  RunObserver observer;
  observer.started = [&](const CopyCount& count) {
    preview.copies = count.copies;
    if (k >= count.copies && !lastWhenPast) {
      // The count and the diagnostics are all there is to give: the run stops as soon as it can.
      preview.copy = -1;
      run.RequestStop();
      return;
    }
    preview.copy = std::clamp<int64_t>(k, 0, std::max<int64_t>(count.copies - 1, 0));
  };
  observer.built = [&](const RunStatus& status, std::string_view text) {
    if (status.copy == 0) first = text;
    if (status.copy == preview.copy) {
      preview.text = text;
      run.RequestStop();
    }
  };
  observer.tested = [&](const RunStatus& status) {
    if (status.copy == preview.copy) preview.novelty = status.novelty;
  };
  run.Run(observer, diagnostics);
  if (preview.copy <= 0) return preview;  // no copy shown, or copy 0 itself
  ShingleList reference, list;
  GetShingles(first, RunShingleMeasure(options), reference);
  GetShingles(preview.text, RunShingleMeasure(options), list);
  preview.similarity = CompareShingles(reference, list);
  return preview;
}

}  // namespace tavrelo
