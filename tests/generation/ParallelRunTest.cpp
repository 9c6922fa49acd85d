// A run on several jobs must give what a run on one gives: the same files, observer calls, statistics,
// texts, errors and random generator afterwards, also when stopped midway. Random projects of several
// shapes and settings, each run once on one job and again on more.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "base/Errors.h"
#include "generation/GenerationRun.h"
#include "similarity/Shingles.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// Everything a run leaves behind that a user or a caller can see.
struct Outcome {
  std::map<std::string, std::string> files;
  std::string calls;  // every observer call in order, with its status, texts and copy
  int64_t built = 0, accepted = 0;
  int32_t minimum = 0, maximum = 0;
  bool stopped = false;
  std::string error;
  uint64_t nextDraw = 0;  // what the random generator gives after the run

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "built " << o.built << ", accepted " << o.accepted << ", minimum " << o.minimum << ", maximum "
       << o.maximum << (o.stopped ? ", stopped" : "") << ", error \"" << o.error << "\", next draw "
       << o.nextDraw << ", " << o.files.size() << " files:";
  for (const auto& [name, bytes] : o.files) *out << " " << name << " (" << Crc32(bytes) << ")";
  *out << "\n" << o.calls;
}

std::string Describe(const RunStatus& s, bool firstOnly) {
  return std::to_string(s.copy) + " " + CopyNumberText(s.copy, s.total) + " " + std::to_string(s.similarity) +
         " " + SimilarityText(firstOnly, s.accepted, s.minimum, s.maximum) + " " +
         std::to_string(s.accepted) + (s.copyAccepted ? " +" : " -") + " new " + std::to_string(s.novelty);
}

struct Project {
  test::SyntheticProject synthetic;
  RunOptions config;
  uint64_t seed = 1;
};

// Where a stop is asked for: in the observer call "built" or "tested" of a copy, or from another thread
// after a while.
struct Stop {
  int64_t copy = -1;
  bool inBuilt = false;
  std::chrono::microseconds later{-1};
};

// Runs the project in a fresh program folder.
Outcome RunProject(const Project& p, int jobs, Stop stop = {}) {
  test::TempHome home;
  if (!p.config.clearFolder)
    std::filesystem::create_directories(home / "articles/5.txt");  // cannot be written
  Random random(p.seed);
  GenerationRun run(p.synthetic.templ, p.synthetic.macros, p.config, home.path(), random, jobs);
  Outcome outcome;
  RunObserver observer;
  observer.started = [&](const CopyCount& count) {
    outcome.calls += "started " + std::to_string(count.copies) + "\n";
  };
  observer.built = [&](const RunStatus& s, std::string_view copy) {
    outcome.calls += "built " + Describe(s, p.config.firstOnly) + " " + std::to_string(Crc32(copy)) + "\n";
    if (s.copy == stop.copy && stop.inBuilt) run.RequestStop();
  };
  observer.tested = [&](const RunStatus& s) {
    outcome.calls += "tested " + Describe(s, p.config.firstOnly) + "\n";
    if (s.copy == stop.copy && !stop.inBuilt) run.RequestStop();
  };
  std::thread stopper;
  if (stop.later.count() >= 0) {
    stopper = std::thread([&run, later = stop.later] {
      std::this_thread::sleep_for(later);
      run.RequestStop();
    });
  }
  try {
    RunResult result = run.Run(observer, test::Ignored());
    outcome.built = result.built;
    outcome.accepted = result.accepted;
    outcome.minimum = result.minimum;
    outcome.maximum = result.maximum;
    outcome.stopped = result.stopped;
  } catch (const Error& e) {
    // The message names the file, in a folder of its own for every run.
    outcome.error = e.what();
    const std::string folder = home.path().string();
    if (auto at = outcome.error.find(folder); at != std::string::npos)
      outcome.error.replace(at, folder.size(), "HOME");
  }
  if (stopper.joinable()) stopper.join();
  if (std::filesystem::exists(home / "articles")) {
    for (const auto& entry : std::filesystem::directory_iterator(home / "articles")) {
      if (entry.is_regular_file())
        outcome.files[entry.path().filename()] = home.Read("articles/" + entry.path().filename().string());
    }
  }
  outcome.nextDraw = random.Below(uint64_t{1} << 62);
  return outcome;
}

