/*
 * Carries out whole generation runs in a temporary home folder and checks which copies are built,
 * accepted and written, which similarities are reported, and how a run stops, fails, is previewed
 * or is refused. A fixture holds the template, macros, options and a seeded random source; a test
 * adjusts them before starting a run. For each copy the observer's built callback comes first,
 * with the text, and tested follows with the similarity and the verdict. The tests compare what
 * these callbacks recorded with the files in the articles folder. The last test covers only the
 * progress and result texts.
 */
#include "generation/GenerationRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Errors.h"
#include "base/FileLock.h"
#include "base/ProgramFolder.h"
#include "base/TextFile.h"
#include "generation/CopyPreview.h"
#include "similarity/Shingles.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Twelve words around one macro: copies differ in one word, so a sequential macro with c variants gives
// copies whose similarity to each other is 0 % or 100 %.
struct RunFixture {
  // The limit is inclusive, so a threshold of 100 accepts even exact repeats; tests that need
  // rejections lower it.
  RunFixture() {
    config.threshold = 100;
    config.clearFolder = true;
  }
  // Reads the fields as they are at the call, so tests set them beforehand. The statuses are
  // appended and not cleared: a second call on one fixture adds to those of the first.
  RunResult Run() {
    GenerationRun run(templ, macros, config, home.path(), random);
    RunObserver observer;
    observer.tested = [this](const RunStatus& s) { statuses.push_back(s); };
    observer.built = [this](const RunStatus& s, std::string_view copy) {
      if (s.copy == 0) sample = copy;
    };
    return run.Run(observer, test::Ignored());
  }
  std::vector<std::string> Files() const { return home.Names("articles"); }
  test::TempHome home;
  MacroSet macros;
  RunOptions config;
  Random random{1};
  // $w is the sixth of twelve words. Ten-word windows can start only at words 1, 2 and 3, so each
  // of them covers $w, and changing that one word leaves no window in common.
  std::string templ = W("<p>один два три четыре пять $w шесть семь восемь девять десять одиннадцать</p>\r\n");
  std::vector<RunStatus> statuses;
  std::string sample;
};

// The longest list has five variants; the random macro r is what lets the run go on to 40. With
// saveOne all copies land in one file, one line for each, as the template ends in a single line
// break.
TEST(GenerationRunTest, BuildsTheCopiesAskedForPastTheLongestList) {
  RunFixture f;
  f.templ = "$s $r\r\n";
  f.macros.AddMacro("s", "s0&s1&s2", kOrderSequential);
  f.macros.AddMacro("r", "r0&r1&r2&r3&r4", 1);
  f.config.copy.copies = 40;
  f.config.articles.saveOne = true;
  const RunResult result = f.Run();
  EXPECT_EQ(result.built, 40);
  EXPECT_EQ(result.count.reason, CopyCount::Reason::kAsked);
  // Every sequential macro goes on from its start: copy k takes variant k mod 3.
  const Lines lines = SplitLines(f.home.Read("articles/articles.txt"));
  ASSERT_EQ(lines.size(), 40u);
  for (size_t k = 0; k < lines.size(); ++k)
    EXPECT_EQ(lines[k].substr(0, 3), "s" + std::to_string(k % 3) + " ");
}

// Copies 0 to 2 use the three words of w and score 0 %. From copy 3 on the words come round again,
// so copies 3, 4 and 5 score 100 % and exceed the threshold of 40. The macro other is not in the
// template and affects only the count.
TEST(GenerationRunTest, FullComparisonRejectsRepeatsOfAcceptedCopies) {
  RunFixture f;
  f.macros.AddMacro("w", W("альфа&бета&гамма"), kOrderSequential);
  f.macros.AddMacro("other", "1&2&3&4&5&6", kOrderSequential);  // allows six copies
  f.config.threshold = 40;
  RunResult result = f.Run();
  EXPECT_EQ(result.built, 6);
  EXPECT_EQ(result.accepted, 3);  // copies 3, 4, 5 repeat 0, 1, 2
  EXPECT_EQ(result.minimum, 0);
  EXPECT_EQ(result.maximum, 100);
  EXPECT_EQ(f.Files(), (std::vector<std::string>{"0.txt", "1.txt", "2.txt"}));
  EXPECT_EQ(f.home.Read("articles/1.txt"),
            W("<p>один два три четыре пять бета шесть семь восемь девять десять одиннадцать</p>\r\n"));
  EXPECT_EQ(f.sample, f.home.Read("articles/0.txt"));
  ASSERT_EQ(f.statuses.size(), 6u);
  EXPECT_EQ(f.statuses[3].similarity, 100);
  EXPECT_FALSE(f.statuses[3].copyAccepted);
  EXPECT_EQ(ResultText(false, 40, 10, result.accepted, result.built),
            "Прошло полную проверку на уникальность (не более 40% совпадений с каждым вариантом) - 3 из 6");
}

