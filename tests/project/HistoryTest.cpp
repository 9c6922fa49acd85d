#include "project/History.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "project/HistoryFiles.h"
#include "similarity/Shingles.h"
#include "tests/support/NaiveChecker.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Texts of a few hundred words over a small vocabulary, like copies of one template.
std::vector<std::string> Texts(uint32_t seed, int count) {
  static const std::vector<std::string> vocabulary = test::Ws(
      {"чай",           "заварка", "вода", "кипяток", "чайник", "лист",   "аромат",  "вкус",    "минута",
       "настой",        "в",       "и",    "на",      "он",     "черный", "зеленый", "крепкий", "мягкий",
       "<b>свежий</b>", "пить"});
  std::mt19937 gen(seed);
  std::vector<std::string> texts;
  for (int t = 0; t < count; ++t) {
    std::string text;
    const int words = 80 + static_cast<int>(gen() % 200);
    for (int w = 0; w < words; ++w) text += vocabulary[gen() % vocabulary.size()] + " ";
    texts.push_back(text);
  }
  return texts;
}

size_t NaiveDistinct(const std::vector<std::string>& texts, const CheckerProfile& profile) {
  std::set<std::string> all;
  for (const std::string& text : texts) {
    WordList words;
    ReadWords(text, words);
    const auto shingles = test::NaiveCheckerShingles(words, profile);
    all.insert(shingles.begin(), shingles.end());
  }
  return all.size();
}

size_t Distinct(const ShingleSets& sets) {
  std::set<uint64_t> all;
  for (const auto& set : sets) all.insert(set->Hashes().begin(), set->Hashes().end());
  return all.size();
}

ShingleSets Load(const test::TempHome& home, const CheckerProfile& profile, Diagnostics& diagnostics) {
  WorkerPool pool(3);
  return History(home.path()).Shingles(CheckerReader(profile), pool, {}, diagnostics);
}

void Record(const test::TempHome& home, const std::vector<std::string>& texts,
            HistoryKind kind = HistoryKind::kRunCopies) {
  HistoryRecorder recorder(home.path(), kind);
  for (const std::string& text : texts) recorder.Add(text);
  recorder.Finish();
}

// What the runs and the added folders put in is what comes out, for the profile of the runs and for any
// other, from the saved sets or the texts themselves; the summary counts runs, copies and texts.
TEST(HistoryTest, HoldsTheTextsOfEveryRunForEveryProfile) {
  test::TempHome home;
  EXPECT_TRUE(History(home.path()).Summary().Empty());
  EXPECT_TRUE(Load(home, {}, test::Ignored()).empty());
  // Enough text for several batches in the first run.
  const std::vector<std::string> first = Texts(1, 1000), second = Texts(2, 40), published = Texts(3, 10);
  Record(home, first);
  Record(home, second);
  Record(home, published, HistoryKind::kPublishedTexts);
  const HistorySummary summary = History(home.path()).Summary();
  EXPECT_EQ(summary.runs, 2);
  EXPECT_EQ(summary.copies, 1040);
  EXPECT_EQ(summary.published, 10);
  EXPECT_GT(summary.since, 0);
  EXPECT_GT(ScanHistoryLog(home / "history/copies.log").batches.size(), 3u);

  std::vector<std::string> all = first;
  all.insert(all.end(), second.begin(), second.end());
  all.insert(all.end(), published.begin(), published.end());
  for (const CheckerProfile& profile :
       {CheckerProfile{}, CheckerProfile{.words = 10, .stopWords = CheckerStopWords::kClassic},
        CheckerProfile{.words = 3, .forms = CheckerForms::kAsWritten}}) {
    Diagnostics diagnostics;
    const size_t expected = NaiveDistinct(all, profile);
    EXPECT_EQ(Distinct(Load(home, profile, diagnostics)), expected) << CheckerProfileKey(profile);
    // A second time from what the first saved.
    EXPECT_EQ(Distinct(Load(home, profile, diagnostics)), expected);
    EXPECT_TRUE(diagnostics.empty());
  }
  // A set a run saves of what it appended is taken as it is, beside the one of what was read before.
  {
    const std::vector<std::string> third = Texts(4, 5);
    HistoryRecorder recorder(home.path(), HistoryKind::kRunCopies);
    for (const std::string& text : third) recorder.Add(text);
    recorder.Finish();
    std::vector<uint64_t> shingles, one;
    for (const std::string& text : third) {
      CheckerReader({}).ShinglesOfText(text, one);
      shingles.insert(shingles.end(), one.begin(), one.end());
    }
    recorder.SaveShingles(CheckerProfileKey({}), SortedShingles::Of(shingles).Hashes());
    all.insert(all.end(), third.begin(), third.end());
  }
  EXPECT_EQ(Distinct(Load(home, {}, test::Ignored())), NaiveDistinct(all, {}));
}