// Projects of every shape the run treats apart: sequential and random variants, nested macros, full and
// first-copy comparison, thresholds that reject some copies, HTML pages with a random frame (built one at
// a time), one file for all, a copy that cannot be written, and shingles of several lengths.
std::vector<Project> RandomProjects() {
  constexpr int32_t kShingleWords[] = {10, 3, 4, 5, 8};
  std::vector<Project> projects;
  std::mt19937 gen(13);
  for (uint32_t i = 0; i < 8; ++i) {
    Project p;
    p.synthetic = test::MakeSyntheticProject({.templateBytes = 600 + gen() % 1200,
                                              .references = 10 + static_cast<int>(gen() % 30),
                                              .macroCount = 4 + static_cast<int>(gen() % 10),
                                              .minVariants = 2,
                                              .maxVariants = 12,
                                              .nestedPercent = static_cast<int>(gen() % 40),
                                              .order = i % 2 == 0 ? kOrderSequential : kOrderRandom,
                                              .seed = i + 1});
    p.synthetic.macros.AddMacro("many", "1&2&3&4&5&6&7&8&9&10&11&12&13&14&15&16&17&18&19&20&21&22&23&24&25",
                                kOrderSequential);
    p.synthetic.templ += "$many\r\n";
    p.config.firstOnly = i % 3 == 1;
    p.config.threshold = static_cast<int32_t>(gen() % 100);
    p.config.clearFolder = i != 5;
    p.config.html = i % 4 == 3;
    p.config.articles.saveOne = i == 6;
    p.config.articles.oneLine = i == 6;
    p.config.measure.lemmatize = i % 2 == 0;
    p.config.measure.words = kShingleWords[i % std::size(kShingleWords)];
    p.config.novelty.minimum = static_cast<int32_t>(i % 3) * 10;
    p.config.novelty.profile.words = 3 + static_cast<int32_t>(i % 4);
    if (i == 7) p.synthetic.macros.AddMacro("html-title", "T1&T2&T3", kOrderRandom);
    p.seed = 100 + i;
    projects.push_back(p);
  }
  return projects;
}

TEST(ParallelRunTest, EveryJobCountGivesTheOutputOfOne) {
  for (const Project& p : RandomProjects()) {
    const Outcome one = RunProject(p, 1);
    ASSERT_TRUE(one.built > 0 || !one.error.empty());
    for (int jobs : {2, 3, 8}) {
      const Outcome many = RunProject(p, jobs);
      EXPECT_EQ(many, one) << jobs << " jobs";
    }
  }
}

// Stopping in an observer call of copy k stops every run at copy k.
TEST(ParallelRunTest, StopAtACopyGivesTheOutputOfOne) {
  std::mt19937 gen(7);
  for (const Project& p : RandomProjects()) {
    for (int64_t copy : {int64_t{0}, int64_t{1}, static_cast<int64_t>(2 + gen() % 20)}) {
      for (bool inBuilt : {true, false}) {
        const Stop stop{.copy = copy, .inBuilt = inBuilt};
        const Outcome one = RunProject(p, 1, stop);
        if (one.error.empty()) {
          EXPECT_TRUE(one.stopped);
          EXPECT_EQ(one.built, copy + 1);
        }
        for (int jobs : {2, 4}) {
          EXPECT_EQ(RunProject(p, jobs, stop), one) << jobs << " jobs, stop at " << copy << " " << inBuilt;
        }
      }
    }
  }
}

// A stop from another thread lands at whatever copy the run has reached; the run must then be the one-job
// run stopped at that copy, after testing it.
TEST(ParallelRunTest, StopFromAnotherThreadGivesTheOutputOfOneStoppedThere) {
  const Project p = RandomProjects()[0];
  for (int delay : {0, 300, 1000, 3000, 10000}) {
    const Outcome many = RunProject(p, 3, {.later = std::chrono::microseconds(delay)});
    ASSERT_GT(many.built, 0);
    if (!many.stopped) continue;  // finished before the request came
    EXPECT_EQ(many, RunProject(p, 1, {.copy = many.built - 1})) << "stopped at " << many.built - 1;
  }
}

}  // namespace
}  // namespace tavrelo
