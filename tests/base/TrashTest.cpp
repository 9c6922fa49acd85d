#include "base/Trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// An articles folder of two files, a link and a subfolder of the user's own.
void FillArticles(const test::TempHome& home) {
  home.Write("articles/0.txt", "первая");
  home.Write("articles/articles.html", "<html>");
  home.Write("articles/sub/keep.txt", "x");
  home.Write("outside.txt", "keep");
  std::filesystem::create_symlink(home / "outside.txt", home / "articles/link.txt");
}

TEST(TrashTest, TheFilesGoToTheHomeTrashAsOneItemThatCanBePutBack) {
  test::TempHome home;
  FillArticles(home);
  ::chmod((home / "articles").c_str(), 0750);
  const TrashPlaces places{.homeTrash = home / "data/Trash"};
  const MovedFiles moved = MoveFilesAway(home / "articles", places);

  EXPECT_EQ(moved.files, 3u);
  EXPECT_TRUE(moved.inTrash);
  EXPECT_EQ(moved.folder, home / "data/Trash/files/articles");
  EXPECT_EQ(home.Names("articles"), std::vector<std::string>{"sub"});  // the user's subfolder stays
  EXPECT_EQ(home.Read("articles/sub/keep.txt"), "x");
  EXPECT_EQ(home.Names("data/Trash/files/articles"),
            (std::vector<std::string>{"0.txt", "articles.html", "link.txt"}));
  EXPECT_EQ(home.Read("data/Trash/files/articles/0.txt"), "первая");
  EXPECT_EQ(home.Read("outside.txt"), "keep");  // a link goes as itself
  struct stat status {};
  ASSERT_EQ(::stat((home / "articles").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0750u);

  const std::string info = home.Read("data/Trash/info/articles.trashinfo");
  EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + (home / "articles").string() + "\nDeletionDate=20"))
      << info;

  // A second clearing takes the next free name; an empty folder (or one of subfolders only) moves nothing.
  home.Write("articles/1 копия.txt", "вторая");
  const MovedFiles again = MoveFilesAway(home / "articles", places);
  EXPECT_EQ(again.folder, home / "data/Trash/files/articles.2");
  EXPECT_NE(home.Read("data/Trash/info/articles.2.trashinfo").find("/articles\n"), std::string::npos);
  EXPECT_EQ(MoveFilesAway(home / "articles", places).files, 0u);
  EXPECT_EQ(MoveFilesAway(home / "missing", places).files, 0u);
}

TEST(TrashTest, WithoutATrashTheFilesGoBesideTheFolder) {
  test::TempHome home;
  FillArticles(home);
  home.Write("data", "a file where the trash's folder would be");
  for (const TrashPlaces& places : {TrashPlaces{}, TrashPlaces{.homeTrash = home / "data/Trash"}}) {
    home.Write("articles/0.txt", "первая");
    const MovedFiles moved = MoveFilesAway(home / "articles", places);
    EXPECT_GE(moved.files, 1u);
    EXPECT_FALSE(moved.inTrash);
    EXPECT_EQ(moved.folder.parent_path(), home / "articles-earlier");
    EXPECT_EQ(home.Read((moved.folder / "0.txt").lexically_relative(home.path()).string()), "первая");
    EXPECT_EQ(home.Names("articles"), std::vector<std::string>{"sub"});
  }
  EXPECT_EQ(home.Names("articles-earlier").size(), 2u);  // one folder per clearing, never merged
}

// Without subfolders the folder itself goes, by one rename, and is made again as it was.
TEST(TrashTest, AFolderOfFilesOnlyGoesByOneRenameAndComesBackAsItWas) {
  test::TempHome home;
  for (int i = 0; i < 50; ++i) home.Write("articles/" + std::to_string(i) + ".txt", "x");
  struct stat before {};
  ASSERT_EQ(::stat((home / "articles").c_str(), &before), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((home / "articles").c_str(), 65534, 65534), 0);
  }
  const MovedFiles moved = MoveFilesAway(home / "articles", {.homeTrash = home / "data/Trash"});
  EXPECT_EQ(moved.files, 50u);
  struct stat item {
  }, again{};
  ASSERT_EQ(::stat(moved.folder.c_str(), &item), 0);
  EXPECT_EQ(item.st_ino, before.st_ino);  // the folder itself, renamed
  ASSERT_EQ(::stat((home / "articles").c_str(), &again), 0);
  EXPECT_TRUE(home.Names("articles").empty());
  EXPECT_EQ(again.st_mode & 07777, before.st_mode & 07777);
  if (root) {
    EXPECT_EQ(again.st_uid, 65534u);
  }
}

// A home trash on another disk (the data folder a link there) is not the folder's: the files go to the
// trash of the folder's own file system, or, told to make none there (as here, to keep the test's files
// out of the machine's top folder), beside the folder; the home trash keeps no item.
TEST(TrashTest, ATrashOnAnotherFileSystemIsPassedOver) {
  test::TempHome home;
  char shared[] = "/dev/shm/tavrelo-trash-XXXXXX";
  if (::mkdtemp(shared) == nullptr) GTEST_SKIP() << "no /dev/shm";
  struct stat there {
  }, here{};
  ::stat(shared, &there);
  ::stat(home.path().c_str(), &here);
  if (there.st_dev == here.st_dev) {
    std::filesystem::remove_all(shared);
    GTEST_SKIP() << "/dev/shm is on the same file system";
  }
  std::filesystem::create_directory_symlink(shared, home / "data");
  home.Write("articles/0.txt", "первая");
  const MovedFiles moved =
      MoveFilesAway(home / "articles", {.homeTrash = home / "data/Trash", .topFolderTrash = false});
  EXPECT_FALSE(moved.inTrash);
  EXPECT_EQ(moved.folder.parent_path(), home / "articles-earlier");
  EXPECT_EQ(home.Read((moved.folder / "0.txt").lexically_relative(home.path()).string()), "первая");
  EXPECT_TRUE(home.Names("data/Trash/files").empty());
  EXPECT_TRUE(home.Names("data/Trash/info").empty());
  std::filesystem::remove_all(shared);
}

}  // namespace
}  // namespace tavrelo