// A write that fails, a batch a killed program left half written and a batch changed on disk: the history
// holds whole batches, reads every whole one, and takes more after them.
TEST(HistoryTest, WholeBatchesSurviveAFullDiskAKillAndDamage) {
  test::TempHome home;
  const std::vector<std::string> kept = Texts(5, 30);
  Record(home, kept);
  const std::string before = home.Read("history/copies.log");

  // A full disk: the batch is cut back, the error told.
  {
    HistoryRecorder recorder(home.path(), HistoryKind::kRunCopies);
    recorder.Add(Texts(6, 1)[0]);
    SetReplaceFaultForTesting([](ReplaceStep step) { return step == ReplaceStep::kWrite; });
    EXPECT_THROW(recorder.Finish(), IoError);
    SetReplaceFaultForTesting({});
  }
  EXPECT_EQ(home.Read("history/copies.log"), before);

  // Half a batch at the end, as a machine that went down would leave it: not read, cut by the next run.
  const std::string batch = EncodeHistoryBatch(HistoryKind::kRunCopies, 1, 2, Texts(7, 3));
  home.Write("history/copies.log", before + batch.substr(0, batch.size() / 2));
  EXPECT_TRUE(ScanHistoryLog(home / "history/copies.log").tornTail);
  EXPECT_EQ(Distinct(Load(home, {}, test::Ignored())), NaiveDistinct(kept, {}));
  const std::vector<std::string> more = Texts(8, 4);
  Record(home, more);
  std::vector<std::string> all = kept;
  all.insert(all.end(), more.begin(), more.end());
  EXPECT_EQ(Distinct(Load(home, CheckerProfile{.words = 5}, test::Ignored())),
            NaiveDistinct(all, {.words = 5}));

  // A head destroyed in the middle: the batches after it are still found, and recording goes on after them.
  {
    test::TempHome other;
    const std::vector<std::string> a = Texts(21, 3), b = Texts(22, 3), c = Texts(23, 3), d = Texts(24, 3);
    Record(other, a);
    const size_t second = other.Read("history/copies.log").size();
    Record(other, b);
    Record(other, c);
    std::string damaged = other.Read("history/copies.log");
    damaged[second] = 'X';
    other.Write("history/copies.log", damaged);
    EXPECT_EQ(ScanHistoryLog(other / "history/copies.log").damaged, 1);
    Record(other, d);
    Diagnostics told;
    std::vector<std::string> readable = a;
    readable.insert(readable.end(), c.begin(), c.end());
    readable.insert(readable.end(), d.begin(), d.end());
    EXPECT_EQ(Distinct(Load(other, {}, told)), NaiveDistinct(readable, {}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].message.find("повреждено мест: 1"), std::string::npos) << told[0].message;
  }

  // A changed byte inside the first batch: that batch is left out with a warning, the next one is read.
  std::string log = home.Read("history/copies.log");
  log[60] = static_cast<char>(log[60] ^ 0x55);
  home.Write("history/copies.log", log);
  for (const auto& file : std::filesystem::directory_iterator(home / "history"))
    if (file.path().extension() == ".bin") std::filesystem::remove(file.path());
  Diagnostics diagnostics;
  EXPECT_EQ(Distinct(Load(home, {}, diagnostics)), NaiveDistinct(more, {}));
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].message.find("поврежден пакет"), std::string::npos) << diagnostics[0].message;
}

// A program killed at any moment of recording leaves a log of whole batches that the next one goes on.
TEST(HistoryTest, AKillAtAnyMomentLeavesWholeBatches) {
  std::mt19937 gen(9);
  const std::vector<std::string> texts = Texts(10, 400);
  for (int attempt = 0; attempt < 6; ++attempt) {
    test::TempHome home;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        HistoryRecorder recorder(home.path(), HistoryKind::kRunCopies);
        for (const std::string& text : texts) recorder.Add(text);
        recorder.Finish();
      }
    }
    usleep(static_cast<useconds_t>(20000 + gen() % 200000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const HistoryLogScan scan = ScanHistoryLog(home / "history/copies.log");
    EXPECT_FALSE(scan.damaged);
    for (const HistoryBatch& batch : scan.batches)
      EXPECT_NO_THROW(ReadHistoryBatch(home / "history/copies.log", batch));
    Record(home, {texts[0]});
    Diagnostics diagnostics;
    EXPECT_FALSE(Load(home, {}, diagnostics).empty());
    EXPECT_TRUE(diagnostics.empty());
  }
}

