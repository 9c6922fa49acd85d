#include "project/Workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "project/Profile.h"
#include "project/Sample.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

TEST(WorkspaceTest, StartUpLoadsNothingFromWhatIsNoRegularFile) {
  test::TempHome home;
  ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(home / "folder");
  for (const std::string& path :
       {(home / "pipe").string(), std::string("/dev/zero"), (home / "folder").string()}) {
    for (const char* key : {"1# ", "2# "}) {
      home.Write("profile.txt", key + path + "\r\n");
      Workspace ws;
      ws.home = home.path();
      const StartupResult start = StartUp(ws);
      EXPECT_TRUE(start.diagnostics.empty()) << key << path;
      EXPECT_EQ(start.text, (Lines{"<h1>Качественное Размножение $h1</h1>",
                                   "<p>Программа Tavrelo $1 для размножения $2.</p>"}))
          << key << path;
      EXPECT_EQ(ws.macros.Count(), 0) << key << path;
      EXPECT_EQ(key[0] == '1' ? ws.templateFile.path : ws.macroFile.path, path);
      EXPECT_TRUE(ws.recent.Templates.empty() && ws.recent.MacroFiles.empty()) << key << path;
    }
  }
}

TEST(WorkspaceTest, StartUpKeepsEveryCharacterOfTheTextAndForgetsARefusedMacroFile) {
  test::TempHome home;
  const auto text = home.Write("t.txt", "Чай 中文\r\n");
  const auto tags = home.Write("m.tag", "a|||0|||x\r\nprose\r\n");
  home.Write("profile.txt", "1# " + text.string() + "\r\n2# " + tags.string() + "\r\n");
  Workspace ws;
  ws.home = home.path();
  const StartupResult start = StartUp(ws);
  EXPECT_EQ(start.text, Lines{"Чай 中文"});
  EXPECT_EQ(ws.templateFile.encoding, TextEncoding::kUtf8);
  EXPECT_EQ(start.diagnostics.Count(Severity::kWarning), 0u);
  const std::vector<std::string> errors = start.diagnostics.Messages(Severity::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("«" + tags.string() + "», строка 2"), std::string::npos) << errors[0];
  // Forgotten, so that no later save replaces the file with another set.
  EXPECT_TRUE(ws.macroFile.path.empty());
  EXPECT_EQ(ws.macros.Count(), 0);
  EXPECT_FALSE(MacrosChanged(ws));
  EXPECT_EQ(ws.recent.Templates, std::vector<std::string>{text.string()});
  EXPECT_TRUE(ws.recent.MacroFiles.empty());
}

TEST(WorkspaceTest, StartUpPutsTheFilesItOpenedFirstInTheRecentLists) {
  test::TempHome home;
  const auto text = home.Write("t.txt", "text\r\n");
  const auto tags = home.Write("m.tag", "a|||0|||x\r\n");
  home.Write("profile.txt", "1# " + text.string() + "\r\n2# " + tags.string() + "\r\n30#/old.txt\r\n31#" +
                                text.string() + "\r\n40#/old.tag\r\n");
  Workspace ws;
  ws.home = home.path();
  const StartupResult start = StartUp(ws);
  EXPECT_TRUE(start.diagnostics.empty());
  EXPECT_EQ(ws.recent.Templates, (std::vector<std::string>{text.string(), "/old.txt"}));
  EXPECT_EQ(ws.recent.MacroFiles, (std::vector<std::string>{tags.string(), "/old.tag"}));
}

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
