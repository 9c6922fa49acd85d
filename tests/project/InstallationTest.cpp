#include "project/Installation.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// An installed layout: bin/ with the programs and share/tavrelo/ with the example project, as a package
// unpacks it.
struct Installed {
  Installed() {
    std::filesystem::create_directories(root / "usr/bin");
    root.Write("usr/share/tavrelo/demo/text.txt", "<p>$tea</p>\r\n");
    root.Write("usr/share/tavrelo/demo/tags.tag", "tea|||0|||green&black\r\n");
    std::filesystem::permissions(root / "usr/share/tavrelo/demo/text.txt",
                                 std::filesystem::perms::owner_read);
  }
  Installation installation() const {
    return {.executableFolder = root / "usr/bin", .userHome = (root / "user").string()};
  }
  test::TempHome root;
};

TEST(InstallationTest, ChoosesTheProgramFolder) {
  test::TempHome portable;
  portable.Write("demo/text.txt", "");
  test::TempHome withProfile;
  withProfile.Write("profile.txt", "");
  test::TempHome bare;
  struct Case {
    const char* name;
    std::filesystem::path given;
    Installation installation;
    std::filesystem::path expected;
  } cases[] = {
      {"--home wins", "/given", {.executableFolder = portable.path(), .tavreloHome = "/env"}, "/given"},
      {"then TAVRELO_HOME", {}, {.executableFolder = portable.path(), .tavreloHome = "/env"}, "/env"},
      {"a folder with demo/",
       {},
       {.executableFolder = portable.path(), .userHome = "/home/u"},
       portable.path()},
      {"a folder with profile.txt", {}, {.executableFolder = withProfile.path()}, withProfile.path()},
      {"an installed program: XDG_DATA_HOME",
       {},
       {.executableFolder = bare.path(), .xdgDataHome = "/data", .userHome = "/home/u"},
       "/data/tavrelo"},
      {"XDG_DATA_HOME unset",
       {},
       {.executableFolder = bare.path(), .userHome = "/home/u"},
       "/home/u/.local/share/tavrelo"},
      {"a relative XDG_DATA_HOME is ignored",
       {},
       {.executableFolder = bare.path(), .xdgDataHome = "data", .userHome = "/root"},
       "/root/.local/share/tavrelo"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseProgramFolder(c.given, c.installation), c.expected) << c.name;
}

TEST(InstallationTest, FirstStartCreatesTheFolderAndCopiesTheExample) {
  Installed installed;
  const Installation installation = installed.installation();
  EXPECT_EQ(ShippedDataFolder(installation), installed.root / "usr/share/tavrelo");
  const auto home = ChooseProgramFolder({}, installation);
  EXPECT_EQ(home, installed.root / "user/.local/share/tavrelo");
  PrepareProgramFolder(home, installation, test::Ignored());
  EXPECT_EQ(installed.root.Read("user/.local/share/tavrelo/demo/tags.tag"), "tea|||0|||green&black\r\n");
  // The copy is the user's to edit, though the shipped file is read-only.
  const auto perms = std::filesystem::status(home / "demo/text.txt").permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);

  // The user's own example is never overwritten, and a started folder (profile.txt) gets none.
  installed.root.Write("user/.local/share/tavrelo/demo/tags.tag", "mine|||0|||x\r\n");
  PrepareProgramFolder(home, installation, test::Ignored());
  EXPECT_EQ(installed.root.Read("user/.local/share/tavrelo/demo/tags.tag"), "mine|||0|||x\r\n");
  test::TempHome started;
  started.Write("profile.txt", "9# 50\r\n");
  PrepareProgramFolder(started.path(), installation, test::Ignored());
  EXPECT_FALSE(std::filesystem::exists(started / "demo"));
}

TEST(InstallationTest, ABuildTreeShipsTheExampleBesideTheProgram) {
  test::TempHome build;
  build.Write("bin/demo/text.txt", "x\r\n");
  const Installation installation{.executableFolder = build / "bin"};
  EXPECT_EQ(ShippedDataFolder(installation), build / "bin");
  test::TempHome fresh;
  PrepareProgramFolder(fresh / "new/home", installation,
                       test::Ignored());  // --home of a folder that does not exist yet
  EXPECT_EQ(fresh.Read("new/home/demo/text.txt"), "x\r\n");
}

