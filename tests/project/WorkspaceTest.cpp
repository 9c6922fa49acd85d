#include "project/Workspace.h"

#include <gtest/gtest.h>

#include "project/Profile.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// An undo puts back what its step changed, and nothing else; the set counts as changed exactly when it
// differs from what its file held when last read or written.
TEST(WorkspaceTest, UndoPutsBackWhatTheStepChangedAndTellsChangesFromTheFile) {
  Workspace ws;
  ws.macroFile.path = "/a.tag";
  ws.templateFile.path = "/t.txt";
  ws.macros.SetLines({"a|||0|||x"});
  MarkMacrosSaved(ws);
  EXPECT_FALSE(MacrosChanged(ws));

  // A step that clears the set and forgets both files.
  const UndoableState loaded = CurrentUndoableState(ws);
  ws.macros.ClearMacros();
  ws.macroFile = {};  // a new empty set has nothing to save
  ws.templateFile = {};
  const UndoableState cleared = CurrentUndoableState(ws);
  RestoreUndoableState(ws, cleared, loaded);
  EXPECT_EQ(ws.macros.Lines(), std::vector<std::string>{"a|||0|||x"});
  EXPECT_EQ(ws.macroFile.path, "/a.tag");
  EXPECT_EQ(ws.templateFile.path, "/t.txt");
  EXPECT_FALSE(MacrosChanged(ws));
  RestoreUndoableState(ws, loaded, cleared);
  EXPECT_EQ(ws.macros.Count(), 0);
  EXPECT_FALSE(MacrosChanged(ws));
  RestoreUndoableState(ws, cleared, loaded);

  // A step that adds a macro; then the set is saved as another file, and the text file changes too.
  ws.macros.AddMacro("b", "y", kOrderSequential);
  const UndoableState added = CurrentUndoableState(ws);
  ws.macroFile.path = "/b.tag";
  MarkMacrosSaved(ws);
  ws.templateFile.path = "/u.txt";
  RestoreUndoableState(ws, added, loaded);
  EXPECT_EQ(ws.macros.Lines(), std::vector<std::string>{"a|||0|||x"});
  EXPECT_EQ(ws.macroFile.path, "/b.tag");  // the step did not choose the file
  EXPECT_EQ(ws.templateFile.path, "/u.txt");
  EXPECT_TRUE(MacrosChanged(ws));  // /b.tag holds the set with "b"
  RestoreUndoableState(ws, loaded, added);
  EXPECT_FALSE(MacrosChanged(ws));
}

TEST(WorkspaceTest, ShutDownStoresTheWindowsPlace) {
  test::TempHome home;
  Workspace ws;
  ws.home = home.path();
  ws.window = {.NameColWidth = 90, .Maximized = true, .Left = 0, .Top = 24, .Width = 1360, .Height = 700};
  ShutDown(ws);
  Profile read;
  ASSERT_TRUE(LoadProfile(home.path(), read));
  EXPECT_TRUE(read.window.Maximized);
  EXPECT_EQ(read.window.Left, 0);
  EXPECT_EQ(read.window.Top, 24);
  EXPECT_EQ(read.window.Width, 1360);
  EXPECT_EQ(read.window.Height, 700);
  EXPECT_EQ(read.window.NameColWidth, 90);
}

}  // namespace
}  // namespace tavrelo
