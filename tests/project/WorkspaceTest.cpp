#include "project/Workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
      EXPECT_TRUE(start.errors.empty()) << key << path;
      EXPECT_EQ(start.text, InitialEditorLines()) << key << path;
      EXPECT_EQ(ws.macros.Count(), 0) << key << path;
      EXPECT_EQ(key[0] == '1' ? ws.config.TextPath : ws.config.MacroPath, path);
    }
  }
}

}  // namespace
}  // namespace tavrelo
