// The dictionary page with 100,000 entries: refreshing the word list and painting it, and a word search.
// Runs on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>

#include "app/UiServices.h"
#include "app/pages/DictionaryPage.h"
#include "base/Cp1251.h"
#include "project/Workspace.h"
#include "tests/support/TestSupport.h"

namespace tavrelo::bench {
namespace {

constexpr int kEntries = 100'000;

// The page is declared last, so it is destroyed first, while the workspace and services passed to
// it still exist.
struct Fixture {
  Fixture() {
    workspace.home = home.path();
    for (int i = 0; i < kEntries; ++i) {
      DictionaryEntry word;
      word.SetText(FromUtf8("слово") + std::to_string(i));
      const int32_t position = workspace.dictionary.AddWord(word, true);
      // Chains the entries: number 5 links to 4, and number 0, with nothing before it, gets no
      // link.
      if (i > 0) workspace.dictionary.WordAt(position).AddLink(i - 1);
    }
    page = std::make_unique<DictionaryPage>(workspace, services);
    page->resize(994, 700);
    page->show();
  }
  test::TempHome home;
  Workspace workspace;
  UiServices services;
  std::unique_ptr<DictionaryPage> page;
};

// Built on the first call, which must come after main has created the QApplication, since the
// fixture makes a widget. Both benchmarks share it, so page state set by one stays for the other.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_RefreshWordList(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.page->RefreshWordList();
    // Painting is part of the refresh the user waits for.
    benchmark::DoNotOptimize(f.page->grab());
  }
  state.counters["entries"] = kEntries;
}
BENCHMARK(BM_RefreshWordList)->Unit(benchmark::kMillisecond);

void BM_FindWords(benchmark::State& state) {
  Fixture& f = Shared();
  // Set before the loop, so typing the query is not timed. No entry has exactly this text, as each
  // ends in its number.
  f.page->findChild<QLineEdit*>(QStringLiteral("entrySearchEdit"))->setText(QStringLiteral("слово12345ми"));
  for (auto _ : state) {
    f.page->FindEntries();
    benchmark::DoNotOptimize(f.page->grab());
  }
}
BENCHMARK(BM_FindWords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrelo::bench

int main(int argc, char** argv) {
  // Must precede the QApplication, whose constructor chooses the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
