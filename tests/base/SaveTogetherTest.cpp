#include "base/SaveTogether.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// Three files saved together, one of each way: "t.txt" replaced by a rename, "m.tag" written through (it
// has a second name, "link.tag"), "new.txt" not there before. The journal goes in "home".
class SaveTogetherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.Write("t.txt", "old template\r\n");
    files_.Write("m.tag", "old macros\r\n");
    ASSERT_EQ(::link((files_ / "m.tag").c_str(), (files_ / "link.tag").c_str()), 0);
  }
  void TearDown() override { SetSaveFaultForTesting({}); }

  std::vector<FileChange> Changes() const {
    return {{.path = files_ / "t.txt", .bytes = "new template\r\n", .writeDirectly = {}},
            {.path = files_ / "m.tag", .bytes = "new macros, longer than the old\r\n", .writeDirectly = {}},
            {.path = files_ / "new.txt", .bytes = "a new file\r\n", .writeDirectly = {}}};
  }
  void Save() const { SaveTogether(home_.path(), Changes()); }

  // Every file old, or every file new, and nothing else left beside them or in the program folder.
  void ExpectOneSide(const std::string& when) const {
    const bool saved = files_.Read("t.txt") == "new template\r\n";
    EXPECT_EQ(files_.Read("m.tag"), saved ? "new macros, longer than the old\r\n" : "old macros\r\n") << when;
    EXPECT_EQ(files_.Read("link.tag"), files_.Read("m.tag")) << when;
    const std::vector<std::string> names =
        saved ? std::vector<std::string>{"link.tag", "m.tag", "new.txt", "t.txt"}
              : std::vector<std::string>{"link.tag", "m.tag", "t.txt"};
    EXPECT_EQ(files_.Names(), names) << when;
    EXPECT_TRUE(home_.Names().empty()) << when << ": the journal stayed";
  }

  // How many steps a save without faults asks the seam about.
  int StepsOfASave() {
    int all = 0;
    SetSaveFaultForTesting([&all](SaveStep) { return ++all, false; });
    Save();
    SetSaveFaultForTesting({});
    std::filesystem::remove(files_ / "new.txt");
    return all;
  }

  test::TempHome home_, files_;
};

TEST_F(SaveTogetherTest, SavesEveryFileAndLeavesNothingBehind) {
  Save();
  ExpectOneSide("saved");
  EXPECT_EQ(files_.Read("t.txt"), "new template\r\n");
  EXPECT_EQ(files_.Read("new.txt"), "a new file\r\n");
}

// A failure at any step, the putting back of the old files included, leaves every file old.
TEST_F(SaveTogetherTest, AFailedStepLeavesEveryFileOld) {
  const int steps = StepsOfASave();
  ASSERT_GT(steps, 10);
  for (int failing = 1; failing <= steps; ++failing) {
    files_.Write("t.txt", "old template\r\n");
    files_.Write("m.tag", "old macros\r\n");
    std::filesystem::remove(files_ / "new.txt");
    int step = 0;
    SetSaveFaultForTesting(
        [&step, failing](SaveStep s) { return ++step == failing && s != SaveStep::kTidy; });
    bool failed = false;
    try {
      Save();
    } catch (const IoError& e) {
      failed = true;
      EXPECT_NE(std::string(e.what()).find("Ни один файл не изменен"), std::string::npos) << e.what();
    }
    SetSaveFaultForTesting({});
    const std::string when = "step " + std::to_string(failing) + " failing";
    if (failed) {
      EXPECT_EQ(files_.Read("t.txt"), "old template\r\n") << when;
    }
    ExpectOneSide(when);
  }
}

// Neither the new files nor the old could go in: the next start puts the old ones back.
TEST_F(SaveTogetherTest, WhatCannotBePutBackIsUndoneAtTheNextStart) {
  int replaced = 0;
  SetSaveFaultForTesting([&replaced](SaveStep step) {
    return (step == SaveStep::kReplace && ++replaced == 2) || step == SaveStep::kRestore;
  });
  try {
    Save();
    ADD_FAILURE() << "saved though a file could not be replaced";
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("сохранение отменит следующий запуск"), std::string::npos)
        << e.what();
  }
  SetSaveFaultForTesting({});
  EXPECT_EQ(files_.Read("t.txt"), "new template\r\n") << "the first file could not be put back";
  EXPECT_EQ(home_.Names().size(), 1u) << "the journal is kept";
  Diagnostics diagnostics;
  FinishInterruptedSaves(home_.path(), diagnostics);
  ExpectOneSide("undone");
  EXPECT_EQ(files_.Read("t.txt"), "old template\r\n");
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics.begin()->message.find("отменено"), std::string::npos) << diagnostics.begin()->message;
}

