#pragma once

// "Размножить": the run over a project, with what both programs show of it: the similarity chart, the result
// line and, when asked, the report of every copy. The window runs it on a worker thread and stops it from
// its own; the command line runs it where it stands.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Diagnostics.h"
#include "base/Random.h"
#include "commands/Check.h"
#include "commands/Project.h"
#include "generation/GenerationRun.h"
#include "generation/RunOptions.h"
#include "generation/SimilarityChart.h"

namespace tavrelo {

struct GenerationOptions {
  RunOptions run = {};
  // Random variants drawn from a generator seeded so, for a repeatable run; else from the process's own.
  std::optional<uint64_t> seed = std::nullopt;
  int jobs = 0;         // threads of the run; 0 for all cores
  bool report = false;  // a CSV row per copy: copy,similarity,accepted
};

struct GenerationOutcome {
  RunResult result;
  SimilarityHistogram histogram;  // of every copy tested
  std::string report;             // when asked: the header and a row per copy, CR LF after each
  std::string resultText;         // the result line (ResultText)
};

class Generation {
 public:
  Generation(Project project, GenerationOptions options);

  const Project& project() const { return project_; }
  const GenerationOptions& options() const { return options_; }
  // The check the run is preceded by: its errors are references that a copy would publish as written.
  TemplateCheck Check(FindingsTold told, Diagnostics& diagnostics) const;
  // Runs to the end or to a stop request. Each copy tested is reported to "observer" once it is counted in
  // the histogram and the report. Throws what the run throws; the copies written before stay, and so does
  // what outcome() holds of them.
  const GenerationOutcome& Run(const RunObserver& observer, Diagnostics& diagnostics);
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
