#include "base/FileReplace.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "base/Errors.h"
#include "base/FileAppend.h"
#include "base/TemporaryFiles.h"
#include "base/TextFile.h"
#include "dictionary/Dictionary.h"
#include "macros/MacroFile.h"
#include "macros/MacroSet.h"
#include "project/Profile.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// Every file the program replaces, saved over an old version while one step of the replacement fails.
struct Saver {
  const char* file;
  std::function<void(const test::TempHome&)> save;
};

class FaultInjection : public ::testing::TestWithParam<ReplaceStep> {
 protected:
  void TearDown() override { SetReplaceFaultForTesting({}); }
};

TEST_P(FaultInjection, FailedStepKeepsTheOldFileWhole) {
  const ReplaceStep failing = GetParam();
  const Saver savers[] = {
      {"base.dic",
       [](const test::TempHome& home) {
         SynonymDictionary dict;
         DictionaryEntry word;
         word.SetText("new");
         dict.AddWord(word, true);
         dict.SaveToFile(home / "base.dic");
       }},
      {"profile.txt", [](const test::TempHome& home) { SaveProfile(home.path(), Profile()); }},
      {"m.tag",
       [](const test::TempHome& home) {
         MacroSet macros;
         macros.AddMacro("new", "v", 0);
         SaveMacroFile(home / "m.tag", macros);
       }},
      {"t.txt", [](const test::TempHome& home) { WriteTextLines(home / "t.txt", {"new text"}); }},
  };
  for (const Saver& saver : savers) {
    test::TempHome home;
    const std::string old = "old bytes \x01\x02\r\n";
    home.Write(saver.file, old);
    SetReplaceFaultForTesting([failing](ReplaceStep step) { return step == failing; });
    try {
      saver.save(home);
      ADD_FAILURE() << saver.file << " saved though a step failed";
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find(saver.file), std::string::npos) << e.what();
    }
    SetReplaceFaultForTesting({});
    EXPECT_EQ(home.Read(saver.file), old) << saver.file;
    EXPECT_EQ(home.Names(), std::vector<std::string>{saver.file})
        << saver.file << ": the temporary file stayed";
    saver.save(home);  // and without the fault it goes through
    EXPECT_NE(home.Read(saver.file), old);
  }
}

