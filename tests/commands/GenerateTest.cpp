#include "commands/Generate.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "commands/Preview.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

Project Twelve(const test::TempHome& home) {
  Project project{.templ = W("один два три четыре пять шесть семь восемь девять десять одиннадцать $w\r\n"),
                  .home = home.path()};
  project.macros.AddMacro("w", "1&2&3&4&5&6", kOrderSequential);
  return project;
}

// The run with the report of every copy, its histogram and the result line; the same seed gives the same
// copies.
TEST(GenerateTest, TheRunWithItsReportChartAndResultLine) {
  test::TempHome home;
  RunOptions run;
  run.threshold = 100;
  run.copy.copies = 6;
  Generation generation(Twelve(home), {.run = run, .seed = 3, .report = true});
  Diagnostics check;
  EXPECT_EQ(generation.Check(FindingsTold::kAll, check).Errors(), 0u);
  int tested = 0;
  RunObserver observer;
  observer.tested = [&](const RunStatus&) { ++tested; };
  Diagnostics diagnostics;
  const GenerationOutcome& outcome = generation.Run(observer, diagnostics);
  EXPECT_EQ(tested, 6);
  EXPECT_EQ(outcome.result.accepted, 6);
  EXPECT_EQ(outcome.histogram.copies, 5);  // copy 0 is the reference
  EXPECT_TRUE(outcome.report.starts_with("copy,similarity,accepted,novelty\r\n0,0,1,100\r\n1,"));
  EXPECT_EQ(SplitLines(outcome.report).size(), 7u);
  EXPECT_EQ(outcome.resultText, ResultText(false, 100, 10, 6, 6));
  EXPECT_EQ(home.Names("articles").size(), 6u);
  EXPECT_TRUE(diagnostics.empty());
}

// A stop asked for before the run begins ends it after copy 0; the preview shows the copy the run builds,
// and on the command line a copy past the last one is an error that says how many there are.
TEST(GenerateTest, StopAndPreview) {
  test::TempHome home;
  Generation stopped(Twelve(home), {.run = {.threshold = 100}});
  stopped.RequestStop();
  EXPECT_EQ(stopped.Run({}, test::Ignored()).result.built, 1);

  Diagnostics diagnostics;
  const CopyPreview preview =
      PreviewProject(Twelve(home), {.run = {.threshold = 100}, .copy = 2, .seed = 1}, diagnostics);
  EXPECT_EQ(preview.copy, 2);
  EXPECT_EQ(preview.copies, 6);
  EXPECT_TRUE(preview.text.ends_with("3\r\n"));
  EXPECT_EQ(PreviewProject(Twelve(home), {.copy = 9, .seed = 1}, diagnostics).copy, 5);
  try {
    PreviewProject(Twelve(home), {.copy = 9, .seed = 1, .lastWhenPast = false}, diagnostics);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Копии №9 нет: набор макросов дает 6 копий, с №0 по №5");
  }
  Project none = Twelve(home);
  none.macros.ClearMacros();
  EXPECT_THROW(PreviewProject(none, {.lastWhenPast = false}, diagnostics), Error);
  EXPECT_TRUE(diagnostics.empty());
}

}  // namespace
}  // namespace tavrelo
