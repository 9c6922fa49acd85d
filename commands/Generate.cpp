/*
 * Runs a project's copies and gathers what is shown of them. Run first turns the history and the
 * published texts into the references for new text and hands them to run_, then wraps the caller's
 * observer so that a tested copy goes into the histograms, fault counts and report, and a kept one
 * into the history. The result lines are made last, from the totals. All of it gathers in
 * outcome_, which Run resets at its start, so a reference returned by an earlier Run shows the
 * later one's figures.
 */
#include "commands/Generate.h"

#include <algorithm>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/Plural.h"
#include "base/WorkerPool.h"
#include "commands/CheckerStems.h"
#include "dictionary/Morphology.h"
#include "dictionary/Proofreader.h"
#include "project/History.h"
#include "project/PublishedTexts.h"

namespace tavrelo {

namespace {

// The run's options, with each copy proofread where its pieces meet when asked.
RunOptions RunOptionsOf(const GenerationOptions& options) {
  RunOptions run = options.run;
  if (!options.proofread) return run;
  // Read here once, not by the first workers to proofread.
  Morphology::Russian();
  // Captures nothing, so it may outlive this call and gives the workers no state to share.
  run.proofread = [](std::string_view text, std::span<const std::string_view> pieces) {
    const std::vector<size_t> edges = PieceEdges(pieces);
    std::vector<CopyFault> faults;
    for (const ProofFinding& finding : Proofread(text, {.pieceEdges = edges}))
      faults.push_back({static_cast<int32_t>(finding.fault), finding.offset, finding.length});
    return faults;
  };
  return run;
}

// The faults of a copy for its report row: each kind with where it starts in the copy, in Windows-1251.
std::string FaultsCell(std::span<const CopyFault> faults) {
  std::string cell;
  for (const CopyFault& fault : faults) {
    // Not a comma, which parts the report's columns: faults at 5 and 40 stay one cell, the second
    // after "; ".
    if (!cell.empty()) cell += "; ";
    cell += FromUtf8(ProofFaultName(static_cast<ProofFault>(fault.kind)));
    cell += " " + std::to_string(fault.offset);
  }
  return cell;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. run_
// reads project_, options_ and seeded_, so it must stay declared after them; it reads the members
// because the parameters are moved from by then.
Generation::Generation(Project project, GenerationOptions options)
    : project_(std::move(project)),
      options_(std::move(options)),
      seeded_(options_.seed.value_or(0)),
      run_(project_.templ, project_.macros, RunOptionsOf(options_), project_.home,
           options_.seed ? seeded_ : ProcessRandom(), options_.jobs) {}

std::string FaultsText(const std::vector<int64_t>& faultCopies, int64_t faultyCopies, int64_t built) {
  if (faultyCopies == 0) return "Ошибок в копиях не найдено";
  std::string text = "Ошибки в копиях (доля копий):";
  const char* separator = " ";
  for (size_t kind = 0; kind < faultCopies.size(); ++kind) {
    if (faultCopies[kind] == 0) continue;
    // With 12 copies of 1000 the share is 12 * 100.0 / 1000 = 1.2. A copy with two kinds of fault
    // counts in both shares, so their sum may exceed the share of faulty copies. The lower bound
    // of 1 avoids dividing by zero.
    const double share =
        static_cast<double>(faultCopies[kind]) * 100.0 / static_cast<double>(std::max<int64_t>(built, 1));
    text += separator + std::string(ProofFaultName(static_cast<ProofFault>(kind))) + " " + OneDecimal(share) +
            "%";
    separator = ", ";
  }
  return text + "; отброшено копий с ошибками: " + std::to_string(faultyCopies) + " из " +
         std::to_string(built);
}

std::string MovedFilesText(const MovedFiles& moved) {
  if (moved.files == 0) return {};
  return "Прежние статьи (" + CountOf(static_cast<int64_t>(moved.files), "файл", "файла", "файлов") +
         ") перенесены " + (moved.inTrash ? "в корзину: «" : "в папку «") + DisplayName(moved.folder) + "»";
}

TemplateCheck Generation::Check(FindingsTold told, Diagnostics& diagnostics) const {
  RefuseEmptyTemplate(project_.templ);
  return CheckProject(project_, options_.run.copy, told, diagnostics, options_.run.novelty.profile);
}

const GenerationOutcome& Generation::Run(const RunObserver& observer, Diagnostics& diagnostics,
                                         const PreparationProgress& preparing) {
  const RunOptions& run = options_.run;
  GenerationOutcome& outcome = outcome_;
  outcome = {};
  outcome.checker = run.novelty.profile;
  NoveltyReferences references;
  // Takes outcome.checker because the profile may change here, so what follows uses that one and
  // not run.novelty.profile.
  references.stemmer = StemmerFor(outcome.checker, options_.hunspellFolder, diagnostics);
  const CheckerReader reader(outcome.checker, references.stemmer);
  {
    WorkerPool pool(options_.jobs);
    if (options_.history) {
      try {
        references.history = History(project_.home)
                                 .Shingles(
                                     reader, pool,
                                     [&](int64_t done, int64_t total) {
                                       if (preparing) preparing("история", done, total);
                                     },
                                     diagnostics);
      } catch (const Error& e) {
        diagnostics.Warning(std::string("Прошлые запуски не учтены: ") + e.what());
      }
    }
    if (!options_.published.empty()) {
      references.published = PublishedShingles(
          options_.published, reader, pool,
          [&](int64_t done, int64_t total) {
            if (preparing) preparing("опубликованные тексты", done, total);
          },
          diagnostics);
    }
  }
  run_.SetNoveltyReferences(std::move(references));

  // The accepted copies go into the history as they are written.
  std::optional<HistoryRecorder> recorder;
  // Opened only after the history was read above, so this run's copies are not among its own
  // references. If opening fails, the optional stays empty and the copies are simply not recorded.
  if (options_.history) {
    try {
      recorder.emplace(project_.home, HistoryKind::kRunCopies);
    } catch (const Error& e) {
      diagnostics.Warning(std::string("Копии этого запуска не добавлены в историю: ") + e.what());
    }
  }
  // Shingles are saved only after a run that returned; after an exception the texts alone are
  // kept. An Error caught here becomes a warning, so it cannot replace the run's exception when
  // called from the handler below.
  auto finishHistory = [&](bool whole) {
    if (!recorder) return;
    try {
      recorder->Finish();
      if (whole) recorder->SaveShingles(CheckerProfileKey(outcome.checker), run_.NewShingles().Sorted());
    } catch (const Error& e) {
      diagnostics.Warning(std::string("История пополнена не вся: ") + e.what());
    }
    // What went in, also when not all did: the user may want it out again.
    outcome.historyCopies = recorder->Appended();
    outcome.historyRun = recorder->Run();
  };

  outcome.histogram = SimilarityHistogram(run.measure.words);
  outcome.noveltyHistogram = NoveltyHistogram(outcome.checker);
  if (options_.report) {
    outcome.report = options_.proofread ? "copy,similarity,accepted,novelty,faults\r\n"
                                        : "copy,similarity,accepted,novelty\r\n";
  }
  // A copy of the caller's observer with two callbacks replaced, each calling the caller's own
  // last. They change outcome and recorder without a lock, so they rely on being called one at a
  // time.
  RunObserver counting = observer;
  counting.tested = [&](const RunStatus& status) {
    outcome.histogram.Add(status);
    outcome.noveltyHistogram.Add(status);
    if (options_.report) {
      outcome.report += std::to_string(status.copy) + "," + std::to_string(status.similarity) + "," +
                        (status.copyAccepted ? "1" : "0") + "," + std::to_string(status.novelty);
      // A copy without faults gets an empty cell, which keeps its row as long as the header.
      if (options_.proofread) outcome.report += "," + FaultsCell(status.faults);
      outcome.report += "\r\n";
    }
    if (!status.faults.empty()) {
      ++outcome.faultyCopies;
      // Each kind once per copy: the share of copies it hits. There are fewer than 32 kinds.
      uint32_t seen = 0;
      // Bit k of "seen" marks kind k as counted. Faults of kinds 2, 0, 2 take it from 0 to 4 to 5,
      // and the second 2 adds nothing. faultCopies grows only to the highest kind met.
      for (const CopyFault& fault : status.faults) {
        const auto kind = static_cast<size_t>(fault.kind);
        if (kind >= outcome.faultCopies.size()) outcome.faultCopies.resize(kind + 1);
        if (!(seen & (uint32_t{1} << kind))) ++outcome.faultCopies[kind];
        seen |= uint32_t{1} << kind;
      }
    }
    if (observer.tested) observer.tested(status);
  };
  counting.kept = [&](int64_t copy, std::string_view text) {
    if (recorder) recorder->Add(text);
    if (observer.kept) observer.kept(copy, text);
  };
  try {
    outcome.result = run_.Run(counting, diagnostics);
  } catch (...) {
    // The copies written before the error are published as much as the others.
    finishHistory(false);
    // outcome.result is still empty here, while the histograms, fault counts and report keep the
    // copies tested so far.
    throw;
  }
  finishHistory(true);
  outcome.resultText = ResultText(run.firstOnly, run.threshold, run.measure.words, outcome.result.accepted,
                                  outcome.result.built, run.novelty.minimum);
  outcome.noveltyText = NoveltyText(outcome.result.novelty, outcome.checker);
  outcome.noveltySpread = NoveltySpreadText(outcome.result.novelty, ',');
  if (options_.proofread)
    outcome.faultsText = FaultsText(outcome.faultCopies, outcome.faultyCopies, outcome.result.built);
  return outcome;
}

}  // namespace tavrelo