// One recorder at a time, and nothing is taken out of the history while one records; taking out a run
// that is no longer the last addition takes out nothing.
TEST(HistoryTest, OneWriterAtATime) {
  test::TempHome home;
  {
    HistoryRecorder first(home.path(), HistoryKind::kRunCopies);
    first.Add(Texts(30, 1)[0]);
    EXPECT_THROW(HistoryRecorder(home.path(), HistoryKind::kPublishedTexts), IoError);
    EXPECT_THROW(History(home.path()).Clear(), IoError);
    EXPECT_THROW(History(home.path()).ForgetLastAddition(), IoError);
    first.Finish();
    EXPECT_EQ(first.Appended(), 1);
  }
  Record(home, Texts(31, 2));
  const History history(home.path());
  const auto last = history.LastAddition();
  ASSERT_TRUE(last);
  EXPECT_FALSE(history.ForgetLastAddition(last->run + 1));
  EXPECT_EQ(history.Summary().copies, 3);
  EXPECT_TRUE(history.ForgetLastAddition(last->run));
  EXPECT_EQ(history.Summary().copies, 1);
}

// A saved set that is broken is read again from the texts; the last addition can be taken out again, and
// clearing leaves nothing.
TEST(HistoryTest, BrokenSetsForgettingAndClearing) {
  test::TempHome home;
  const std::vector<std::string> first = Texts(11, 20), second = Texts(12, 5);
  Record(home, first);
  Load(home, {}, test::Ignored());
  for (const auto& file : std::filesystem::directory_iterator(home / "history")) {
    if (file.path().extension() != ".bin") continue;
    std::string bytes = home.Read("history/" + file.path().filename().string());
    bytes[bytes.size() / 2] ^= 1;
    home.Write("history/" + file.path().filename().string(), bytes);
  }
  EXPECT_EQ(Distinct(Load(home, {}, test::Ignored())), NaiveDistinct(first, {}));

  // A set of a program that hashed otherwise is of use to no profile and goes; another profile's stays.
  CheckerProfile other;
  other.words = 5;
  Load(home, other, test::Ignored());
  const std::string otherKey = CheckerProfileKey(other);
  std::string stale;
  for (const ShingleFile& file : ListShingleFiles(home / "history")) {
    if (file.profileKey != otherKey) continue;
    stale = "shingles-" + otherKey.substr(0, otherKey.rfind('-')) + "-00000000-" + std::to_string(file.from) +
            "-" + std::to_string(file.to) + ".bin";
    std::filesystem::copy_file(file.path, home / "history" / stale);
  }
  ASSERT_FALSE(stale.empty());
  Load(home, {}, test::Ignored());
  EXPECT_FALSE(std::filesystem::exists(home / "history" / stale));
  EXPECT_TRUE(std::ranges::any_of(ListShingleFiles(home / "history"),
                                  [&](const ShingleFile& file) { return file.profileKey == otherKey; }));

  Record(home, second, HistoryKind::kPublishedTexts);
  EXPECT_EQ(Distinct(Load(home, {}, test::Ignored())), NaiveDistinct(
                                                           [&] {
                                                             auto all = first;
                                                             all.insert(all.end(), second.begin(),
                                                                        second.end());
                                                             return all;
                                                           }(),
                                                           {}));
  const History history(home.path());
  const auto last = history.ForgetLastAddition();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->kind, HistoryKind::kPublishedTexts);
  EXPECT_EQ(last->texts, 5);
  EXPECT_EQ(history.Summary().published, 0);
  EXPECT_EQ(Distinct(Load(home, {}, test::Ignored())), NaiveDistinct(first, {}));
  history.Clear();
  EXPECT_TRUE(history.Summary().Empty());
  EXPECT_TRUE(Load(home, {}, test::Ignored()).empty());
  EXPECT_FALSE(history.ForgetLastAddition());
  EXPECT_EQ(HistorySummaryText(history.Summary()), "История пуста");
}

}  // namespace
}  // namespace tavrelo
