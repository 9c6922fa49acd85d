#include "generation/CopyPreview.h"

#include <algorithm>

#include "base/Plural.h"
#include "base/Random.h"
#include "generation/CopyBuilder.h"
#include "generation/CopyCount.h"
#include "generation/GenerationRun.h"
#include "similarity/Shingles.h"

namespace tavrelo {
namespace {

int32_t SimilarityToFirst(std::string_view first, std::string_view copy, const RunOptions& options) {
  ShingleList reference, list;
  GetShingles(first, RunShingleMeasure(options), reference);
  GetShingles(copy, RunShingleMeasure(options), list);
  return CompareShingles(reference, list);
}

// Copy k of a set whose table draws nothing, built without the copies before it; false, with nothing
// done, for a set that draws.
bool PreviewDirectly(std::string_view templ, const MacroSet& macros, const RunOptions& options,
                     const std::filesystem::path& home, int64_t k, bool lastWhenPast,
                     Diagnostics& diagnostics, CopyPreview& preview) {
  // What the variants files lose is told once: here only when the run does not read them after all.
  Diagnostics read;
  const VariantsTable table = BuildVariantsTable(macros, options.copy.separator, home, read);
  if (HasRandomChoice(table)) return false;
  preview.copies = CountCopies(table, options.copy.copies, options.copy.maxCopies).copies;
  if (k >= preview.copies && !lastWhenPast) {
    preview.copy = -1;
    diagnostics.Append(read);
    return true;
  }
  preview.copy = std::clamp<int64_t>(k, 0, std::max<int64_t>(preview.copies - 1, 0));
  if (preview.copy <= kCopiesCountedForNovelty) return false;  // the last copy of a shorter run: counted
  Random none(0);                                              // asked for nothing
  CopyBuilder builder(macros, table, options.copy.prefix, options.copy.maxNesting, none);
  const std::string text = options.articles.oneLine ? ToOneLine(std::string(templ)) : std::string(templ);
  const std::string first(builder.Build(text, 0));
  preview.text = builder.Build(text, preview.copy);
  preview.similarity = SimilarityToFirst(first, preview.text, options);
  preview.noveltyCounted = false;
  diagnostics.Append(read);
  return true;
}

}  // namespace

std::string PreviewNoveltyNote(const CopyPreview& preview) {
  return preview.noveltyCounted ? std::string()
                                : "для копии дальше " + GroupDigits(kCopiesCountedForNovelty) +
                                      "-й его считает только размножение";
}

std::string PreviewNoveltyText(const CopyPreview& preview) {
  return preview.noveltyCounted ? std::to_string(preview.novelty) + "%" : "не посчитано";
}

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
  if (k > kCopiesCountedForNovelty &&
      PreviewDirectly(templ, macros, options, home, k, lastWhenPast, diagnostics, preview)) {
    return preview;
  }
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
  preview.similarity = SimilarityToFirst(first, preview.text, options);
  return preview;
}

}  // namespace tavrelo
