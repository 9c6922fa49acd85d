// End-to-end generation runs (build, shingles, comparison, writing own text files) on one core:
//   BM_FullComparison (R1): every copy accepted, so 10,000 reference lists at the end;
//   BM_FirstCopyComparison (R2): the same project compared with the first copy only.
// The project: about 3 KB of HTML (some 400 words) with 30 sequential macros of 2 to 8 variants and one
// macro of 10,000 variants read from a file. Items per second are copies per second over the whole run.
//
//   BM_CompareTexts: two texts of about 1 MB each to shingle lists and one comparison, as the comparison
//   page does.

#include <benchmark/benchmark.h>

#include <random>

#include "generation/GenerationRun.h"
#include "similarity/Shingles.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo::bench {
namespace {

constexpr int kCopies = 10'000;

void RunProject(benchmark::State& state, bool firstOnly) {
  test::TempHome home;
  test::SyntheticProject project = test::MakeSyntheticProject(
      {.templateBytes = 3'000, .references = 40, .macroCount = 30, .minVariants = 2, .maxVariants = 8});
  std::string lines;
  for (int i = 0; i < kCopies; ++i) lines += "variant" + std::to_string(i) + "\r\n";
  home.Write("big.txt", lines);
  project.macros.AddMacro("big", "\\big.txt", kOrderSequential);
  project.templ.insert(project.templ.find("</p>"), " $big");

  TmyConfig config;
  config.FirstOnly = firstOnly;
  config.Threshold = 100;
  config.ClearFolder = true;
  Random random(1);
  RunResult result;
  for (auto _ : state) {
    GenerationRun run(project.templ, project.macros, config, home.path(), random);
    result = run.Run();
  }
  state.SetItemsProcessed(state.iterations() * result.built);
  state.counters["copies"] = static_cast<double>(result.built);
  state.counters["accepted"] = static_cast<double>(result.accepted);
  state.counters["template_bytes"] = static_cast<double>(project.templ.size());
}

void BM_FullComparison(benchmark::State& state) {
  RunProject(state, false);
}
BENCHMARK(BM_FullComparison)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstCopyComparison(benchmark::State& state) {
  RunProject(state, true);
}
BENCHMARK(BM_FirstCopyComparison)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    TudShingleList first, second;
    GetShingles(a, true, false, first);
    GetShingles(b, true, false, second);
    benchmark::DoNotOptimize(CompareShingles(first, second));
  }
  state.counters["bytes_each"] = static_cast<double>(a.size());
}
BENCHMARK(BM_CompareTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrelo::bench
