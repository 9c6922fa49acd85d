#include "commands/Generate.h"

namespace tavrelo {

Generation::Generation(Project project, GenerationOptions options)
    : project_(std::move(project)),
      options_(std::move(options)),
      seeded_(options_.seed.value_or(0)),
      run_(project_.templ, project_.macros, options_.run, project_.home,
           options_.seed ? seeded_ : ProcessRandom(), options_.jobs) {}

TemplateCheck Generation::Check(FindingsTold told, Diagnostics& diagnostics) const {
  return CheckProject(project_, options_.run.copy, told, diagnostics);
}

const GenerationOutcome& Generation::Run(const RunObserver& observer, Diagnostics& diagnostics) {
  GenerationOutcome& outcome = outcome_;
  outcome = {};
  outcome.histogram.shingleWords = options_.run.measure.words;
  if (options_.report) outcome.report = "copy,similarity,accepted\r\n";
  RunObserver counting = observer;
  counting.tested = [&](const RunStatus& status) {
    outcome.histogram.Add(status);
    if (options_.report) {
      outcome.report += std::to_string(status.copy) + "," + std::to_string(status.similarity) + "," +
                        (status.copyAccepted ? "1" : "0") + "\r\n";
    }
    if (observer.tested) observer.tested(status);
  };
  outcome.result = run_.Run(counting, diagnostics);
  const RunOptions& run = options_.run;
  outcome.resultText = ResultText(run.firstOnly, run.threshold, run.measure.words, outcome.result.accepted,
                                  outcome.result.built);
  return outcome;
}

}  // namespace tavrelo