// With the first copy as the only reference, copy 3 alone repeats it, so threshold 0 accepts five
// of six. Against all accepted copies, 3, 4 and 5 are repeats and three remain. A threshold of -1
// turns down even 0 %, and copy 0 with it.
TEST(GenerationRunTest, FirstCopyComparisonAndThresholds) {
  struct Case {
    bool firstOnly;
    int32_t threshold;
    int64_t accepted;
  } cases[] = {{true, 100, 6}, {true, 0, 5}, {false, 0, 3}, {true, -1, 0}, {false, 50, 3}};
  for (const auto& c : cases) {
    RunFixture f;
    f.macros.AddMacro("w", W("альфа&бета&гамма"), kOrderSequential);
    f.macros.AddMacro("other", "1&2&3&4&5&6", kOrderSequential);
    f.config.firstOnly = c.firstOnly;
    f.config.threshold = c.threshold;
    RunResult result = f.Run();
    EXPECT_EQ(result.accepted, c.accepted) << c.firstOnly << " " << c.threshold;
    // Copy 0 is the first reference even when rejected: copies 3 and later are judged against it.
    EXPECT_EQ(f.statuses.back().similarity, c.firstOnly ? 0 : 100) << c.firstOnly << " " << c.threshold;
  }
}

TEST(GenerationRunTest, CopyLimitMinimumAndNoMacros) {
  RunFixture f;
  // Without a reference in the template every copy has the same text, so copies 1 and 2 score 100,
  // just above the threshold of 99.
  f.templ = W("один два три четыре пять шесть семь восемь девять десять одиннадцать\r\n");
  f.macros.AddMacro("w", "1&2&3&4&5&6&7&8&9&10", kOrderSequential);
  f.config.copy.maxCopies = 3;
  f.config.threshold = 99;
  RunResult result = f.Run();
  EXPECT_EQ(result.built, 3);
  EXPECT_EQ(result.accepted, 1);   // identical copies: only copy 0 passes
  EXPECT_EQ(result.minimum, 100);  // set from copy 1 though higher than the starting 0
  // Zero and negative limits mean no limit, and 50 lies above the four copies there are, so all
  // four are built each time.
  for (int32_t limit : {0, -2, 50}) {
    RunFixture g;
    g.macros.AddMacro("w", "1&2&3&4", kOrderSequential);
    g.config.copy.maxCopies = limit;
    EXPECT_EQ(g.Run().built, 4) << limit;
  }
  RunFixture empty;
  empty.home.Write("articles/old.txt", "x");
  RunResult none = empty.Run();
  EXPECT_EQ(none.built, 0);
  EXPECT_TRUE(empty.Files().empty());  // the folder is cleared even when nothing is built
}

// The stop is asked for while copy 4 is being reported as built, before its file is checked for.
// That copy is still finished and written, which makes five built, and copy 5 is never begun.
TEST(GenerationRunTest, StopFinishesTheCopyInHand) {
  RunFixture f;
  f.macros.AddMacro("w", "1&2&3&4&5&6&7&8&9&10", kOrderSequential);
  GenerationRun run(f.templ, f.macros, f.config, f.home.path(), f.random);
  RunObserver observer;
  observer.built = [&run](const RunStatus& s, std::string_view) {
    if (s.copy == 4) run.RequestStop();
  };
  RunResult result = run.Run(observer, test::Ignored());
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.built, 5);
  EXPECT_TRUE(std::filesystem::exists(f.home / "articles/4.txt"));
  EXPECT_FALSE(std::filesystem::exists(f.home / "articles/5.txt"));
}

