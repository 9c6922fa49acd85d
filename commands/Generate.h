#pragma once

// "Размножить": the run over a project, with what both programs show of it: the charts of similarity and
// of new text, the result lines and, when asked, the report of every copy. Before the copies, the run
// reads what their new text is counted against: the history of earlier runs and a folder of published
// texts. The window runs it on a worker thread and stops it from its own; the command line runs it where it
// stands.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "base/Random.h"
#include "commands/Check.h"
#include "commands/Project.h"
#include "dictionary/WordForms.h"
#include "generation/GenerationRun.h"
#include "generation/RunOptions.h"
#include "generation/SimilarityChart.h"

namespace tavrelo {

struct GenerationOptions {
  RunOptions run = {};
  // Random variants drawn from a generator seeded so, for a repeatable run; else from the process's own.
  std::optional<uint64_t> seed = std::nullopt;
  int jobs = 0;         // threads of the run; 0 for all cores
  bool report = false;  // a CSV row per copy: copy,similarity,accepted,novelty (and faults, when proofread)
  // "Отбрасывать копии с ошибками": each copy proofread where its pieces meet (Proofreader.h), and one
  // with a fault rejected.
  bool proofread = false;
  // New text counted against the history of the program folder too, and the accepted copies added to it.
  bool history = false;
  // A folder of published texts that new text is counted against too; none when empty.
  std::filesystem::path published = {};
  // Where the Russian Hunspell dictionary is, for a checker profile of stems.
  std::filesystem::path hunspellFolder = std::filesystem::path(kInstalledHunspellFolder);
};

struct GenerationOutcome {
  RunResult result;
  PercentHistogram histogram;         // of the similarity of every copy tested
  PercentHistogram noveltyHistogram;  // of the new text of every copy tested
  std::string report;                 // when asked: the header and a row per copy, CR LF after each
  std::string resultText;             // the result line (ResultText)
  std::string noveltyText;            // what the copies hold of new text (NoveltyText)
  std::string noveltySpread;  // the same without the profile, with the decimal comma (NoveltySpreadText)
  // When proofread: per kind of fault (ProofFault), the copies that have one; and what that comes to, as
  // FaultsText says it.
  std::vector<int64_t> faultCopies;
  int64_t faultyCopies = 0;
  std::string faultsText;
  CheckerProfile checker;     // how new text was counted (stems may have given way to cut stems)
  int64_t historyCopies = 0;  // copies added to the history
  uint64_t historyRun = 0;    // the number they carry there (History::Addition::run)
};

// Reading before the copies: what is read ("история", "опубликованные тексты"), how far.
using PreparationProgress = std::function<void(std::string_view what, int64_t done, int64_t total)>;

// What the clearing before a run did with the earlier articles: "Прежние статьи (3 файла) перенесены в
// корзину: «…/Trash/files/articles»", or into the folder named. Empty when nothing was moved.
std::string MovedFilesText(const MovedFiles& moved);

// "Ошибки в копиях (доля копий): повтор слова 1,2%, о/об 0,3%; отброшено копий с ошибками: 15 из 1000", or
// that none was found, of "built" copies.
std::string FaultsText(const std::vector<int64_t>& faultCopies, int64_t faultyCopies, int64_t built);

class Generation {
 public:
  Generation(Project project, GenerationOptions options);

  const Project& project() const { return project_; }
  const GenerationOptions& options() const { return options_; }
  // The check the run is preceded by: its errors are what a copy would publish as written. Throws for an
  // empty template, which the run refuses.
  TemplateCheck Check(FindingsTold told, Diagnostics& diagnostics) const;
  // Reads the history and the published texts, then runs to the end or to a stop request. Each copy
  // tested is reported to "observer" once it is counted in the histograms and the report. A history that
  // cannot be read or written is a warning; a folder of published texts that cannot be read is an error.
  // Throws what the run throws; the copies written before stay, and so does what outcome() holds of them.
  const GenerationOutcome& Run(const RunObserver& observer, Diagnostics& diagnostics,
                               const PreparationProgress& preparing = {});
  // What the run has given so far; whole once Run has returned.
  const GenerationOutcome& outcome() const { return outcome_; }
  // May be called from any thread, also before the run begins (see GenerationRun::RequestStop).
  void RequestStop() { run_.RequestStop(); }

 private:
  const Project project_;
  const GenerationOptions options_;
  Random seeded_;
  GenerationRun run_;
  GenerationOutcome outcome_;
};

}  // namespace tavrelo