// A folder that cannot be made is an error that says why, in Russian, and the cause is the making's.
TEST(InstallationTest, AFolderThatCannotBeCreatedIsAnError) {
  test::TempHome home;
  home.Write("file", "");
  const struct {
    const char* folder;
    const char* why;
  } cases[] = {{"file/sub", "часть пути не папка"}, {"file", "на этом месте файл, а не папка"}};
  for (const auto& c : cases) {
    try {
      PrepareProgramFolder(home / c.folder, Installation{}, test::Ignored());
      ADD_FAILURE() << c.folder;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
}

// A first start on a full disk leaves no demo/ and says why; the next start copies the example whole.
TEST(InstallationTest, AnExampleCopyThatFailsLeavesNothingAndIsTriedAgain) {
  Installed installed;
  test::TempHome home;
  SetReplaceFaultForTesting([](ReplaceStep step) { return step == ReplaceStep::kWrite; });
  Diagnostics diagnostics;
  PrepareProgramFolder(home.path(), installed.installation(), diagnostics);
  SetReplaceFaultForTesting({});
  const std::vector<std::string> warnings = diagnostics.Messages(Severity::kWarning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Пример проекта не скопирован в «" + (home / "demo").string() + "»"),
            std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[0].find("на диске нет места"), std::string::npos) << warnings[0];
  EXPECT_EQ(home.Names(), std::vector<std::string>{});

  Diagnostics again;
  PrepareProgramFolder(home.path(), installed.installation(), again);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(home.Names("demo"), (std::vector<std::string>{"tags.tag", "text.txt"}));
  EXPECT_EQ(home.Read("demo/text.txt"), "<p>$tea</p>\r\n");
}

// What an earlier version left on a full disk: demo/ with an empty tags.tag and nothing else. A later start
// completes it, a profile.txt written meanwhile or not; a file the user changed stays.
TEST(InstallationTest, ALaterStartCompletesAnIncompleteExample) {
  Installed installed;
  struct Case {
    const char* name;
    std::string tags;      // demo/tags.tag before
    std::string expected;  // and after
  } cases[] = {
      {"empty", "", "tea|||0|||green&black\r\n"},
      {"cut short", "tea|||0|||gr", "tea|||0|||green&black\r\n"},
      {"the user's", "tea|||0|||oolong\r\n", "tea|||0|||oolong\r\n"},
  };
  for (const Case& c : cases) {
    test::TempHome home;
    home.Write("demo/tags.tag", c.tags);
    home.Write("profile.txt", "9# 50\r\n");
    Diagnostics diagnostics;
    PrepareProgramFolder(home.path(), installed.installation(), diagnostics);
    EXPECT_TRUE(diagnostics.empty()) << c.name;
    EXPECT_EQ(home.Read("demo/tags.tag"), c.expected) << c.name;
    EXPECT_EQ(home.Read("demo/text.txt"), "<p>$tea</p>\r\n") << c.name;
  }
}

// The temporary files of a save that kill -9 ended stay no longer than the next start.
TEST(InstallationTest, AStartRemovesWhatKilledSavesLeft) {
  test::TempHome home;
  home.Write("base.dic.tmp-Ab3dE9", std::string(100000, 'x'));
  home.Write("profile.txt.tmp-000001", "1# ");
  home.Write("demo/tags.tag.tmp-zzZZ99", "a|||0|||");
  home.Write("demo/tags.tag", "a|||0|||b\r\n");
  home.Write("spintax/a.txt.tmp-q1w2e3", "x");
  home.Write("demo.tmp-Q1w2E3/text.txt", "an example copy a killed start left");
  home.Write("my.tmp-notes", "the user's");
  const test::TempHome shipsNothing;
  PrepareProgramFolder(home.path(), {.executableFolder = shipsNothing.path()}, test::Ignored());
  EXPECT_EQ(home.Names(), (std::vector<std::string>{"demo", "my.tmp-notes", "spintax"}));
  EXPECT_EQ(home.Names("demo"), std::vector<std::string>{"tags.tag"});
  EXPECT_EQ(home.Names("spintax"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tavrelo
