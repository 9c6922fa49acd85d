// End-to-end generation runs (build, shingles, comparison, writing own text files), with the number of
// copies and of jobs as arguments (BM_FullComparison/10000/2: 10,000 copies on two jobs):
//   BM_FullComparison: every copy accepted, so as many reference lists at the end as copies;
//   BM_FirstCopyComparison: the same project compared with the first copy only. Also times "cp -r" of the
//   written articles folder right after the run: cp_r_seconds, and run_per_cp_r, the run's time over it.
//   ...Words: the same with the shingle length as a third argument (BM_FullComparisonWords/10000/2/4).
// The project: about 3 KB of HTML (some 400 words) with 30 sequential macros of 2 to 8 variants and one
// macro with one variant per copy, read from a file. Items per second are copies per second over the whole
// run. Peak memory: run one case alone under /usr/bin/time -v.
//
//   BM_ArticleRunFirstCopy, BM_ArticleRunFull: the article project of tests/support/ArticleProject.h (a 3 KB
//   article, 30 macros of short variants referred to in lower case and with a capital, one macro of a
//   variant per copy from a file), lemmatised, own text files, threshold 100, with copies and jobs as
//   arguments (0 jobs: all cores); also run_per_cp_r.
//
//   BM_CompareTexts: two texts of about 1 MB each to shingle lists and one comparison, as the comparison
//   page does.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "generation/GenerationRun.h"
#include "similarity/Shingles.h"
#include "tests/support/ArticleProject.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo::bench {
namespace {

// Runs the project in "home" (its variants files written there) and reports the figures; the run per
// "cp -r" of its files for first-copy comparison, or for every run when "timeCopying".
void TimeRuns(benchmark::State& state, const test::TempHome& home, const std::string& templ,
              const MacroSet& macros, const RunOptions& config, int jobs, bool timeCopying) {
  Random random(1);
  RunResult result;
  std::chrono::duration<double> runSeconds{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    GenerationRun run(templ, macros, config, home.path(), random, jobs);
    result = run.Run({}, test::Ignored());
    runSeconds = std::chrono::steady_clock::now() - start;
  }
  state.SetItemsProcessed(state.iterations() * result.built);
  if (timeCopying) {
    // What writing the same files costs the system, measured right after on the same folder.
    const auto copy = home / "copied";
    const std::string command = "cp -r '" + (home / "articles").string() + "' '" + copy.string() + "'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp -r failed");
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    state.counters["cp_r_seconds"] = seconds.count();
    state.counters["run_per_cp_r"] = runSeconds.count() / seconds.count();
  }
  state.counters["copies"] = static_cast<double>(result.built);
  state.counters["accepted"] = static_cast<double>(result.accepted);
  state.counters["template_bytes"] = static_cast<double>(templ.size());
}

void RunProject(benchmark::State& state, bool firstOnly, int32_t shingleWords = kDefaultShingleWords) {
  const auto copies = static_cast<int>(state.range(0));
  const auto jobs = static_cast<int>(state.range(1));
  test::TempHome home;
  test::SyntheticProject project = test::MakeSyntheticProject(
      {.templateBytes = 3'000, .references = 40, .macroCount = 30, .minVariants = 2, .maxVariants = 8});
  std::string lines;
  for (int i = 0; i < copies; ++i) lines += "variant" + std::to_string(i) + "\r\n";
  home.Write("big.txt", lines);
  project.macros.AddMacro("big", "\\big.txt", kOrderSequential);
  project.templ.insert(project.templ.find("</p>"), " $big");

  RunOptions config;
  config.firstOnly = firstOnly;
  config.threshold = 100;
  config.clearFolder = true;
  config.measure.words = shingleWords;
  TimeRuns(state, home, project.templ, project.macros, config, jobs, firstOnly);
}

void RunArticle(benchmark::State& state, bool firstOnly) {
  test::TempHome home;
  const test::ArticleProject project = test::MakeArticleProject(state.range(0));
  home.Write("keywords.txt", project.keywords);
  RunOptions config;
  config.firstOnly = firstOnly;
  config.threshold = 100;
  config.clearFolder = true;
  config.measure.lemmatize = true;
  TimeRuns(state, home, project.templ, project.macros, config, static_cast<int>(state.range(1)), true);
}

// Copies 10,000 to 100,000 on one job and on two.
void CopiesAndJobs(benchmark::internal::Benchmark* b) {
  for (int64_t copies : {10'000, 20'000, 40'000, 100'000}) {
    for (int64_t jobs : {1, 2}) b->Args({copies, jobs});
  }
}

void BM_FullComparison(benchmark::State& state) {
  RunProject(state, false);
}
BENCHMARK(BM_FullComparison)
    ->Apply(CopiesAndJobs)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FirstCopyComparison(benchmark::State& state) {
  RunProject(state, true);
}
BENCHMARK(BM_FirstCopyComparison)
    ->Apply(CopiesAndJobs)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FullComparisonWords(benchmark::State& state) {
  RunProject(state, false, static_cast<int32_t>(state.range(2)));
}
BENCHMARK(BM_FullComparisonWords)
    ->ArgsProduct({{10'000}, {1, 2}, {10, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FirstCopyComparisonWords(benchmark::State& state) {
  RunProject(state, true, static_cast<int32_t>(state.range(2)));
}
BENCHMARK(BM_FirstCopyComparisonWords)
    ->ArgsProduct({{10'000}, {1, 2}, {10, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ArticleRunFirstCopy(benchmark::State& state) {
  RunArticle(state, true);
}
BENCHMARK(BM_ArticleRunFirstCopy)
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ArticleRunFull(benchmark::State& state) {
  RunArticle(state, false);
}
BENCHMARK(BM_ArticleRunFull)
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// About 1 MB of HTML paragraphs: the synthetic template with its references left in.
std::string MegabyteOfText(uint32_t seed) {
  return test::MakeSyntheticProject(
             {.templateBytes = 1'000'000, .references = 500, .macroCount = 2, .seed = seed})
      .templ;
}

void BM_CompareTexts(benchmark::State& state) {
  const std::string a = MegabyteOfText(1);
  const std::string b = MegabyteOfText(2);
  for (auto _ : state) {
    ShingleList first, second;
    GetShingles(a, {.dropStopWords = false}, first);
    GetShingles(b, {.dropStopWords = false}, second);
    benchmark::DoNotOptimize(CompareShingles(first, second));
  }
  state.counters["bytes_each"] = static_cast<double>(a.size());
}
BENCHMARK(BM_CompareTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrelo::bench
