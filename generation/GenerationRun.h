#pragma once

// The "Размножить" command without its widgets: builds every copy the macro set allows, measures each
// copy's similarity to the first copy or to every accepted copy, writes the copies that pass, and keeps
// the statistics. The progress page (or a terminal) only shows what the observer receives.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "base/Random.h"
#include "base/Trash.h"
#include "generation/CopyCount.h"
#include "generation/RunOptions.h"
#include "macros/MacroSet.h"
#include "similarity/ShingleSet.h"
#include "similarity/Shingles.h"

namespace tavrelo {

// Throws when "templ" holds nothing but blanks and line breaks: a run of it would write empty articles
// (and clear the folder for them).
void RefuseEmptyTemplate(std::string_view templ);

// How a run measures its copies: the options' shingles, with the stop words dropped.
ShingleMeasure RunShingleMeasure(const RunOptions& options);

// The least, mean and most of some percents.
struct PercentSpread {
  int32_t least = 0, most = 0;
  int64_t sum = 0, count = 0;
  void Add(int32_t percent);
  double Mean() const { return count == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(count); }
};

// The state of a run after one step.
struct RunStatus {
  int64_t copy = 0;        // k, the copy in hand
  int64_t total = 0;       // N, the copies the run builds
  int32_t similarity = 0;  // of the copy in hand; 0 for copy 0
  int32_t minimum = 0;     // over copies 1 and later
  int32_t maximum = 0;
  int64_t accepted = 0;           // copies accepted so far
  bool copyAccepted = false;      // whether the copy in hand passed (set once tested)
  int32_t novelty = 100;          // the percent of new text of the copy in hand
  PercentSpread acceptedNovelty;  // of the copies accepted so far
  // Of the copy in hand, when copies are proofread (RunOptions::proofread); valid for the observer's call.
  std::span<const CopyFault> faults;
};

// The new text of a run's copies: of every copy tested, and of the accepted ones.
struct NoveltyStatistics {
  PercentSpread all, accepted;
};

// What a run reports. Every member may be left empty. Every call comes from the thread that called
// GenerationRun::Run, never from a worker, one copy after the other: started, then built(0), tested(0),
// built(1), tested(1) and so on, whatever the number of jobs.
struct RunObserver {
  // The articles folder was emptied, as the options asked: how many files went, and where (see
  // MoveFilesAway). Before anything else.
  std::function<void(const MovedFiles& moved)> cleared;
  // N is known, and how it came about; no copy is built yet.
  std::function<void(const CopyCount& count)> started;
  // Copy k is built and its turn to be tested has come (later copies may already be built and shingled
  // on the workers): the place to let the user interface breathe, and to show copy 0 as the sample. The
  // status holds the results up to copy k - 1.
  std::function<void(const RunStatus&, std::string_view copy)> built;
  // Copy k is tested and, if accepted, about to be written.
  std::function<void(const RunStatus&)> tested;
  // Accepted copy k is written (never when the run writes nothing): the text it was built as.
  std::function<void(int64_t copy, std::string_view text)> kept;
};

struct RunResult {
  int64_t built = 0;  // copies built (N, or fewer after a stop)
  int64_t accepted = 0;
  int32_t minimum = 0, maximum = 0;
  NoveltyStatistics novelty;
  bool stopped = false;
  CopyCount count;  // how many copies the run set out to build, and why
};

// A run on several cores. The thread that calls Run builds the copies, one after the other in copy
// order, so that every random choice and every text are those of a run on one core; the words and
// shingles of the copies built ahead are made on worker threads meanwhile. Then, again in copy order, the
// calling thread tests each copy (a long comparison split among the workers too), decides and writes it.
// So the files, the statistics and the observer's calls are the same for every number of jobs.
//
// A copy is accepted when its similarity is at most the threshold, its new text at least the minimum and,
// when copies are proofread, no fault found in it;
// each copy's new text is counted against every copy accepted before it and what the options hold of
// earlier runs and published texts.
//
// Stopping: Run looks at the stop request after each copy is written (or found too similar). When it sees
// one after copy k, the run is stopped at copy k: copies 0 .. k are reported, tested and written as on one
// core, "built" is k + 1, the copies built ahead are dropped unseen, and the random generator is put back
// to where it stood after building copy k. A request made in an observer call for copy k stops the run at
// copy k, for any number of jobs.
//
// When the HTML page frame draws random variants (a random "html-title" and the like), each frame must be
// drawn before the next copy is built: the copies are then built one at a time, and only the comparison
// is split among the workers.
class GenerationRun {
 public:
  // "templ" is the editor's text, every line followed by CR LF; the run keeps its own copy of the macro
  // set, so that the caller may change its set meanwhile. "random" must outlive the run. "jobs" is the
  // number of threads at work, the calling thread included; 0 or less means all cores, 1 no other thread
  // at all.
  GenerationRun(std::string templ, MacroSet macros, const RunOptions& options, std::filesystem::path home,
                Random& random, int jobs = 0);

