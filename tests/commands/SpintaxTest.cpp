#include "commands/Spintax.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The import writes the variants files a macro line cannot hold, tells what a copy will substitute of the
// spintax's text and a nesting the settings fall short of, and names the place of what is no spintax;
// nothing is written then.
TEST(SpintaxTest, ImportTellsWhatItFindsAndWritesItsFiles) {
  test::TempHome home;
  MacroSet macros;
  macros.SetLines({"tea|||0|||green&black"});
  const auto file = home.Write("s.txt", "{a|{b|{c|Ω}}} {5&6|7} costs 5$tea");
  Diagnostics diagnostics;
  const ImportedSpintax imported = ImportSpintaxFile(
      {.spintaxFile = file, .home = home.path(), .maxNesting = 2}, macros, FileSystem(), diagnostics);
  EXPECT_EQ(imported.macros.size(), 4u);
  EXPECT_EQ(home.Names("spintax"), std::vector<std::string>{"5.txt"});
  EXPECT_EQ(macros.Count(), 1);  // the import's macros are the caller's to append
  const std::vector<std::string> warnings = diagnostics.Messages(Severity::kWarning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("s.txt»: 1 символ"), std::string::npos) << warnings[0];
  EXPECT_TRUE(warnings[1].starts_with("«$tea» (строка 1, столбец 30): в наборе есть макрос «tea»"))
      << warnings[1];
  EXPECT_TRUE(warnings[2].starts_with("Шаблону нужна вложенность макросов 3, а в настройках 2"))
      << warnings[2];

  test::TempHome other;
  const auto open = other.Write("open.txt", "ok\r\n{a|{b}");
  try {
    ImportSpintaxFile({.spintaxFile = open, .home = other.path()}, MacroSet(), FileSystem(), diagnostics);
    ADD_FAILURE() << "imported";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), open.string() + ":2:1: Скобка «{» не закрыта");
  }
  EXPECT_TRUE(other.Names().empty() || other.Names() == std::vector<std::string>{"open.txt"});
}

// The export writes the file and tells what spintax cannot say; on files the macro file must be one.
TEST(SpintaxTest, ExportWritesTheFileAndTellsWhatSpintaxCannotSay) {
  test::TempHome home;
  MacroSet macros;
  macros.SetLines({"h|||0|||x&y"});
  Diagnostics diagnostics;
  const ExportedSpintax exported = ExportSpintaxFile(
      "$h and $h\r\n", macros, {.outFile = home / "o.txt", .home = home.path()}, FileSystem(), diagnostics);
  EXPECT_EQ(exported.groups, 2u);
  EXPECT_EQ(home.Read("o.txt"), "{x|y} and {x|y}\r\n");
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_TRUE(
      diagnostics[0].message.starts_with("Макрос «h» с последовательной подстановкой стал группой в 2"));

  home.Write("t.txt", "$h\r\n");
  home.Write("prose.tag", "text\r\n");
  EXPECT_THROW(ExportSpintaxFiles(home / "t.txt", home / "prose.tag", home / "p.txt", std::nullopt,
                                  home.path(), FileSystem(), diagnostics),
               Error);
  EXPECT_FALSE(std::filesystem::exists(home / "p.txt"));
}

}  // namespace
}  // namespace tavrelo
