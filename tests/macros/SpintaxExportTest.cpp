/*
 * Checks the export of a template to spintax, where a reference to a macro becomes a group of its
 * variants in braces, parted by bars. References are replaced level by level, so those inside
 * variants become nested groups, up to the nesting given. The cases cover the text, the number of
 * groups, the warnings, and the error for a reference still left after the last level.
 */
#include "macros/SpintaxExport.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// The macros and files the tests share. The files are written before the table is built, because e
// and f take their variants from them: e has none, f has two, {1} and 2|3\, whose special
// characters must be escaped.
struct Fixture {
  Fixture() {
    home.Write("empty.txt", "");
    home.Write("f.txt", "{1}\r\n2|3\\\r\n");
    macros.SetLines({
        "h|||0|||Hello&Hi",
        "r|||1|||x&y",
        "n|||0|||a $h&b",
        "one|||0|||only",
        "e|||0|||\\empty.txt",
        "f|||0|||\\f.txt",
        "self|||0|||x $self",
        "w|||0|||word&other",
    });
    table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  }
  test::TempHome home;
  MacroSet macros;
  VariantsTable table;
};

TEST(SpintaxExportTest, ReferencesBecomeGroupsOfTheirVariants) {
  Fixture f;
  struct Case {
    std::string templ, spintax;
    size_t groups;
  } cases[] = {
      {"$h world, $r\r\n", "{Hello|Hi} world, {x|y}\r\n", 2},
      {"$n.", "{a {Hello|Hi}|b}.", 2},
      {"$h-title $one!", "{Hello|Hi}-title only!", 1},
      // Unknown names, a lone prefix and a macro without variants stay as they are in copies.
      {"$e, $zz and $ alone", "$e, $zz and $ alone", 0},
      // Text and variants alike are escaped.
      {"$f {a|b} \\", "{\\{1\\}|2\\|3\\\\} \\{a\\|b\\} \\\\", 1},
      {"$W", "{Word|Other}", 1},
  };
  // A macro of one variant is put in as plain text and adds no group, so "$h-title $one!" counts
  // 1. "$n." counts 2: n itself and the h inside its first variant.
  for (const Case& c : cases) {
    const ExportedSpintax exported = ExportSpintax(c.templ, f.macros, f.table, '$', 3, test::Ignored());
    EXPECT_EQ(exported.text, c.spintax) << c.templ;
    EXPECT_EQ(exported.groups, c.groups) << c.templ;
  }
}

// A sequential macro at several places takes one variant in a copy; spintax cannot say so, and the export
// says it: each place once, random macros and macros of one variant never.
TEST(SpintaxExportTest, ASequentialMacroAtSeveralPlacesIsAWarning) {
  Fixture f;
  struct Case {
    std::string templ;
    std::vector<std::string> warnings;
  } cases[] = {
      {"$h $h\r\n$H",
       {"Макрос «h» с последовательной подстановкой стал группой в 3 местах (строка 1, столбец 1; строка 1, "
        "столбец 4; строка 2, столбец 1): в копиях он везде дает один вариант, а в спинтаксе группы "
        "выбираются независимо, так что текстов спинтакс допускает больше"}},
      {"$n $h",
       {"Макрос «h» с последовательной подстановкой стал группой в 2 местах (в вариантах макроса «n»; "
        "строка 1, столбец 4): в копиях он везде дает один вариант, а в спинтаксе группы выбираются "
        "независимо, так что текстов спинтакс допускает больше"}},
      {"$h $r $r $one $one", {}},
  };
  // Places inside variants count as well: in "$n $h" the macro h stands once through n and once in
  // the template, which makes two.
  for (const Case& c : cases) {
    Diagnostics diagnostics;
    ExportSpintax(c.templ, f.macros, f.table, '$', 3, diagnostics);
    EXPECT_EQ(diagnostics.Messages(Severity::kWarning), c.warnings) << c.templ;
  }
}

TEST(SpintaxExportTest, AReferenceLeftAfterTheLastLevelNamesItsMacro) {
  Fixture f;
  // Two levels are just enough: the first opens n, the second the $h it brought in. With one level
  // $h is left over, so the error below names h, not n.
  EXPECT_EQ(ExportSpintax("$n", f.macros, f.table, '$', 2, test::Ignored()).text, "{a {Hello|Hi}|b}");
  struct Case {
    std::string templ;
    int nesting;
    std::string macro;
  } cases[] = {{"$self", 3, "«self»"}, {"$n", 1, "«h»"}};
  // self brings in a new reference to itself at each level, so no nesting would be enough for it.
  for (const Case& c : cases) {
    try {
      ExportSpintax(c.templ, f.macros, f.table, '$', c.nesting, test::Ignored());
      ADD_FAILURE() << c.templ;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.macro), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tavrelo
