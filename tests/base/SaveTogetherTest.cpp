#include "base/SaveTogether.h"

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

// Neither the new files nor the old could go in: the next start finishes the save.
TEST_F(SaveTogetherTest, WhatCannotBePutBackIsFinishedAtTheNextStart) {
  int replaced = 0;
  SetSaveFaultForTesting([&replaced](SaveStep step) {
    return (step == SaveStep::kReplace && ++replaced == 2) || step == SaveStep::kRestore;
  });
  try {
    Save();
    ADD_FAILURE() << "saved though a file could not be replaced";
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("закончит следующий запуск"), std::string::npos) << e.what();
  }
  SetSaveFaultForTesting({});
  EXPECT_EQ(home_.Names().size(), 1u) << "the journal is kept";
  Diagnostics diagnostics;
  FinishInterruptedSaves(home_.path(), diagnostics);
  ExpectOneSide("finished");
  EXPECT_EQ(files_.Read("t.txt"), "new template\r\n");
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics.begin()->message.find("закончено"), std::string::npos);
}

// The process killed before any step: at the next start every file is old or every one new.
TEST_F(SaveTogetherTest, AKillAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
  for (int killed = 1;; ++killed) {
    files_.Write("t.txt", "old template\r\n");
    files_.Write("m.tag", "old macros\r\n");
    std::filesystem::remove(files_ / "new.txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int step = 0;
      SetSaveFaultForTesting([&step, killed](SaveStep) {
        if (++step == killed) ::_exit(9);
        return false;
      });
      try {
        Save();
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    Diagnostics diagnostics;
    FinishInterruptedSaves(home_.path(), diagnostics);
    ExpectOneSide("killed at step " + std::to_string(killed));
    if (WEXITSTATUS(status) == 0) break;  // the save ran past its last step
    ASSERT_EQ(WEXITSTATUS(status), 9);
  }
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
