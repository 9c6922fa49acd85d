// A run's new text, counted the plain way beside it: every copy's checker shingles as strings against
// those of every copy accepted before it and of the texts known before the run.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "generation/GenerationRun.h"
#include "similarity/Shingles.h"
#include "tests/support/NaiveChecker.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

std::set<std::string> NaiveOf(std::string_view text, const CheckerProfile& profile) {
  WordList words;
  ReadWords(text, words);
  return test::NaiveCheckerShingles(words, profile);
}

struct Tested {
  std::string text;
  RunStatus status;
};

// A copy is accepted when it passes the classic rule and has at least the minimum of new text; the new
// text of each, the statistics and what the run adds to the history are those of plain string sets, on
// any number of jobs.
TEST(NoveltyRunTest, EveryCopyIsNewAgainstTheCopiesAcceptedBeforeItAndTheEarlierTexts) {
  std::mt19937 gen(30);
  for (uint32_t round = 0; round < 12; ++round) {
    test::SyntheticProject project =
        test::MakeSyntheticProject({.templateBytes = 500 + gen() % 800,
                                    .references = 8 + static_cast<int>(gen() % 20),
                                    .macroCount = 3 + static_cast<int>(gen() % 6),
                                    .order = round % 2 == 0 ? kOrderSequential : kOrderRandom,
                                    .seed = round + 1});
    project.macros.AddMacro("many", "1&2&3&4&5&6&7&8&9&10&11&12&13&14&15&16&17&18&19&20", kOrderSequential);
    project.templ += "$many\r\n";
    RunOptions options;
    options.threshold = 30 + static_cast<int32_t>(gen() % 71);
    options.firstOnly = round % 3 == 0;
    options.novelty.profile = {
        .words = 3 + static_cast<int32_t>(round % 5),
        .stopWords = round % 2 ? CheckerStopWords::kClassic : CheckerStopWords::kFunctionWords,
        .forms = round % 3 == 1 ? CheckerForms::kAsWritten : CheckerForms::kEmulated};
    options.novelty.minimum = static_cast<int32_t>(round % 4) * 15;
    const CheckerProfile& profile = options.novelty.profile;

    // Earlier texts: copies of the template built by another run, and one text of its own.
    std::vector<std::string> earlier = {project.templ};
    {
      test::TempHome home;
      Random random(round);
      GenerationRun other(project.templ, project.macros, {}, home.path(), random, 1);
      other.WriteNothing();
      RunObserver collect;
      collect.built = [&](const RunStatus& s, std::string_view text) {
        if (s.copy % 7 == 3) earlier.emplace_back(text);
      };
      other.Run(collect, test::Ignored());
    }
    std::set<std::string> known;
    std::vector<uint64_t> earlierHashes;
    const CheckerReader reader(profile);
    for (const std::string& text : earlier) {
      const auto naive = NaiveOf(text, profile);
      known.insert(naive.begin(), naive.end());
      std::vector<uint64_t> shingles;
      reader.ShinglesOfText(text, shingles);
      earlierHashes.insert(earlierHashes.end(), shingles.begin(), shingles.end());
    }
    const auto history = std::make_shared<const SortedShingles>(SortedShingles::Of(earlierHashes));

    for (int jobs : {1, 3}) {
      test::TempHome home;
      Random random(round + 50);
      GenerationRun run(project.templ, project.macros, options, home.path(), random, jobs);
      run.WriteNothing();
      run.SetNoveltyReferences({.history = {history}});
      std::vector<Tested> copies;
      RunObserver observer;
      observer.built = [&](const RunStatus&, std::string_view text) {
        copies.push_back({std::string(text), {}});
      };
      observer.tested = [&](const RunStatus& s) { copies.back().status = s; };
      const RunResult result = run.Run(observer, test::Ignored());
      ASSERT_EQ(static_cast<int64_t>(copies.size()), result.built);

      std::set<std::string> references = known, added;
      PercentSpread all, accepted;
      for (const Tested& copy : copies) {
        const auto shingles = NaiveOf(copy.text, profile);
        const size_t unseen = test::NaiveUnseen(shingles, references);
        const int32_t novelty = NoveltyPercent(unseen, shingles.size());
        ASSERT_EQ(copy.status.novelty, novelty) << "round " << round << " copy " << copy.status.copy;
        const bool pass = copy.status.similarity <= options.threshold && novelty >= options.novelty.minimum;
        ASSERT_EQ(copy.status.copyAccepted, pass) << "round " << round << " copy " << copy.status.copy;
        all.Add(novelty);
        if (!pass) continue;
        accepted.Add(novelty);
        for (const std::string& shingle : shingles) {
          if (!known.contains(shingle)) added.insert(shingle);
          references.insert(shingle);
        }
      }
      EXPECT_EQ(result.novelty.all.least, all.least);
      EXPECT_EQ(result.novelty.all.sum, all.sum);
      EXPECT_EQ(result.novelty.accepted.most, accepted.most);
      EXPECT_EQ(result.novelty.accepted.count, result.accepted);
      EXPECT_EQ(run.NewShingles().Size(), added.size()) << "round " << round;
    }
  }
}

// Texts the run is told were published count as the history does, and what the run adds to the history
// still holds the shingles its copies share with them.
TEST(NoveltyRunTest, PublishedTextsCountAndStayOutOfNothing) {
  test::SyntheticProject project =
      test::MakeSyntheticProject({.templateBytes = 800, .references = 12, .macroCount = 4, .seed = 3});
  RunOptions options;
  options.threshold = 100;
  const CheckerReader reader(options.novelty.profile);
  std::vector<uint64_t> templateShingles;
  reader.ShinglesOfText(project.templ, templateShingles);
  auto run = [&](std::shared_ptr<const SortedShingles> published) {
    test::TempHome home;
    Random random(1);
    GenerationRun generation(project.templ, project.macros, options, home.path(), random, 2);
    generation.WriteNothing();
    generation.SetNoveltyReferences({.published = std::move(published)});
    RunObserver observer;
    int32_t first = -1;
    observer.tested = [&](const RunStatus& s) {
      if (s.copy == 0) first = s.novelty;
    };
    generation.Run(observer, test::Ignored());
    return std::pair{first, generation.NewShingles().Size()};
  };
  const auto [alone, addedAlone] = run(nullptr);
  const auto [against, addedAgainst] =
      run(std::make_shared<const SortedShingles>(SortedShingles::Of(templateShingles)));
  EXPECT_EQ(alone, 100);
  EXPECT_LT(against, alone);
  EXPECT_EQ(addedAgainst, addedAlone);
}

}  // namespace
}  // namespace tavrelo
