// "Собрать метки" over a text that names N new macros, into a set that grows to N: the time per name should
// not grow with N (items per second alike at 8,000 and 100,000).
//   tavrelo_bench --benchmark_filter=BM_CollectMacros

#include <benchmark/benchmark.h>

#include <string>

#include "macros/MacroCollection.h"

namespace tavrelo::bench {
namespace {

void BM_CollectMacros(benchmark::State& state) {
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += "$macro" + std::to_string(i) + "\r\n";
  for (auto _ : state) {
    MacroSet macros;
    benchmark::DoNotOptimize(CollectMacrosFromText(text, macros, '$'));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectMacros)->Arg(8'000)->Arg(16'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrelo::bench
