#include "commands/Dictionary.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dictionary/DictionaryEditor.h"

#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

namespace command = dictionary_command;

// base.dic of a program folder edited as the command line edits it: every change saved at once, entries
// named by text or by ID, a name that fits several entries refused with their IDs.
TEST(DictionaryCommandTest, EditsBaseDicByNamesAndIds) {
  test::TempHome home;
  EXPECT_EQ(command::Add(home.path(), "кот", 1), "0 (кот)");
  EXPECT_EQ(command::AddGroup(home.path(), {"кошка", "котяра"}, 0),
            (std::vector<std::string>{"1 (кошка)", "2 (котяра)"}));
  EXPECT_EQ(command::Link(home.path(), "кот", "#1", false, false), 2);
  EXPECT_EQ(command::Link(home.path(), "кот", "кошка", false, false), 0);  // there already
  EXPECT_EQ(command::List(home.path(), {}),
            (std::vector<std::string>{"0\tкот\t1\tкошка", "1\tкошка\t0\tкотяра|кот", "2\tкотяра\t0\tкошка"}));
  EXPECT_EQ(command::Unlink(home.path(), "1", "0", true, true), 1);
  EXPECT_THROW(command::Unlink(home.path(), "кошка", "кот", true, false), Error);
  command::Add(home.path(), "Кот", 0, /*duplicate=*/true);
  try {
    command::Delete(home.path(), "КОТ", false);
    ADD_FAILURE() << "deleted";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("называет несколько записей: 0 (кот), 3 (Кот)"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(command::Delete(home.path(), "#3", false), "3 (Кот)");
  EXPECT_THROW(command::Add(home.path(), "Ωмега", 0), Error);
}

// Import and export: a list read back from an export gives the same links.
// Two processes adding to one base.dic at once: each change is read, made and saved under the lock, so
// neither loses the other's.
TEST(DictionaryCommandTest, TwoProcessesChangingBaseDicLoseNothing) {
  test::TempHome home;
  constexpr int kEach = 40;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      for (int i = 0; i < kEach; ++i) command::Add(home.path(), "child" + std::to_string(i), 0);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  for (int i = 0; i < kEach; ++i) command::Add(home.path(), "parent" + std::to_string(i), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(command::List(home.path(), {}).size(), 2u * kEach);
}

// The window keeps base.dic open: a change the command line saved meanwhile is taken up, not saved over.
TEST(DictionaryCommandTest, AnEditorKeepingTheDictionaryOpenTakesUpAnotherProgramsChange) {
  test::TempHome home;
  command::Add(home.path(), "кот", 0);
  SynonymDictionary dictionary;
  dictionary.LoadFromFile(home / kDictionaryFileName);
  int32_t current = -1;
  DictionaryEditor editor(dictionary, home / kDictionaryFileName, current);
  editor.GuardAgainstOtherWriters();
  command::Add(home.path(), "пёс", 0);  // by another program
  EXPECT_THROW(editor.AddWord(test::W("кошка"), 0), IoError);
  EXPECT_EQ(dictionary.Count(), 2);     // read again: "кот" and "пёс"
  editor.AddWord(test::W("кошка"), 0);  // made again, saved
  EXPECT_EQ(command::List(home.path(), {}).size(), 3u);
  editor.AddWord(test::W("мышь"), 0);  // its own saves do not count as another's
  EXPECT_EQ(command::List(home.path(), {}).size(), 4u);
}

TEST(DictionaryCommandTest, ImportAndExport) {
  test::TempHome home;
  const auto list = home.Write("list.txt", "кот|кошка\r\n");
  const ImportSummary summary = command::Import(home.path(), list, false, FileSystem());
  EXPECT_EQ(summary.entriesAdded, 2u);
  EXPECT_EQ(summary.linksAdded, 2u);
  EXPECT_EQ(command::Export(home.path(), home / "out.txt", TextEncoding::kUtf8, FileSystem()).lines, 2u);
  EXPECT_EQ(home.Read("out.txt"), "кот|кошка\r\nкошка|кот\r\n");
  const std::string before = home.Read("base.dic");
  home.Write("junk.txt", std::string(2000, '|'));
  EXPECT_THROW(command::Import(home.path(), home / "junk.txt", false, FileSystem()), Error);
  EXPECT_EQ(home.Read("base.dic"), before);
}

}  // namespace
}  // namespace tavrelo
