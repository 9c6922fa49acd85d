/*
 * Checks where the open and save dialogs start: at the file in use while its folder exists,
 * otherwise in the program folder.
 */
#include "project/FileDialogs.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

TEST(FileDialogsTest, DialogsOpenBesideTheFileInUse) {
  // Two separate folders, so a fallback to home can't pass for the project's folder.
  test::TempHome home, project;
  const std::string file = (project / "текст.txt").string();  // need not exist: its folder does
  const std::string gone = (project / "gone/t.txt").string();
  struct Case {
    const char* name;
    std::string current;
    std::filesystem::path open, save;
  } cases[] = {
      {"a file in use", file, project.path(), file},
      {"no file in use", "", home.path(), home.path()},
      {"a file whose folder is gone", gone, home.path(), home.path()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenDialogFolder(c.current, home.path()), c.open) << c.name;
    // Saving proposes the full file path, where opening needs only its folder.
    EXPECT_EQ(SaveDialogProposal(c.current, home.path()), c.save) << c.name;
  }
}

}  // namespace
}  // namespace tavrelo