  // Runs to the end or to a stop request; what the variants files lose is a warning in "diagnostics".
  // Refuses an empty template, unless it writes nothing, before anything is cleared; holds the articles
  // folder's lock for its whole length, and refuses when another run holds it. Throws on the first
  // error (a broken macro line, a copy that grows too large, a write that fails), as a run on one core would
  // at that copy; the copies written before stay.
  RunResult Run(const RunObserver& observer, Diagnostics& diagnostics);

  // Makes the run build, test and report as ever but neither clear nor write the articles folder: what a
  // run would build, seen without touching the files (the copy preview).
  void WriteNothing() { writing_ = false; }

  // What the new text is counted against besides the run's own copies; none unless set before Run.
  void SetNoveltyReferences(NoveltyReferences references) { references_ = std::move(references); }

  // Asks the run to stop after the copy in hand (after copy 0 when asked before the run begins); may be
  // called from any thread.
  void RequestStop() { stop_.store(true); }

  // After Run: the checker shingles of the accepted copies that the history did not hold, what the run
  // adds to it.
  const ShingleSet& NewShingles() const { return accepted_; }

 private:
  std::string template_;
  const MacroSet macros_;
  const RunOptions options_;
  std::filesystem::path home_;
  Random& random_;
  int jobs_;
  bool writing_ = true;
  std::atomic<bool> stop_{false};
  NoveltyReferences references_;
  ShingleSet accepted_;
};

// The texts of the progress page (UTF-8).
// The copy counter while copy k of N is in hand: "3/10" for the third of ten.
std::string CopyNumberText(int64_t copy, int64_t total);
// The similarity statistics after copy 1 and later; "acceptedBefore" counts the copies accepted before
// this one.
std::string SimilarityText(bool firstOnly, int64_t acceptedBefore, int32_t minimum, int32_t maximum);
// The similarity statistics while copy 0 is in hand.
inline constexpr std::string_view kPreparingFirstCopyText = "Подготовка первой копии…";
// The result line at the end; it names the shingle length when that is not 10, and the least new text
// when a copy needed some.
std::string ResultText(bool firstOnly, int32_t threshold, int32_t shingleWords, int64_t accepted,
                       int64_t built, int32_t minNovelty = 0);
// The new text of the copies, whatever the run required of it: "у копий от 3% до 100%, в среднем 41.2%; у
// принятых от 20% до 100%, в среднем 63.0%"; the window writes the means with the Russian decimal comma.
std::string NoveltySpreadText(const NoveltyStatistics& novelty, char decimalPoint = '.');
// The same after what it is and how it was counted: "Новый текст (шинглы из 4 слов, …): у копий …".
std::string NoveltyText(const NoveltyStatistics& novelty, const CheckerProfile& profile);
// Why a run built nothing (N = 0).
inline constexpr std::string_view kNoCopiesText =
    "Набор макросов не дает ни одной копии: в нем нет макроса с вариантами (набор пуст, или файлы "
    "вариантов пусты).";

}  // namespace tavrelo
