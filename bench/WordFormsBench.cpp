// "Найти Синонимы" with word forms, on 200 KB of real Russian text (the Russian Debian FAQ of debian-faq-ru,
// repeated to that size) with the Russian thesaurus of mythes-ru imported:
//   BM_FindSynonymsExact: matching the entries' texts only, for comparison in the same run;
//   BM_FindSynonymsWordForms: with word forms, loading the Russian Hunspell dictionary (hunspell-ru) in
//     every iteration, as the first use in a window or a command-line run does (freeing it is not timed:
//     the window keeps it, the command line ends);
//   BM_FindSynonymsWordFormsLoaded/LEVEL: the same with the dictionary loaded before, as every later use in
//     a window, at each confidence (0 cautious, 1 normal, 2 bold; the goal: under 0.2 s at every level);
//   BM_LoadRussianWordForms: the loading alone.
// Each skips with a message when a package is missing.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/RussianFaq.h"
#include "commands/Dictionary.h"
#include "dictionary/SynonymFinder.h"
#include "dictionary/SynonymImport.h"
#include "dictionary/WordForms.h"

namespace tavrelo::bench {
namespace {

constexpr size_t kTextBytes = 200 * 1024;

struct FormsData {
  FormsData() {
    const std::string faq = RussianFaq();
    if (faq.empty() || InstalledThesaurus().empty()) return;
    AddSynonymGroups(dictionary, ReadSynonymSource({}, {}, FileSystem()));
    while (text.size() < kTextBytes) text += faq;
    text.resize(kTextBytes);
  }
  SynonymDictionary dictionary;
  std::string text;  // empty when a package is missing
};

const FormsData& Data() {
  static const FormsData data;
  return data;
}

bool Missing(benchmark::State& state, bool needsHunspell) {
  if (Data().text.empty()) {
    state.SkipWithError("needs debian-faq-ru and mythes-ru");
    return true;
  }
  if (needsHunspell && !RussianWordForms().Installed()) {
    state.SkipWithError("needs hunspell-ru");
    return true;
  }
  return false;
}

void Count(benchmark::State& state, const SynonymResult& result) {
  state.counters["text_bytes"] = static_cast<double>(Data().text.size());
  state.counters["references"] = result.references;
  state.counters["by_form"] = result.formReferences;
}

void BM_FindSynonymsExact(benchmark::State& state) {
  if (Missing(state, false)) return;
  SynonymResult result;
  for (auto _ : state) {
    std::string text = Data().text;
    MacroSet macros;
    result = FindSynonyms(Data().dictionary, text, macros, '$', '&');
    benchmark::DoNotOptimize(text);
  }
  Count(state, result);
}
BENCHMARK(BM_FindSynonymsExact)->Unit(benchmark::kMillisecond);

void BM_FindSynonymsWordForms(benchmark::State& state) {
  if (Missing(state, true)) return;
  SynonymResult result;
  for (auto _ : state) {
    auto russian = std::make_unique<RussianWordForms>();
    std::string text = Data().text;
    MacroSet macros;
    result = FindSynonyms(Data().dictionary, text, macros, '$', '&', {.wordForms = russian->Get()});
    benchmark::DoNotOptimize(text);
    state.PauseTiming();
    russian.reset();
    state.ResumeTiming();
  }
  Count(state, result);
}
BENCHMARK(BM_FindSynonymsWordForms)->Unit(benchmark::kMillisecond);

void BM_FindSynonymsWordFormsLoaded(benchmark::State& state) {
  if (Missing(state, true)) return;
  RussianWordForms russian;
  russian.Get();
  const auto level = static_cast<SynonymConfidence>(state.range(0));
  SynonymResult result;
  for (auto _ : state) {
    std::string text = Data().text;
    MacroSet macros;
    result = FindSynonyms(Data().dictionary, text, macros, '$', '&',
                          {.wordForms = russian.Get(), .confidence = level});
    benchmark::DoNotOptimize(text);
  }
  Count(state, result);
}
BENCHMARK(BM_FindSynonymsWordFormsLoaded)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadRussianWordForms(benchmark::State& state) {
  if (Missing(state, true)) return;
  for (auto _ : state) {
    auto russian = std::make_unique<RussianWordForms>();
    benchmark::DoNotOptimize(russian->Get());
    state.PauseTiming();
    russian.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadRussianWordForms)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrelo::bench
