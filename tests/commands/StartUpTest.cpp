/*
 * Starts a workspace from a profile.txt written on the spot and checks what StartUp loads,
 * remembers or drops. In the profile "1#" names the template and "2#" the macro file, and ws.home
 * has to be set before the call because the profile lies there. The outcome comes back in two
 * places: text and diagnostics in the result, the paths, macros and recent lists in the workspace.
 */
#include "commands/StartUp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// A pipe without a writer would block its reader and /dev/zero never ends, so a start-up that read
// either would hang here.
TEST(StartUpTest, StartUpLoadsNothingFromWhatIsNoRegularFile) {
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
      // The path stays remembered although nothing was read from it, unlike a macro file with a
      // bad line, which is forgotten.
      EXPECT_EQ(key[0] == '1' ? ws.templateFile.path : ws.macroFile.path, path);
      EXPECT_TRUE(ws.recent.Templates.empty() && ws.recent.MacroFiles.empty()) << key << path;
    }
  }
}

TEST(StartUpTest, StartUpKeepsEveryCharacterOfTheTextAndForgetsARefusedMacroFile) {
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
  // One bad line refuses the whole file: the good first line is not kept either.
  EXPECT_EQ(ws.macros.Count(), 0);
  EXPECT_FALSE(MacrosChanged(ws));
  EXPECT_EQ(ws.recent.Templates, std::vector<std::string>{text.string()});
  EXPECT_TRUE(ws.recent.MacroFiles.empty());
}

TEST(StartUpTest, StartUpPutsTheFilesItOpenedFirstInTheRecentLists) {
  test::TempHome home;
  const auto text = home.Write("t.txt", "text\r\n");
  const auto tags = home.Write("m.tag", "a|||0|||x\r\n");
  home.Write("profile.txt", "1# " + text.string() + "\r\n2# " + tags.string() + "\r\n30#/old.txt\r\n31#" +
                                text.string() + "\r\n40#/old.tag\r\n");
  Workspace ws;
  ws.home = home.path();
  const StartupResult start = StartUp(ws);
  EXPECT_TRUE(start.diagnostics.empty());
  // The profile lists /old.txt, then t.txt; opening t.txt moves it to the front without listing it
  // twice.
  EXPECT_EQ(ws.recent.Templates, (std::vector<std::string>{text.string(), "/old.txt"}));
  EXPECT_EQ(ws.recent.MacroFiles, (std::vector<std::string>{tags.string(), "/old.tag"}));
}

}  // namespace
}  // namespace tavrelo