// The preview is the run up to copy k, writing nothing: also when a random page frame draws for the
// accepted copies only, in between the copies' own draws.
TEST(GenerationRunTest, PreviewShowsTheCopyTheRunBuilds) {
  for (bool firstOnly : {true, false}) {
    RunFixture f;
    f.macros.AddMacro("w", W("альфа&бета&гамма&дельта"), kOrderRandom);
    f.macros.AddMacro("html-title", "T1&T2&T3", kOrderRandom);
    f.macros.AddMacro("other", "1&2&3&4&5&6&7&8&9&10&11&12", kOrderSequential);
    f.config.html = true;
    f.config.firstOnly = firstOnly;
    f.config.threshold = 40;  // repeats are rejected and draw no frame
    std::vector<CopyPreview> previews;
    // Each preview starts afresh from seed 5 and has to repeat the draws of all copies before k,
    // including the title draws of the accepted ones. One draw too many or too few would shift the
    // text of later copies.
    for (int64_t k = 0; k < 12; ++k) {
      previews.push_back(
          PreviewCopy(f.templ, f.macros, f.config, f.home.path(), k, 5, true, test::Ignored()));
    }
    // Checked before the real run below, which creates the folder itself.
    EXPECT_FALSE(std::filesystem::exists(f.home / "articles"));

    // The same seed as the previews; with another one the texts could not be compared.
    Random random(5);
    GenerationRun run(f.templ, f.macros, f.config, f.home.path(), random);
    std::vector<std::string> built;
    std::vector<bool> accepted;
    RunObserver observer;
    observer.built = [&](const RunStatus&, std::string_view copy) { built.emplace_back(copy); };
    observer.tested = [&](const RunStatus& s) { accepted.push_back(s.copyAccepted); };
    run.Run(observer, test::Ignored());
    ASSERT_EQ(built.size(), 12u);
    // Guards the test itself: if no copy were rejected, a preview that wrongly drew a frame for
    // rejected copies would go unnoticed.
    EXPECT_NE(std::count(accepted.begin(), accepted.end(), false), 0) << "every copy was accepted";
    for (size_t k = 0; k < built.size(); ++k) {
      EXPECT_EQ(previews[k].copy, static_cast<int64_t>(k));
      EXPECT_EQ(previews[k].copies, 12);
      EXPECT_EQ(previews[k].text, built[k]) << "copy " << k << (firstOnly ? ", first-copy" : ", full");
    }
    // Past the last copy: the last one, or, when the caller would refuse it, no copy but the count.
    const CopyPreview last =
        PreviewCopy(f.templ, f.macros, f.config, f.home.path(), 99, 5, true, test::Ignored());
    // Copies are numbered from 0, so the last of twelve is 11, and a request for 99 falls back to
    // it.
    EXPECT_EQ(last.copy, 11);
    EXPECT_EQ(last.text, built.back());
    const CopyPreview none =
        PreviewCopy(f.templ, f.macros, f.config, f.home.path(), 99, 5, false, test::Ignored());
    EXPECT_EQ(none.copies, 12);
    EXPECT_EQ(none.copy, -1);
    EXPECT_EQ(none.text, "");
  }
}

