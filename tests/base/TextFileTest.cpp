/*
 * Checks reading and writing of whole text files against real files in a temporary folder.
 * ReadTextFile gives Windows-1251 lines and puts any loss into the diagnostics, while
 * ReadUtf8TextFile gives UTF-8 lines, so that loss waits until a write in Windows-1251. Both
 * readers also return the encoding found, which the caller hands to the matching writer to keep
 * the file's form. The last tests cover refused paths and what WriteOutputFile leaves of an old
 * file.
 */
#include "base/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

TEST(TextFileTest, SplitLinesAtEveryKindOfBreak) {
  // A break ends a line and does not open another, so empty text has no lines but a lone "\r\n"
  // has one empty line. "\r\n" is taken as one break before "\r" is: in "a\r\r\n" the first "\r"
  // ends "a" and the pair ends an empty line. "\n\r" is two breaks.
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
  // The last line gets its break too. Reading makes no empty line of it, so three lines come back
  // as three, the empty one in the middle included.
  EXPECT_EQ(home.Read("t.txt"), test::W("Первая\r\n\r\nlast\r\n"));
  Diagnostics diagnostics;
  EXPECT_EQ(ReadTextFile(home / "t.txt", diagnostics).lines, lines);
}

// A file is read in Windows-1251 whatever it was, and written back in the encoding it was read in, byte
// for byte.
TEST(TextFileTest, ReadsEitherEncodingAndWritesItBack) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"Windows-1251", test::W("Чай\r\nулун\r\n"), TextEncoding::kCp1251},
      {"UTF-8", "Чай\r\nулун\r\n", TextEncoding::kUtf8},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFЧай\r\nулун\r\n", TextEncoding::kUtf8WithBom},
  };
  for (const Case& c : cases) {
    test::TempHome home;
    home.Write("t.txt", c.bytes);
    Diagnostics diagnostics;
    const TextFileContent content = ReadTextFile(home / "t.txt", diagnostics);
    EXPECT_EQ(content.lines, (Lines{test::W("Чай"), test::W("улун")})) << c.name;
    EXPECT_EQ(content.encoding, c.encoding) << c.name;
    EXPECT_TRUE(diagnostics.empty()) << c.name;
    // The bytes can match only because each case already has CRLF after every line, the last
    // included; the list of lines does not record which breaks were read.
    WriteTextFile(home / "copy.txt", content.lines, content.encoding);
    EXPECT_EQ(home.Read("copy.txt"), c.bytes) << c.name;
  }
}

// The editor's reading keeps every character, and writing gives the file back byte for byte in its own
// encoding; in Windows-1251 what it has no form for becomes "?".
TEST(TextFileTest, TheEditorsTextKeepsEveryCharacterUntilWindows1251) {
  // The mark settles the encoding in the malformed case: the stray FF becomes "?" and the file
  // still counts as UTF-8, whereas broken UTF-8 without a mark is taken for Windows-1251.
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    Lines utf8Lines;
  } cases[] = {
      {"Windows-1251", test::W("Чай\r\nулун\r\n"), TextEncoding::kCp1251, {"Чай", "улун"}},
      {"UTF-8", "Чай 中文\rв 5 Ω 🎉\r\n", TextEncoding::kUtf8, {"Чай 中文", "в 5 Ω 🎉"}},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFΩ\nулун", TextEncoding::kUtf8WithBom, {"Ω", "улун"}},
      {"a malformed sequence",
       "\xEF\xBB\xBF"
       "a\xFF"
       "b\r\n",
       TextEncoding::kUtf8WithBom,
       {"a?b"}},
  };
  for (const Case& c : cases) {
    test::TempHome home;
    const Utf8TextFile file = ReadUtf8TextFile(home.Write("t.txt", c.bytes));
    EXPECT_EQ(file.utf8Lines, c.utf8Lines) << c.name;
    EXPECT_EQ(file.encoding, c.encoding) << c.name;
    WriteUtf8TextFile(home / "copy.txt", file.utf8Lines, file.encoding);
    // Lines are compared here rather than bytes, since the inputs include a lone "\r", a lone "\n"
    // and a last line without a break, and the writer ends lines with CRLF.
    EXPECT_EQ(ReadUtf8TextFile(home / "copy.txt").utf8Lines, c.utf8Lines) << c.name;
  }
  test::TempHome home;
  WriteUtf8TextFile(home / "new.txt", {"Чай 中文", "Ω"}, TextEncoding::kCp1251);
  EXPECT_EQ(home.Read("new.txt"), test::W("Чай ??\r\n?\r\n"));
  WriteUtf8TextFile(home / "new.txt", {"Чай 中文"}, TextEncoding::kUtf8);
  EXPECT_EQ(home.Read("new.txt"), "Чай 中文\r\n");
}

