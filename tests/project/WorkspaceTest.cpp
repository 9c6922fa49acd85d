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
      EXPECT_EQ(key[0] == '1' ? ws.config.TextPath : ws.config.MacroPath, path);
      EXPECT_TRUE(ws.config.RecentTemplates.empty() && ws.config.RecentMacroFiles.empty()) << key << path;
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
  EXPECT_EQ(ws.textEncoding, TextEncoding::kUtf8);
  EXPECT_EQ(start.diagnostics.Count(Severity::kWarning), 0u);
  const std::vector<std::string> errors = start.diagnostics.Messages(Severity::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("«" + tags.string() + "», строка 2"), std::string::npos) << errors[0];
  // Forgotten, so that no later save replaces the file with another set.
  EXPECT_TRUE(ws.config.MacroPath.empty());
  EXPECT_EQ(ws.macros.Count(), 0);
  EXPECT_FALSE(ws.macros.Changed());
  EXPECT_EQ(ws.config.RecentTemplates, std::vector<std::string>{text.string()});
  EXPECT_TRUE(ws.config.RecentMacroFiles.empty());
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
  EXPECT_EQ(ws.config.RecentTemplates, (std::vector<std::string>{text.string(), "/old.txt"}));
  EXPECT_EQ(ws.config.RecentMacroFiles, (std::vector<std::string>{tags.string(), "/old.tag"}));
}

// An undo puts back what its step changed, and nothing else; the set counts as changed exactly when it
// differs from what its file held when last read or written.
TEST(WorkspaceTest, UndoPutsBackWhatTheStepChangedAndTellsChangesFromTheFile) {
  Workspace ws;
  ws.config.MacroPath = "/a.tag";
  ws.config.TextPath = "/t.txt";
  ws.macros.SetLines({"a|||0|||x"});
  MarkMacrosUnchanged(ws);
  EXPECT_FALSE(MacrosDifferFromFile(ws));

  // A step that clears the set and forgets both files.
  const UndoableState loaded = CurrentUndoableState(ws);
  ws.macros.ClearMacros();
  ws.config.MacroPath.clear();
  ws.config.TextPath.clear();
  MarkMacrosUnchanged(ws);  // a new empty set has nothing to save
  const UndoableState cleared = CurrentUndoableState(ws);
  RestoreUndoableState(ws, cleared, loaded);
  EXPECT_EQ(ws.macros.Lines(), std::vector<std::string>{"a|||0|||x"});
  EXPECT_EQ(ws.config.MacroPath, "/a.tag");
  EXPECT_EQ(ws.config.TextPath, "/t.txt");
  EXPECT_FALSE(ws.macros.Changed());
  RestoreUndoableState(ws, loaded, cleared);
  EXPECT_EQ(ws.macros.Count(), 0);
  EXPECT_FALSE(ws.macros.Changed());
  RestoreUndoableState(ws, cleared, loaded);

  // A step that adds a macro; then the set is saved as another file, and the text file changes too.
  ws.macros.AddMacro("b", "y", kOrderSequential);
  const UndoableState added = CurrentUndoableState(ws);
  ws.config.MacroPath = "/b.tag";
  MarkMacrosUnchanged(ws);
  ws.config.TextPath = "/u.txt";
  RestoreUndoableState(ws, added, loaded);
  EXPECT_EQ(ws.macros.Lines(), std::vector<std::string>{"a|||0|||x"});
  EXPECT_EQ(ws.config.MacroPath, "/b.tag");  // the step did not choose the file
  EXPECT_EQ(ws.config.TextPath, "/u.txt");
  EXPECT_TRUE(ws.macros.Changed());  // /b.tag holds the set with "b"
  RestoreUndoableState(ws, loaded, added);
  EXPECT_FALSE(ws.macros.Changed());
}

TEST(WorkspaceTest, ShutDownStoresTheWindowsPlace) {
  test::TempHome home;
  Workspace ws;
  ws.home = home.path();
  ShutDown(ws, {.maximized = true, .left = 0, .top = 24, .width = 1360, .height = 700}, 90);
  Settings read;
  ASSERT_TRUE(LoadProfile(home.path(), read));
  EXPECT_TRUE(read.Maximized);
  EXPECT_EQ(read.WindowLeft, 0);
  EXPECT_EQ(read.WindowTop, 24);
  EXPECT_EQ(read.WindowWidth, 1360);
  EXPECT_EQ(read.WindowHeight, 700);
  EXPECT_EQ(read.NameColWidth, 90);
}

}  // namespace
}  // namespace tavrelo
