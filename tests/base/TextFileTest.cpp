#include "base/TextFile.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

TEST(TextFileTest, SplitLinesAtEveryKindOfBreak) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\r\r\n", {"a", ""}},
      {"a\n\r", {"a", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextFileTest, WritesCrLfAfterEveryLineAndReadsItBack) {
  test::TempHome home;
  Lines lines = {test::W("Первая"), "", "last"};
  WriteTextLines(home / "t.txt", lines);
  EXPECT_EQ(home.Read("t.txt"), test::W("Первая\r\n\r\nlast\r\n"));
  EXPECT_EQ(ReadTextLines(home / "t.txt"), lines);
}

TEST(TextFileTest, ReadingAMissingFileOrAFolderNamesIt) {
  test::TempHome home;
  try {
    ReadTextLines(home / "missing.txt");
    FAIL();
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
  }
  EXPECT_THROW(ReadTextLines(home.path()), IoError);
}

TEST(TextFileTest, FailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
  test::TempHome home;
  // The target is a folder: the rename fails after the data was written.
  std::filesystem::create_directory(home / "target");
  home.Write("target/keep", "old");
  try {
    ReplaceFile(home / "target", "new");
    FAIL();
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("target"), std::string::npos);
  }
  EXPECT_EQ(home.Read("target/keep"), "old");
  int entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(home.path())) ++entries;
  EXPECT_EQ(entries, 1);
  // A folder that does not exist: nothing can be created.
  EXPECT_THROW(ReplaceFile(home / "no" / "such.txt", "x"), IoError);
}

TEST(TextFileTest, ReplaceKeepsThePermissionsOfTheOldFile) {
  test::TempHome home;
  auto file = home.Write("p.txt", "old");
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ReplaceFile(file, "new");
  EXPECT_EQ(home.Read("p.txt"), "new");
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace tavrelo