TEST(TextFileTest, LossInAUtf8FileIsAWarningNamingTheFileAndThePlace) {
  test::TempHome home;
  const auto file = home.Write("omega.txt", "Сопротивление\r\nв 5 Ω\r\n");
  Diagnostics diagnostics;
  const TextFileContent content = ReadTextFile(file, diagnostics);
  // Index 1 is the line the message calls 2, as messages count from 1. Ω is the fifth character of
  // that line, hence column 5.
  EXPECT_EQ(content.lines[1], test::W("в 5 ?"));
  EXPECT_EQ(
      diagnostics.Messages(Severity::kWarning),
      std::vector<std::string>{"Файл «" + file.string() +
                               "»: 1 символ без кодировки Windows-1251 заменён на «?» (первый: строка 2, "
                               "столбец 5)"});
}

TEST(TextFileTest, ReadingWhatIsNoFileNamesItAndSaysWhyInRussian) {
  test::TempHome home;
  ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    std::string cause;
  } cases[] = {
      {home / "missing.txt", "нет такого файла или папки"},
      {home.path(), "это папка"},
      {home / "pipe", "это не обычный файл"},  // would wait for a writer for ever
      {"/dev/zero", "это не обычный файл"},    // would never end
  };
  for (const Case& c : cases) {
    try {
      Diagnostics diagnostics;
      // The refusal has to come before any read of the contents, or the pipe and the device would
      // hang the test instead of failing it.
      ReadTextFile(c.path, diagnostics);
      ADD_FAILURE() << c.path;
    } catch (const IoError& e) {
      const std::string message = e.what();
      // The path must appear in quotation marks exactly as the caller gave it, beside the cause.
      EXPECT_NE(message.find("«" + c.path.string() + "»"), std::string::npos) << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
  }
  // What a test run as root cannot provoke.
  EXPECT_EQ(ErrorCause(EACCES), "нет прав доступа");
  // These causes are asked for by errno value, so no full disk or protected file is needed.
  EXPECT_EQ(ErrorCause(ENOSPC), "на диске нет места");
}

TEST(TextFileTest, FailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
  test::TempHome home;
  // The target is a folder: the rename fails after the data was written.
  std::filesystem::create_directory(home / "target");
  home.Write("target/keep", "old");
  try {
    WriteOutputFile(home / "target", "new");
    FAIL();
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("target"), std::string::npos);
  }
  EXPECT_EQ(home.Read("target/keep"), "old");
  // A temporary file left beside the target would be listed here as a second name.
  EXPECT_EQ(home.Names(), std::vector<std::string>{"target"});
  // A folder that does not exist: nothing can be created.
  EXPECT_THROW(WriteOutputFile(home / "no" / "such.txt", "x"), IoError);
}

TEST(TextFileTest, ReplaceKeepsThePermissionsOfTheOldFile) {
  test::TempHome home;
  auto file = home.Write("p.txt", "old");
  // Owner-only access is set explicitly so that the result can be told from the mode a new file
  // usually gets, 0666 less the umask: with a umask of 022 that would be 0644, and a private file
  // would become readable by others.
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  WriteOutputFile(file, "new");
  EXPECT_EQ(home.Read("p.txt"), "new");
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace tavrelo
