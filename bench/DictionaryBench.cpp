// The synonym dictionary at the sizes users reach:
//   BM_FindSynonyms: "Найти Синонимы" with the Russian thesaurus of mythes-ru imported (synthetic data of
//     the same shape, 32,000 entries with 10,000 linked, where it is not installed) on a 200 KB text; the
//     argument is 0 for the default that leaves markup alone, 1 for --all-text;
//   BM_FindSynonymsStraightforward: the same replacements as ReplaceWithMacro makes them, entry after entry,
//     each scanning the whole text (no markup skipped), for comparison;
//   BM_ImportThesaurus: reading and adding th_ru_RU_v2.dat to an empty dictionary;
//   BM_LoadDictionary, BM_SaveDictionary: base.dic of 100,000 entries;
//   BM_FindAll: a word search over 100,000 entries.

#include <benchmark/benchmark.h>

#include "base/Cp1251.h"
#include "base/TextFile.h"
#include "commands/Dictionary.h"
#include "dictionary/SynonymFinder.h"
#include "dictionary/SynonymImport.h"
#include "tests/support/ReplaceWithMacro.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TestSupport.h"

namespace tavrelo::bench {
namespace {

constexpr size_t kTextBytes = 200 * 1024;
constexpr int32_t kLargeDictionary = 100'000;

struct FinderData {
  FinderData() {
    if (!InstalledThesaurus().empty()) {
      AddSynonymGroups(dictionary, ReadSynonymSource({}, {}, FileSystem()));
      source = "thesaurus";
    } else {
      dictionary = test::MakeSyntheticDictionary(32'000, 10'000);
      source = "synthetic";
    }
    text = test::MakeDictionaryText(dictionary, kTextBytes);
  }
  SynonymDictionary dictionary;
  std::string text;
  std::string source;
};

const FinderData& Finder() {
  static const FinderData data;
  return data;
}

void BM_FindSynonyms(benchmark::State& state) {
  const FinderData& data = Finder();
  const auto scope = state.range(0) == 0 ? SynonymScope::kTextOnly : SynonymScope::kAllText;
  SynonymResult result;
  for (auto _ : state) {
    std::string text = data.text;
    MacroSet macros;
    result = FindSynonyms(data.dictionary, text, macros, '$', '&', {.scope = scope});
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(data.source);
  state.counters["entries"] = data.dictionary.Count();
  state.counters["text_bytes"] = static_cast<double>(data.text.size());
  state.counters["references"] = result.references;
  state.counters["macros"] = result.macrosAdded;
}
BENCHMARK(BM_FindSynonyms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindSynonymsStraightforward(benchmark::State& state) {
  const FinderData& data = Finder();
  for (auto _ : state) {
    std::string text = data.text;
    for (int32_t i = 0; i < data.dictionary.Count(); ++i)
      test::ReplaceWithMacro(data.dictionary, i, text, '$', '&');
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(data.source);
}
BENCHMARK(BM_FindSynonymsStraightforward)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportThesaurus(benchmark::State& state) {
  if (InstalledThesaurus().empty()) {
    state.SkipWithError("mythes-ru is not installed");
    return;
  }
  ImportSummary summary;
  for (auto _ : state) {
    SynonymDictionary dictionary;
    summary = AddSynonymGroups(dictionary, ReadSynonymSource({}, {}, FileSystem()));
    benchmark::DoNotOptimize(dictionary);
  }
  state.counters["entries"] = static_cast<double>(summary.entriesAdded);
  state.counters["links"] = static_cast<double>(summary.linksAdded);
}
BENCHMARK(BM_ImportThesaurus)->Unit(benchmark::kMillisecond);

struct LargeDictionary {
  LargeDictionary() : dictionary(test::MakeSyntheticDictionary(kLargeDictionary, kLargeDictionary / 3)) {
    dictionary.SaveToFile(home / "base.dic");
  }
  test::TempHome home;
  SynonymDictionary dictionary;
};

const LargeDictionary& Large() {
  static const LargeDictionary data;
  return data;
}

void BM_LoadDictionary(benchmark::State& state) {
  const LargeDictionary& data = Large();
  int32_t entries = 0;
  for (auto _ : state) {
    SynonymDictionary dictionary;
    dictionary.LoadFromFile(data.home / "base.dic");
    entries = dictionary.Count();
    benchmark::DoNotOptimize(dictionary);
  }
  state.counters["entries"] = entries;
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

void BM_SaveDictionary(benchmark::State& state) {
  const LargeDictionary& data = Large();
  for (auto _ : state) data.dictionary.SaveToFile(data.home / "saved.dic");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(data.home / "saved.dic"));
}
BENCHMARK(BM_SaveDictionary)->Unit(benchmark::kMillisecond);

void BM_FindAll(benchmark::State& state) {
  const LargeDictionary& data = Large();
  const std::string query = FromUtf8("Синонимами");
  size_t found = 0;
  for (auto _ : state) {
    std::vector<std::string> texts;
    std::vector<int32_t> positions;
    data.dictionary.FindAll(query, texts, positions);
    found = texts.size();
    benchmark::DoNotOptimize(positions);
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrelo::bench