// The process killed before any step, also while a failed save puts the old files back: at the next start,
// in another working folder, every file is old or every one new. The save names its files relative to the
// folder it ran in.
TEST_F(SaveTogetherTest, AKillAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
  for (const bool replaceFails : {false, true}) {
    for (int killed = 1;; ++killed) {
      files_.Write("t.txt", "old template\r\n");
      files_.Write("m.tag", "old macros\r\n");
      std::filesystem::remove(files_ / "new.txt");
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        if (::chdir(files_.path().c_str()) != 0) ::_exit(2);
        int step = 0, replaced = 0;
        SetSaveFaultForTesting([&, killed](SaveStep s) {
          if (++step == killed) ::_exit(9);
          return replaceFails && s == SaveStep::kReplace && ++replaced == 2;
        });
        try {
          SaveTogether(
              home_.path(),
              {{.path = "t.txt", .bytes = "new template\r\n", .writeDirectly = {}},
               {.path = "m.tag", .bytes = "new macros, longer than the old\r\n", .writeDirectly = {}},
               {.path = "new.txt", .bytes = "a new file\r\n", .writeDirectly = {}}});
        } catch (const IoError&) {
          ::_exit(replaceFails ? 0 : 1);
        }
        ::_exit(replaceFails ? 1 : 0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      Diagnostics diagnostics;
      FinishInterruptedSaves(home_.path(), diagnostics);
      const std::string when =
          "killed at step " + std::to_string(killed) + (replaceFails ? " of a failing save" : "");
      ExpectOneSide(when);
      if (WEXITSTATUS(status) == 0) break;  // the save ran past its last step
      ASSERT_EQ(WEXITSTATUS(status), 9) << when;
    }
  }
}

// A journal still being written has another name, which a start removes only when nobody holds it: a kill
// before it was whole left nothing else behind.
TEST_F(SaveTogetherTest, AJournalNotYetWholeIsRemovedUnlessHeld) {
  home_.Write("saving-AAAAAA", "tavrelo unfinished save\nP");
  home_.Write("saving-BBBBBB", "tavrelo unfinished save\nP");
  const int held = ::open((home_ / "saving-BBBBBB").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t child = ::fork();  // another process, which the lock keeps out
  ASSERT_GE(child, 0);
  if (child == 0) {
    Diagnostics diagnostics;
    FinishInterruptedSaves(home_.path(), diagnostics);
    ::_exit(diagnostics.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(home_.Names(), std::vector<std::string>{"saving-BBBBBB"});
  ::close(held);
}

// A file the user changed after a save was cut short is not written over by the save's late new text.
TEST_F(SaveTogetherTest, AFileChangedSinceTheSaveWasCutShortIsLeftAlone) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetSaveFaultForTesting([](SaveStep s) {
      if (s == SaveStep::kReplace) ::_exit(9);  // committed, nothing replaced yet
      return false;
    });
    Save();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 9);
  // An editor's save: a new file in its place.
  files_.Write("t.txt.edited", "edited by hand since\r\n");
  std::filesystem::rename(files_ / "t.txt.edited", files_ / "t.txt");
  Diagnostics diagnostics;
  FinishInterruptedSaves(home_.path(), diagnostics);
  EXPECT_EQ(files_.Read("t.txt"), "edited by hand since\r\n");
  EXPECT_EQ(files_.Read("m.tag"), "old macros\r\n");
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics.begin()->severity, Severity::kWarning);
  EXPECT_NE(diagnostics.begin()->message.find("изменены после него"), std::string::npos);
}

// A save another process (here: this one, through another descriptor) is making is left to it.
TEST_F(SaveTogetherTest, ASaveUnderWayIsLeftToItsProcess) {
  Diagnostics diagnostics;
  SetSaveFaultForTesting([&](SaveStep step) {
    if (step == SaveStep::kReplace) FinishInterruptedSaves(home_.path(), diagnostics);
    return false;
  });
  Save();
  EXPECT_EQ(diagnostics.size(), 0u);
  ExpectOneSide("saved");
  EXPECT_EQ(files_.Read("t.txt"), "new template\r\n");
}

TEST_F(SaveTogetherTest, AnOutputThatIsNoFileIsWrittenBeforeAnyFileIsReplaced) {
  std::string written;
  std::vector<FileChange> changes = Changes();
  changes.push_back({.path = "-", .bytes = "to the console", .writeDirectly = [&](std::string_view bytes) {
                       EXPECT_EQ(files_.Read("t.txt"), "old template\r\n");
                       written = bytes;
                     }});
  SaveTogether(home_.path(), changes);
  EXPECT_EQ(written, "to the console");

  changes.back().writeDirectly = [](std::string_view) { throw IoError("стандартный вывод закрыт"); };
  changes.front().bytes = "newer template\r\n";
  EXPECT_THROW(SaveTogether(home_.path(), changes), IoError);
  EXPECT_EQ(files_.Read("t.txt"), "new template\r\n") << "a failed console left the files as they were";
}

}  // namespace
}  // namespace tavrelo
