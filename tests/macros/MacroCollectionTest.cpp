/*
 * Checks how macro names are gathered from a text, and from the variants of macros already in a
 * set, into new macro lines. A new macro gets its name in lower case and the name as written for
 * its only variant.
 */
#include "macros/MacroCollection.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

TEST(MacroCollectionTest, ScansNamesInTextOrder) {
  std::vector<std::string> names;
  ScanMacroNames("$a$b x$h1] $ end$", '$', [&](size_t, std::string_view n) { names.emplace_back(n); });
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "h1]", "", ""}));
}

TEST(MacroCollectionTest, CollectsNewNamesFromText) {
  MacroSet macros;
  // Two of five prefix characters add a macro: $H1 repeats h1 without regard to case, and the last
  // two have no name after them.
  EXPECT_EQ(CollectMacrosFromText("  <h1>$h1</h1> $H1 $2. $ $\r\n", macros, '$'), 2);
  EXPECT_EQ(macros.Lines(), (std::vector<std::string>{"h1|||0|||h1", "2|||0|||2"}));
  const MacroSet before = macros;
  EXPECT_EQ(CollectMacrosFromText("$h1 $2", macros, '$'), 0);
  EXPECT_EQ(macros, before);

  MacroSet percent;
  CollectMacrosFromText("$dollar %pct", percent, '%');
  EXPECT_EQ(percent.Lines(), std::vector<std::string>{"pct|||0|||pct"});

  MacroSet kept;
  kept.AddMacro("h1", "A&B", 1);
  CollectMacrosFromText("$H1 $Caps", kept, '$');
  EXPECT_EQ(kept.Lines(), (std::vector<std::string>{"h1|||1|||A&B", "caps|||0|||Caps"}));
}

TEST(MacroCollectionTest, CollectsOneNestingLevelPerUse) {
  test::TempHome home;
  Diagnostics diagnostics;
  MacroSet macros;
  macros.SetLines({"a|||0|||x $b&y"});
  // The first call adds b, found in a variant of a. The variant of b is plain text, so the second
  // call finds nothing new.
  EXPECT_EQ(CollectMacrosFromVariants(macros, '$', '&', home.path(), diagnostics), 1);
  EXPECT_EQ(macros.Line(1), "b|||0|||b");
  EXPECT_EQ(CollectMacrosFromVariants(macros, '$', '&', home.path(), diagnostics), 0);

  home.Write("v.txt", "$c\r\n$d text\r\n");
  macros.SetLines({"f|||0|||\\v.txt"});
  EXPECT_EQ(CollectMacrosFromVariants(macros, '$', '&', home.path(), diagnostics), 2);
  macros.SetLines({"bad|||x|||"});
  EXPECT_THROW(CollectMacrosFromVariants(macros, '$', '&', home.path(), diagnostics), ConversionError);
}

}  // namespace
}  // namespace tavrelo