// A new file is there whole or not at all, and nothing else is left in its folder.
TEST_P(FaultInjection, FailedStepLeavesNoNewFile) {
  test::TempHome home;
  SetReplaceFaultForTesting([failing = GetParam()](ReplaceStep step) { return step == failing; });
  EXPECT_THROW(WriteOutputFile(home / "new.txt", "new bytes"), IoError);
  SetReplaceFaultForTesting({});
  EXPECT_TRUE(home.Names().empty());
  WriteOutputFile(home / "new.txt", "new bytes");
  EXPECT_EQ(home.Names(), std::vector<std::string>{"new.txt"});
  EXPECT_EQ(home.Read("new.txt"), "new bytes");
  struct stat status {};
  ASSERT_EQ(::stat((home / "new.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, ModeLessUmask(0666));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FaultInjection,
                         ::testing::Values(ReplaceStep::kCreate, ReplaceStep::kWrite, ReplaceStep::kFlush,
                                           ReplaceStep::kRename));

bool IsFifo(const std::filesystem::path& path) {
  return std::filesystem::is_fifo(std::filesystem::symlink_status(path));
}

// Every kind of name an output may have: what becomes of it and of what it names.
TEST(OutputFileTest, OnlyARegularFileIsReplaced) {
  test::TempHome home;
  home.Write("dir/target.txt", "old");
  std::filesystem::create_symlink("dir/target.txt", home / "relative-link");
  std::filesystem::create_symlink(home / "relative-link", home / "link-to-link");
  std::filesystem::create_symlink("dir/new.txt", home / "dangling");

  WriteOutputFile(home / "link-to-link", "through two links");
  EXPECT_TRUE(std::filesystem::is_symlink(home / "link-to-link"));
  EXPECT_TRUE(std::filesystem::is_symlink(home / "relative-link"));
  EXPECT_EQ(home.Read("dir/target.txt"), "through two links");
  EXPECT_EQ(home.Names("dir"), std::vector<std::string>{"target.txt"});  // the temporary file was there

  WriteOutputFile(home / "dangling", "made");
  EXPECT_TRUE(std::filesystem::is_symlink(home / "dangling"));
  EXPECT_EQ(home.Read("dir/new.txt"), "made");

  // A FIFO is written, not replaced: its reader gets the bytes.
  ASSERT_EQ(::mkfifo((home / "fifo").c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = home.Read("fifo"); });
  WriteOutputFile(home / "fifo", "to the reader");
  reader.join();
  EXPECT_EQ(received, "to the reader");
  EXPECT_TRUE(IsFifo(home / "fifo"));

  // A descriptor of this process (as /dev/stdout is) is written where it stands.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  WriteOutputFile("/dev/fd/" + std::to_string(ends[1]), "down the pipe");
  ::close(ends[1]);
  char buffer[64] = {};
  EXPECT_EQ(std::string(buffer, ::read(ends[0], buffer, sizeof buffer)), "down the pipe");
  ::close(ends[0]);

  // A character device stays one.
  WriteOutputFile("/dev/null", "nothing");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

  // A folder, a socket and a loop of links are refused, each said in words.
  std::filesystem::create_directory(home / "folder");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (home / "sock").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::filesystem::create_symlink("loop-b", home / "loop-a");
  std::filesystem::create_symlink("loop-a", home / "loop-b");
  struct Refused {
    const char* name;
    const char* why;
  } refused[] = {{"folder", "это папка"}, {"sock", "блочное устройство или сокет"}, {"loop-a", "по кругу"}};
  for (const Refused& r : refused) {
    try {
      WriteOutputFile(home / r.name, "x");
      ADD_FAILURE() << r.name;
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find(r.why), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(r.name), std::string::npos) << e.what();
    }
  }
  ::close(sock);
  EXPECT_TRUE(std::filesystem::is_directory(home / "folder"));
  EXPECT_TRUE(std::filesystem::is_socket(home / "sock"));
}

// A file the user may not write is refused, as "echo > file" refuses it. As root, the refusal is the
// user's: a child process that has become "nobody" tries.
TEST(OutputFileTest, AWriteProtectedFileIsRefused) {
  test::TempHome home;
  const auto file = home.Write("out.txt", "notes");
  ::chmod(home.path().c_str(), 0777);
  ::chmod(file.c_str(), 0444);
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0 && ::chown(file.c_str(), kNobody, kNobody) != 0) GTEST_SKIP() << "no chown";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    try {
      WriteOutputFile(file, "replaced");
    } catch (const IoError& e) {
      ::_exit(std::string(e.what()).find("нет прав на запись") != std::string::npos ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, 2: another error, 3: could not become nobody";
  EXPECT_EQ(home.Read("out.txt"), "notes");
}

// A file of two names is written through, so that both keep it; a replaced file keeps its owner.
TEST(OutputFileTest, HardLinksAndTheOwnerAreKept) {
  test::TempHome home;
  const auto file = home.Write("one.txt", "old");
  ASSERT_EQ(::link(file.c_str(), (home / "two.txt").c_str()), 0);
  WriteOutputFile(file, "new and longer");
  EXPECT_EQ(home.Read("two.txt"), "new and longer");
  WriteOutputFile(home / "two.txt", "short");
  EXPECT_EQ(home.Read("one.txt"), "short");
  EXPECT_EQ(home.Names(), (std::vector<std::string>{"one.txt", "two.txt"}));  // no temporary file left

  if (::geteuid() != 0) GTEST_SKIP() << "keeping another user's ownership takes root";
  const auto theirs = home.Write("theirs.txt", "x");
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  WriteOutputFile(theirs, "y");
  struct stat status {};
  ASSERT_EQ(::stat(theirs.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(home.Read("theirs.txt"), "y");
}

// Two names of one file, whichever way: a link, a hard link, a path spelt otherwise.
TEST(OutputFileTest, TwoNamesOfOneFileAreToldApartFromTwoFiles) {
  test::TempHome home;
  const auto file = home.Write("a.txt", "x");
  home.Write("b.txt", "x");
  std::filesystem::create_symlink("a.txt", home / "link");
  ASSERT_EQ(::link(file.c_str(), (home / "hard").c_str()), 0);
  std::filesystem::create_directory(home / "sub");
  EXPECT_TRUE(NameOneFile(file, home / "link"));
  EXPECT_TRUE(NameOneFile(file, home / "hard"));
  EXPECT_TRUE(NameOneFile(file, home / "sub/../a.txt"));
  EXPECT_TRUE(NameOneFile(home / "new.txt", home / "sub/../new.txt"));  // not there yet
  EXPECT_FALSE(NameOneFile(file, home / "b.txt"));
  EXPECT_FALSE(NameOneFile(file, home / "new.txt"));
  EXPECT_FALSE(NameOneFile("/dev/null", "/dev/null"));
}

class WholeAppendsTest : public ::testing::Test {
 protected:
  void TearDown() override { SetReplaceFaultForTesting({}); }
  test::TempHome home;
};

TEST_F(WholeAppendsTest, AFailedAppendIsCutBackAndTheMarkGoesAtTheEnd) {
  const auto file = home.Write("all.txt", "earlier run\r\n");
  {
    WholeAppends appends(file);
    appends.Append("first\r\n");
    // While the file is open its cut mark stands beside it, and no cleaner takes it.
    EXPECT_EQ(home.Names().size(), 2u);
    EXPECT_EQ(RemoveStaleTemporaries(home.path()), 0u);
    SetReplaceFaultForTesting([](ReplaceStep step) { return step == ReplaceStep::kWrite; });
    try {
      appends.Append("second, which the full disk cuts in half\r\n");
      FAIL();
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find("на диске нет места"), std::string::npos) << e.what();
    }
    SetReplaceFaultForTesting({});
    EXPECT_EQ(home.Read("all.txt"), "earlier run\r\nfirst\r\n");
    appends.Append("third\r\n");
  }
  EXPECT_EQ(home.Read("all.txt"), "earlier run\r\nfirst\r\nthird\r\n");
  EXPECT_EQ(home.Names(), std::vector<std::string>{"all.txt"});
}

// What kill -9 leaves in the middle of an append: half a piece and the mark. The next run cuts it back.
TEST_F(WholeAppendsTest, WhatAKilledRunHalfWroteIsCutBack) {
  home.Write("all.txt", "whole\r\nhalf of a pie");
  home.Write("all.txt.tmp-Ab12Cd", CutMark(7));
  home.Write("other.txt.tmp-Ab12Cd", "an unlocked temporary of another file");
  WholeAppends appends(home / "all.txt");
  appends.Append("next\r\n");
  EXPECT_EQ(home.Read("all.txt"), "whole\r\nnext\r\n");
  // Only the marks of the file appended to: the rest is the folder's cleaner's.
  EXPECT_TRUE(std::filesystem::exists(home / "other.txt.tmp-Ab12Cd"));
}

TEST(TemporaryFilesTest, OnlyStaleTemporariesOfOurPatternGo) {
  test::TempHome home;
  home.Write("base.dic.tmp-aB3dE9", std::string(1000, 'x'));  // a killed save's
  home.Write("base.dic", "kept");
  home.Write("notes.tmp-backup1", "a name of the user's");
  home.Write("notes.tmp-bak", "too short");
  std::filesystem::create_directories(home / "mine.tmp-abcdef");  // a folder of the user's
  std::filesystem::create_directories(home / "demo.tmp-Q1w2E3/inner");
  const Temporary inUse = Temporary::CreateFile(home / "profile.txt");
  ASSERT_TRUE(inUse);
  EXPECT_EQ(RemoveStaleTemporaries(home.path()), 2u);
  EXPECT_EQ(home.Names(), (std::vector<std::string>{"base.dic", "mine.tmp-abcdef", "notes.tmp-backup1",
                                                    "notes.tmp-bak", inUse.path().filename().string()}));
  EXPECT_EQ(TemporaryTarget("base.dic.tmp-aB3dE9"), "base.dic");
  EXPECT_EQ(TemporaryTarget("base.dic.tmp-aB3d_9"), std::nullopt);
}

}  // namespace
}  // namespace tavrelo
