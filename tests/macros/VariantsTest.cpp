/*
 * Checks how macro lines become a table of variant lists and how one variant is then picked from
 * it. Each test fills a MacroSet, passes it with a separator and a program folder to
 * BuildVariantsTable, and reads the resulting entries by the index of their line. ChooseVariant
 * works on that table, taking a variant by number or drawing it from the Random it is given.
 */
#include "macros/Variants.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using Strings = std::vector<std::string>;

TEST(VariantsTest, SplitsTextsAndReadsFiles) {
  test::TempHome home;
  // Mixed line ends: the blank line stays as an empty variant, but the final line break adds none,
  // so this reads as "one", "two", "", "four".
  home.Write("words.txt", "one\r\ntwo\n\nfour\r\n");
  home.Write("sub/a&b.txt", "x\ry");
  home.Write("empty.txt", "");
  MacroSet set;
  set.SetLines({
      "plain|||0|||a&b&&c&",
      "single|||0|||alone",
      "none|||0|||",
      "file|||1|||\\words.txt",
      "nested|||0|||\\sub\\a&b.txt",
      "absolute|||0|||" + (home / "words.txt").string(),
      "emptyfile|||0|||\\empty.txt",
      "missing|||0|||\\gone&x",
      "",
      "relative|||0|||sub/a&b.txt",
  });
  // Relative names are taken from the program folder, wherever the program was started.
  const auto started = std::filesystem::current_path();
  std::filesystem::current_path("/");
  VariantsTable table = BuildVariantsTable(set, '&', home.path(), test::Ignored());
  // Put back before the first ASSERT, which would leave the test early with the whole process
  // still in "/".
  std::filesystem::current_path(started);
  ASSERT_EQ(table.entries.size(), 10u);
  EXPECT_EQ(table.entries[0].variants, (Strings{"a", "b", "", "c", ""}));
  EXPECT_EQ(table.entries[1].variants, (Strings{"alone"}));
  EXPECT_EQ(table.entries[2].variants, (Strings{""}));
  EXPECT_EQ(table.entries[3].variants, (Strings{"one", "two", "", "four"}));
  EXPECT_EQ(table.entries[3].order, 1);
  EXPECT_EQ(table.entries[4].variants, (Strings{"x", "y"}));  // the separator in the name is no separator
  EXPECT_EQ(table.entries[5].variants, (Strings{"one", "two", "", "four"}));
  // An empty file gives no variants at all, unlike the empty value of entry 2, which gives one
  // empty variant.
  EXPECT_TRUE(table.entries[6].variants.empty());
  // With no such file the value is text after all: the leading backslash becomes the program
  // folder, then the separator splits it.
  EXPECT_EQ(table.entries[7].variants, (Strings{(home.path() / "gone").string(), "x"}));
  // An empty line keeps its place in the table, so entry 9 is still the tenth line.
  EXPECT_TRUE(table.entries[8].variants.empty());
  EXPECT_EQ(table.entries[9].variants, (Strings{"x", "y"}));
  EXPECT_EQ(table.maxVariants, 5u);
}

TEST(VariantsTest, EveryMacroCountsAndEmptySetsAllowNothing) {
  test::TempHome home;
  MacroSet set;
  EXPECT_EQ(BuildVariantsTable(set, '&', home.path(), test::Ignored()).maxVariants, 0u);
  home.Write("e.txt", "");
  set.SetLines({"a|||0|||\\e.txt"});
  EXPECT_EQ(BuildVariantsTable(set, '&', home.path(), test::Ignored()).maxVariants, 0u);
  set.SetLines({"a|||0|||1&2", "b|||0|||1&2&3&4&5", "html-title|||0|||1&2&3"});
  EXPECT_EQ(BuildVariantsTable(set, '&', home.path(), test::Ignored()).maxVariants, 5u);
  // A device is no variants file: its name is taken as text (reading it would never end).
  set.SetLines({"z|||0|||/dev/zero"});
  EXPECT_EQ(BuildVariantsTable(set, '&', home.path(), test::Ignored()).entries[0].variants,
            std::vector<std::string>{"/dev/zero"});
  // The first line is valid, so the throw comes from "?" standing where the order number belongs.
  set.SetLines({"a|||0|||1*2", "bad|||?|||x"});
  EXPECT_THROW(BuildVariantsTable(set, '*', home.path(), test::Ignored()), ConversionError);
}

TEST(VariantsTest, ChooseVariantSequentialRandomAndCapital) {
  test::TempHome home;
  MacroSet set;
  set.SetLines({"s|||0|||" + test::W("кот&пёс&я"), "r|||1|||a&b&c&d", "e|||0|||\\none.txt"});
  home.Write("none.txt", "");
  VariantsTable table = BuildVariantsTable(set, '&', home.path(), test::Ignored());
  Random random(1);
  std::string walk;
  // The number wraps at three variants: 3 gives the first again and 4 the second.
  for (int n = 0; n < 5; ++n) walk += *ChooseVariant(table, 0, n, false, random) + ",";
  EXPECT_EQ(walk, test::W("кот,пёс,я,кот,пёс,"));
  EXPECT_EQ(*ChooseVariant(table, 0, 1, true, random), test::W("Пёс"));
  EXPECT_EQ(*ChooseVariant(table, 0, 2, true, random), test::W("я"));  // one character stays small
  // An entry without variants yields a null pointer, so callers must test the result before
  // dereferencing it.
  EXPECT_EQ(ChooseVariant(table, 2, 0, false, random), nullptr);
  int seen[4] = {};
  // An even draw gives about 100 of each letter; the bound of 50 leaves room for chance.
  for (int i = 0; i < 400; ++i) ++seen[(*ChooseVariant(table, 1, 0, false, random))[0] - 'a'];
  for (int count : seen) EXPECT_GT(count, 50);
  // The same seed draws the same variants.
  Random a(42), b(42);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(ChooseVariant(table, 1, 0, false, a), ChooseVariant(table, 1, 0, false, b));
}

}  // namespace
}  // namespace tavrelo
