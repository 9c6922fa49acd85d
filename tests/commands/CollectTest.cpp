#include "commands/Collect.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// From the template or the variants into the set; on files, the macro file is made when it does not exist
// yet and keeps its encoding, and what a variants file loses is told.
TEST(CollectTest, FromTheTemplateAndFromTheVariants) {
  test::TempHome home;
  MacroSet macros;
  Diagnostics diagnostics;
  EXPECT_EQ(CollectMacros({.templ = "$a $b $a"}, macros, diagnostics), 2);
  EXPECT_EQ(macros.Lines(), (std::vector<std::string>{"a|||0|||a", "b|||0|||b"}));

  home.Write("v.txt", "$c Ω\r\n");
  macros.SetLines({"v|||0|||\\v.txt"});
  EXPECT_EQ(
      CollectMacros({.from = CollectOptions::From::kVariants, .home = home.path()}, macros, diagnostics), 1);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].message.find("v.txt»: 1 символ"), std::string::npos);

  const auto templ = home.Write("t.txt", "$x and $y\r\n");
  Diagnostics none;
  EXPECT_EQ(CollectInFiles(CollectOptions::From::kTemplate, templ, home / "new.tag", home.path(),
                           FileSystem(), none),
            2);
  EXPECT_EQ(home.Read("new.tag"), "x|||0|||x\r\ny|||0|||y\r\n");
  home.Write("u.tag", "\xEF\xBB\xBFx|||0|||x\r\n");
  EXPECT_EQ(
      CollectInFiles(CollectOptions::From::kTemplate, templ, home / "u.tag", home.path(), FileSystem(), none),
      1);
  EXPECT_EQ(home.Read("u.tag"), "\xEF\xBB\xBFx|||0|||x\r\ny|||0|||y\r\n");
  EXPECT_THROW(
      CollectInFiles(CollectOptions::From::kTemplate, {}, home / "u.tag", home.path(), FileSystem(), none),
      Error);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tavrelo
