// Copies per second of CopyBuilder on two synthetic projects:
//   BM_LargeTemplate: about 100 KB, 5,000 references to 200 macros, a fifth of them nested two deep;
//   BM_Article: about 3.7 KB, 160 references to 40 macros, a fifth nested.
// The arguments are the substitution order (0 sequential, 1 random) and the maximum nesting (3 as set at
// the first start; 1 builds the first level only).

#include <benchmark/benchmark.h>

#include "generation/CopyBuilder.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo::bench {
namespace {

using test::MakeSyntheticProject;
using test::SyntheticProject;
using test::SyntheticShape;

void RunCopies(benchmark::State& state, const SyntheticShape& shape) {
  SyntheticProject project = MakeSyntheticProject(shape);
  VariantsTable table = BuildVariantsTable(project.macros, '&', "/nonexistent", tavrelo::test::Ignored());
  Random random(1);
  CopyBuilder builder(project.macros, table, '$', static_cast<int>(state.range(1)), random);
  int64_t k = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string copy = builder.Build(project.templ, k++);
    bytes += copy.size();
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["template_bytes"] = static_cast<double>(project.templ.size());
  state.counters["copy_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_LargeTemplate(benchmark::State& state) {
  RunCopies(state, {.templateBytes = 100'000,
                    .references = 5'000,
                    .macroCount = 200,
                    .nestedPercent = 20,
                    .order = static_cast<int32_t>(state.range(0))});
}
BENCHMARK(BM_LargeTemplate)
    ->Args({kOrderSequential, 3})
    ->Args({kOrderRandom, 3})
    ->Args({kOrderSequential, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_Article(benchmark::State& state) {
  RunCopies(state, {.templateBytes = 3'700,
                    .references = 160,
                    .macroCount = 40,
                    .nestedPercent = 20,
                    .order = static_cast<int32_t>(state.range(0))});
}
BENCHMARK(BM_Article)
    ->Args({kOrderSequential, 3})
    ->Args({kOrderRandom, 3})
    ->Args({kOrderSequential, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrelo::bench