// A far copy of a set that draws nothing at random is built directly, and is the copy the run builds there;
// its new text, which only the run's earlier copies tell, is said to be not counted.
TEST(GenerationRunTest, AFarCopyOfASequentialSetIsBuiltDirectly) {
  RunFixture f;
  std::string lines;
  for (int i = 0; i < 10'007; ++i) lines += "строка " + std::to_string(i) + "\r\n";
  f.home.Write("many.txt", W(lines));
  f.macros.AddMacro("w", "\\many.txt", kOrderSequential);
  f.macros.AddMacro("v", W("$u альфа&бета&гамма"), kOrderSequential);
  f.macros.AddMacro("u", "1&2", kOrderSequential);
  f.templ = W("<p>один два три четыре пять шесть семь восемь девять десять одиннадцать $v $w</p>\r\n");
  // 10 005 mod 3 is 0, so this copy takes the variant of v that itself holds a reference, $u, and
  // the direct build has to handle that as well.
  const int64_t k = 10'005;
  const CopyPreview preview =
      PreviewCopy(f.templ, f.macros, f.config, f.home.path(), k, 5, true, test::Ignored());
  EXPECT_FALSE(preview.noveltyCounted);
  EXPECT_EQ(preview.copies, 10'007);

  GenerationRun run(f.templ, f.macros, f.config, f.home.path(), f.random);
  // Over ten thousand copies are built just to reach copy k, and only their texts matter here.
  run.WriteNothing();
  std::string first, built;
  RunObserver observer;
  observer.built = [&](const RunStatus& s, std::string_view copy) {
    if (s.copy == 0) first = copy;
    // Stopping here spares the run the copy after k.
    if (s.copy == k) {
      built = copy;
      run.RequestStop();
    }
  };
  run.Run(observer, test::Ignored());
  EXPECT_EQ(preview.text, built);
  EXPECT_NE(preview.text, first);
  // The eleven fixed words contain two ten-word runs that all copies share, while the end of the
  // text differs, so neither 0 nor 100 is expected.
  EXPECT_GT(preview.similarity, 0);
  EXPECT_LT(preview.similarity, 100);
}

// A second run on one program folder, in another process, refuses while the first writes: it neither
// clears nor writes the articles folder.
TEST(GenerationRunTest, ASecondRunOnOneFolderRefusesWhileTheFirstWrites) {
  RunFixture f;
  f.macros.AddMacro("w", "1&2", kOrderSequential);
  f.home.Write("articles/first.txt", "the first run's");
  // Two one-way channels: holding tells the parent whether the child got the lock, and done tells
  // the child to let go.
  int holding[2], done[2];
  ASSERT_EQ(::pipe(holding), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The first run, as far as the folder can tell: it holds the lock until told to let go.
    const FileLock lock(f.home / kArticlesLockFileName, FileLock::Wait::kNo);
    // A failed lock is reported as well, so the parent fails its check instead of waiting for an
    // answer.
    const char held = lock.held() ? 'y' : 'n';
    (void)!::write(holding[1], &held, 1);
    // The read blocks, keeping the lock held while the parent tries its run. The child then leaves
    // by _exit, so it neither returns into the test framework nor runs exit handlers copied from
    // the parent.
    char go = 0;
    (void)!::read(done[0], &go, 1);
    ::_exit(0);
  }
  char held = 0;
  // Waits until the child has answered; otherwise this process could take the lock first and the
  // run would succeed.
  ASSERT_EQ(::read(holding[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  try {
    f.Run();
    // Not FAIL, which would return at once and leave the child neither released nor waited for.
    ADD_FAILURE() << "ran beside the other";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("сейчас пишет другое размножение"), std::string::npos) << e.what();
  }
  // The fixture asks for the folder to be cleared, so the surviving file shows that the refusal
  // came before the clearing.
  EXPECT_EQ(f.Files(), std::vector<std::string>{"first.txt"});
  (void)!::write(done[1], "x", 1);
  int status = 0;
  // The lock is certain to be gone only once the child has ended, so the next run must come after
  // this wait.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  for (int end : {holding[0], holding[1], done[0], done[1]}) ::close(end);
  f.Run();  // once the other has ended
  EXPECT_EQ(f.Files(), (std::vector<std::string>{"0.txt", "1.txt"}));
}

// Each copy becomes a whole page on one line, so two copies give exactly two line breaks. The
// title in the second page shows that the frame's macro advances with the copies too.
TEST(GenerationRunTest, OneLineHtmlAllInOne) {
  RunFixture f;
  f.macros.AddMacro("w", "1&2", kOrderSequential);
  f.macros.AddMacro("html-title", "T1&T2", kOrderSequential);
  f.config.articles.oneLine = f.config.html = f.config.articles.saveOne = true;
  f.Run();
  std::string all = f.home.Read("articles/articles.html");
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2);
  EXPECT_NE(all.find("<title>T2</title>"), std::string::npos);
  EXPECT_NE(all.find(W("пять 2 шесть")), std::string::npos);
}

TEST(GenerationRunTest, ErrorsEndTheRunAndKeepWrittenCopies) {
  RunFixture bad;
  // The order field must be a number; "x" cannot be converted, and the run ends with an error.
  bad.macros.SetLines({"w|||x|||1&2"});
  EXPECT_THROW(bad.Run(), ConversionError);

  RunFixture f;
  f.macros.AddMacro("w", "1&2&3&4", kOrderSequential);
  // A folder bearing the name of copy 2's file makes writing that copy fail after 0 and 1 are
  // written. Clearing is switched off below so that this obstacle stays in place.
  std::filesystem::create_directories(f.home / "articles/2.txt");
  f.config.clearFolder = false;
  try {
    f.Run();
    FAIL();
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("№2"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::exists(f.home / "articles/1.txt"));
}

// Every copy's similarity equals what comparing its list with each reference list one by one gives, for
// every shingle length.
TEST(GenerationRunTest, SimilaritiesEqualThePlainScan) {
  struct Case {
    bool firstOnly;
    int32_t words;
    int32_t threshold;  // some copies accepted, some not
  } cases[] = {{false, 10, 10}, {true, 10, 10}, {false, 3, 60}, {true, 4, 40}, {false, 5, 30}, {true, 8, 20}};
  for (const auto& [firstOnly, words, threshold] : cases) {
    SCOPED_TRACE(testing::Message() << (firstOnly ? "first-copy" : "full") << ", " << words << " words");
    RunFixture f;
    auto project = test::MakeSyntheticProject({.templateBytes = 1'200,
                                               .references = 30,
                                               .macroCount = 12,
                                               .nestedPercent = 20,
                                               .order = kOrderRandom});
    f.templ = project.templ;
    f.macros = project.macros;
    // Thirty variants set the number of copies to thirty.
    f.macros.AddMacro("many",
                      "1&2&3&4&5&6&7&8&9&10&11&12&13&14&15&16&17&18&19&20&21&22&23&24&25&26&27&28&29&30",
                      kOrderSequential);
    f.config.firstOnly = firstOnly;
    f.config.threshold = threshold;
    f.config.measure.words = words;
    std::vector<ShingleList> references;
    ShingleList current;
    int checked = 0;
    GenerationRun run(f.templ, f.macros, f.config, f.home.path(), f.random);
    RunObserver observer;
    observer.built = [&](const RunStatus&, std::string_view copy) {
      // Must use the same shingle length as the run; current then holds this copy's list when
      // tested is called for it.
      GetShingles(copy, {.words = words}, current);
    };
    observer.tested = [&](const RunStatus& s) {
      if (s.copy > 0) {
        // The comparison precedes the push below, so a copy is not measured against itself. A
        // failed ASSERT leaves only this callback, not the test.
        ASSERT_EQ(s.similarity, MaxSimilarity(references, firstOnly ? 1 : references.size(), current))
            << s.copy;
        ++checked;
      }
      // Mirrors the run's own references: copy 0 whether accepted or not, then accepted copies in
      // full comparison only.
      if (s.copy == 0 || (s.copyAccepted && !firstOnly)) references.push_back(current);
    };
    RunResult result = run.Run(observer, test::Ignored());
    // Thirty copies less copy 0, which has nothing before it to be compared with.
    EXPECT_EQ(checked, 29);
    EXPECT_GT(result.maximum, 0);
    // Some copies must pass and some fail, or the choice of references would not be put to the
    // test.
    EXPECT_GT(result.accepted, 1);
    EXPECT_LT(result.accepted, 30);
  }
}

TEST(GenerationRunTest, ProgressTexts) {
  // Copies are counted from 0 inside and from 1 on screen, so copy 2 shows as 3.
  EXPECT_EQ(CopyNumberText(2, 10), "3/10");
  EXPECT_EQ(SimilarityText(true, 4, 10, 35),
            "Процент уникализации текстов (сравнение с первым вариантом): минимум совпадений - 10%, максимум "
            "совпадений - 35%");
  EXPECT_EQ(SimilarityText(false, 4, 0, 100),
            "Полное сравнение со всеми уникальными вариантами (сейчас 4): минимум совпадений - 0%, максимум "
            "совпадений - 100%");
  // A shingle length of 10 goes unmentioned, while other lengths, such as 4 and 3 below, are
  // spelled out.
  EXPECT_EQ(ResultText(true, 30, 10, 1, 5),
            "Прошло проверку на уникальность (не более 30% совпадений с первым вариантом) - 1 из 5");
  EXPECT_EQ(
      ResultText(true, 30, 4, 1, 5),
      "Прошло проверку на уникальность (не более 30% совпадений по шинглам из 4 слов с первым вариантом) "
      "- 1 из 5");
  EXPECT_EQ(ResultText(false, 40, 3, 2, 5),
            "Прошло полную проверку на уникальность (не более 40% совпадений по шинглам из 3 слов с каждым "
            "вариантом) - 2 из 5");
}

}  // namespace
}  // namespace tavrelo
