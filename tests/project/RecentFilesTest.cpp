/*
 * Checks the lists of recently used files, first as plain vectors that are reordered and pruned in
 * place, then as part of the profile, where templates take keys from 30 up and macro files keys
 * from 40 up.
 */
#include "project/RecentFiles.h"

#include <gtest/gtest.h>

#include "project/Profile.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using Files = std::vector<std::string>;

TEST(RecentFilesTest, TheLatestComesFirstOnceAndTheOldestGoes) {
  Files list;
  for (int i = 0; i < 12; ++i) RememberRecentFile(list, "/t/" + std::to_string(i) + ".txt");
  ASSERT_EQ(list.size(), kRecentFileCount);
  EXPECT_EQ(list.front(), "/t/11.txt");
  EXPECT_EQ(list.back(), "/t/2.txt");
  // The list now runs from 11 down to 2, so 5 is already in it and has to move to the front
  // without pushing 2 out.
  RememberRecentFile(list, "/t/5.txt");
  EXPECT_EQ(list.size(), kRecentFileCount);
  EXPECT_EQ(list[0], "/t/5.txt");
  EXPECT_EQ(std::count(list.begin(), list.end(), "/t/5.txt"), 1);
  RememberRecentFile(list, "");
  EXPECT_EQ(list[0], "/t/5.txt");
}

TEST(RecentFilesTest, MissingFilesAndFoldersAreForgotten) {
  test::TempHome home;
  const std::string kept = home.Write("kept.txt", "x").string();
  const std::string gone = (home.path() / "gone.txt").string();
  Files list = {gone, kept, home.path().string()};
  EXPECT_EQ(ForgetMissingFiles(list), (Files{gone, home.path().string()}));
  EXPECT_EQ(list, Files{kept});
}

TEST(RecentFilesTest, TheListsAreKeptInTheProfileAndAClassicProfileStaysAsItWas) {
  test::TempHome home;
  Profile settings;
  SaveProfile(home.path(), settings);
  const std::string classic = home.Read("profile.txt");
  EXPECT_EQ(classic.find("30#"), std::string::npos);

  settings.recent.Templates = {"/a/статья.txt", "/a/b.html"};
  settings.recent.MacroFiles = {"/a/m.tag"};
  SaveProfile(home.path(), settings);
  const std::string written = home.Read("profile.txt");
  EXPECT_NE(written.find("30#/a/" + test::W("статья") + ".txt\r\n31#/a/b.html\r\n40#/a/m.tag\r\n"),
            std::string::npos);
  Profile read;
  ApplyProfileText(written, read);
  EXPECT_EQ(read.recent.Templates, settings.recent.Templates);
  EXPECT_EQ(read.recent.MacroFiles, settings.recent.MacroFiles);

  // A list edited by hand with a gap closes up.
  Profile gap;
  // The key number sets the order, not the place of the line: 30 comes before 33 although it is
  // written second, and the unused 31 and 32 leave no empty names.
  ApplyProfileText("33#/x.txt\r\n30#/w.txt\r\n", gap);
  EXPECT_EQ(gap.recent.Templates, (Files{"/w.txt", "/x.txt"}));
}

}  // namespace
}  // namespace tavrelo
