#include "generation/CopyBuilder.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/NaiveCopy.h"
#include "tests/support/SyntheticProject.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

struct Fixture {
  explicit Fixture(std::vector<std::string> lines, char separator = '&') {
    macros.SetLines(std::move(lines));
    table = BuildVariantsTable(macros, separator, home.path(), test::Ignored());
  }
  std::string Copy(std::string_view templ, int64_t k, int nesting = 3, char prefix = '$') {
    Random random(7);
    return CopyBuilder(macros, table, prefix, nesting, random).Build(templ, k);
  }
  test::TempHome home;
  MacroSet macros;
  VariantsTable table;
};

TEST(CopyBuilderTest, SubstitutesAsTheLevelRuleSays) {
  Fixture f({"h1|||0|||A&B", "h1x_unused|||0|||", "a|||0|||$b+", "b|||0|||0&1&2", "word|||0|||" + W("кот&ёж"),
             "w|||0|||x", "self|||0|||($self)", "e|||0|||", "1st|||0|||first&second",
             "u|||0|||" + W("ёлка")});
  struct Case {
    std::string templ;
    int64_t k;
    int nesting;
    std::string copy;
  } cases[] = {
      {"<$h1> $h1 $h1\r\n", 0, 3, "<A> A A\r\n"},
      {"$h1 $h1 $h1", 1, 3, "B B B"},
      {"$h1 $h1", 2, 3, "A A"},  // 2 mod 2
      // A name the set does not hold stays, prefix included; so does a lone prefix.
      {"$zz $ $h1", 0, 3, "$zz $ A"},
      // h1x is not a macro: the visit of $h1 replaces the beginning of $h1x; the next level does the rest.
      {"$h1x $h1.", 0, 1, "Ax $h1."},
      {"$h1x $h1.", 0, 2, "Ax B."},
      // Nested: the reference inside the variant is resolved at the next level with k + 1.
      {"$a", 0, 1, "$b+"},
      {"$a", 0, 2, "1+"},
      {"$a", 2, 2, "0+"},
      {"$a $b", 0, 2, "0+ 1"},  // the first $b found is the one the visit of $a brought in
      // Capitals: a capital first letter of the reference capitalises variants of two or more characters.
      {W("$Word $word $WORD"), 1, 3, W("Ёж ёж Ёж")},
      {"$W $1st", 0, 3, "x first"},
      {W("$U"), 0, 3, W("Ёлка")},
      // An empty variant makes the reference vanish; case-insensitive search of the working text.
      // "]" is no delimiter: the first name is "e]", unknown, but the visit of "$e" replaces its beginning.
      {"[$e] ($e)", 0, 1, "[] ($e)"},
      {"$H1 and $h1", 0, 3, "A and A"},
      // Self reference grows one level at a time.
      {"$self", 0, 3, "((($self)))"},
      {"$self", 0, 0, "$self"},
      {"", 0, 3, ""},
  };
  // An empty view without an address (found by fuzzing).
  EXPECT_EQ(f.Copy(std::string_view(), 0), "");
  for (const auto& c : cases) EXPECT_EQ(f.Copy(c.templ, c.k, c.nesting), c.copy) << c.templ << " k=" << c.k;
}

TEST(CopyBuilderTest, PrefixSettingAndEmptyVariantsFile) {
  Fixture f({"h1|||0|||a*b", "none|||0|||\\none.txt"}, '*');
  f.home.Write("none.txt", "");
  f.table = BuildVariantsTable(f.macros, '*', f.home.path(), test::Ignored());
  EXPECT_EQ(f.Copy("%h1 $h1 %none", 1, 3, '%'), "b $h1 %none");
}

TEST(CopyBuilderTest, GrowthPastTheLimitIsAnErrorNamingTheCopy) {
  Fixture f({"x|||0|||$x" + std::string(100, '.') + "$x"});
  try {
    f.Copy("$x", 17, 100);
    FAIL();
  } catch (const CopyTooLargeError& e) {
    EXPECT_NE(std::string(e.what()).find("№17"), std::string::npos) << e.what();
  }
}

// Two bytes a reference that doubles every level: the count of prefix characters trips before the size.
TEST(CopyBuilderTest, RunawayReferencesAreStoppedBeforeMemoryRunsOut) {
  Fixture f({"x|||0|||$x$x"});
  try {
    f.Copy("$x", 3, 100);
    FAIL();
  } catch (const CopyTooLargeError& e) {
    EXPECT_NE(std::string(e.what()).find("1 000 000"), std::string::npos) << e.what();
  }
  EXPECT_THROW(f.Copy(std::string(CopyBuilder::kMaxPrefixCharacters + 1, '$'), 0, 1), CopyTooLargeError);
}

// Random templates over a tiny alphabet hit every odd case of the rule: names that begin other names,
// references brought in by variants, matches across replacements, capitals, unknown names.
TEST(CopyBuilderTest, MatchesTheLiteralRuleOnRandomTemplates) {
  std::mt19937 gen(12345);
  const std::string alphabet = "$$$$aabbAB1 .-x";
  auto randomText = [&](size_t maxSize) {
    std::string s(gen() % (maxSize + 1), ' ');
    for (char& c : s) c = alphabet[gen() % alphabet.size()];
    return s;
  };
  const char* names[] = {"a", "ab", "b", "ba", "a1", "bb", "x", "aab"};
  for (int round = 0; round < 600; ++round) {
    MacroSet macros;
    int count = 1 + gen() % 6;
    for (int i = 0; i < count; ++i) {
      std::string variants;
      int variantCount = 1 + gen() % 3;
      for (int v = 0; v < variantCount; ++v) variants += (v ? "&" : "") + randomText(6);
      // Variant texts never hold "&" here, so splitting gives exactly the generated variants.
      std::erase(variants, '|');
      macros.AddMacro(names[gen() % std::size(names)], variants, gen() % 3 == 0 ? 1 : 0);
    }
    test::TempHome home;
    VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
    std::string templ = randomText(40);
    const int nesting = gen() % 5;
    Random fastRandom(round), naiveRandom(round);
    CopyBuilder builder(macros, table, '$', nesting, fastRandom);
    for (int64_t k = 0; k < 5; ++k) {
      // The builder keeps what it made of the template for the next copy: another template is made anew.
      if (k == 3) templ = randomText(40);
      std::string copy;
      std::vector<std::string_view> pieces;
      builder.Build(templ, k, copy, &pieces);
      ASSERT_EQ(copy, test::NaiveBuildCopy(templ, macros, table, '$', nesting, k, naiveRandom))
          << "round " << round << " k " << k << " template «" << templ << "»";
      std::string joined;
      for (std::string_view piece : pieces) {
        ASSERT_FALSE(piece.empty());
        joined += piece;
      }
      ASSERT_EQ(joined, copy);
    }
  }
}

// Names that begin other names (m1, m12, m123) and references inside variants, as in real templates.
TEST(CopyBuilderTest, MatchesTheLiteralRuleOnASyntheticArticle) {
  for (int32_t order : {kOrderSequential, kOrderRandom}) {
    auto project = test::MakeSyntheticProject(
        {.templateBytes = 3'700, .references = 160, .macroCount = 40, .nestedPercent = 20, .order = order});
    test::TempHome home;
    VariantsTable table = BuildVariantsTable(project.macros, '&', home.path(), test::Ignored());
    Random fastRandom(5), naiveRandom(5);
    CopyBuilder builder(project.macros, table, '$', 3, fastRandom);
    for (int64_t k = 0; k < 20; ++k) {
      ASSERT_EQ(builder.Build(project.templ, k),
                test::NaiveBuildCopy(project.templ, project.macros, table, '$', 3, k, naiveRandom))
          << "order " << order << " k " << k;
    }
  }
}

// Levels that pile up replacements on replacements, six deep, each level reading the text the level before
// wrote: the copies stay those of the rule done literally, and their pieces make them up.
TEST(CopyBuilderTest, LevelsThatPileUpGiveTheSameCopies) {
  MacroSet macros;
  macros.SetLines({"a|||0|||x$b&$b$b", "b|||1|||$a.&-$a-&y", "c|||0|||$a"});
  test::TempHome home;
  VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  std::string templ;
  for (int i = 0; i < 60; ++i) templ += i % 3 == 0 ? "$c " : "$a$b ";
  Random fastRandom(9), naiveRandom(9);
  CopyBuilder builder(macros, table, '$', 6, fastRandom);
  for (int64_t k = 0; k < 3; ++k) {
    std::string copy;
    std::vector<std::string_view> pieces;
    builder.Build(templ, k, copy, &pieces);
    ASSERT_EQ(copy, test::NaiveBuildCopy(templ, macros, table, '$', 6, k, naiveRandom)) << "k " << k;
    std::string joined;
    for (std::string_view piece : pieces) joined += piece;
    ASSERT_EQ(joined, copy);
  }
}

// Names that run across the edges of replacements: a run that goes on into the variant that replaced the
// next reference ($h$x, x becoming 1, is $h1), a variant's last reference going on into what followed
// the replaced one ($y1, y becoming $h, is $h1), an empty run that gets a name ($$x), a run through an
// empty variant, capitals at the start of such a run, runs that go on after variants that end with their
// own reference, each replaced within the last ($$x, x becoming $$x); each with several levels and both
// orders.
TEST(CopyBuilderTest, MatchesTheLiteralRuleWhereNamesRunAcrossReplacements) {
  struct Case {
    std::vector<std::string> lines;
    std::string templ;
  } cases[] = {
      {{"x|||0|||1", "h1|||0|||Z"}, "$h$x $h1"},
      {{"y|||0|||$h", "h1|||0|||Z"}, "$y1 $y $h1 $h1"},
      {{"x|||0|||ab", "ab|||0|||A&B"}, "$$x $ab $ab"},
      {{"x|||0|||Ab&ab", "ab|||0|||ok&no"}, "$$x $$x $ab"},
      {{"e|||0|||", "h1|||0|||Z", "x|||1|||$e1&1"}, "$h$x $h$e $e $h1 $h1"},
      {{"a|||1|||$b&$ba&b", "b|||0|||$a&a$&", "ab|||0|||$a$b", "ba|||1|||-"}, "$a$b$a $ab$ba $b$a$b$ab"},
      {{"m|||0|||$m1&$m&m1", "m1|||1|||$m$m1&1", "m12|||0|||2"}, "$m1$m2 $m $m12 $m1$m $m1"},
      {{"x|||0|||x|b $$x&$$x"}, "$h$x $$x $x$x $$x"},
      {{"x|||1|||$$x&x$$x&$x1", "x1|||0|||$x"}, "$$x$x $x1$x $$$x"},
  };
  for (const Case& c : cases) {
    MacroSet macros;
    macros.SetLines(c.lines);
    test::TempHome home;
    const VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
    for (int nesting : {1, 2, 4}) {
      Random fastRandom(11), naiveRandom(11);
      CopyBuilder builder(macros, table, '$', nesting, fastRandom);
      for (int64_t k = 0; k < 4; ++k) {
        std::string copy;
        std::vector<std::string_view> pieces;
        builder.Build(c.templ, k, copy, &pieces);
        ASSERT_EQ(copy, test::NaiveBuildCopy(c.templ, macros, table, '$', nesting, k, naiveRandom))
            << "«" << c.templ << "» nesting " << nesting << " k " << k;
        std::string joined;
        for (std::string_view piece : pieces) joined += piece;
        ASSERT_EQ(joined, copy);
      }
    }
  }
}

// Every visit replaces the reference that the visit before brought in, so new segments keep landing at
// one place of the text: the labels that order them must be made room for again and again.
TEST(CopyBuilderTest, MatchesTheLiteralRuleWhenReplacementsPileUpInOnePlace) {
  MacroSet macros;
  macros.SetLines({"x|||0|||<$x$x>&$y", "y|||1|||$x.&.$y"});
  test::TempHome home;
  VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  std::string templ;
  for (int i = 0; i < 1500; ++i) templ += "$x ";
  Random fastRandom(3), naiveRandom(3);
  CopyBuilder builder(macros, table, '$', 3, fastRandom);
  for (int64_t k = 0; k < 2; ++k) {
    EXPECT_EQ(builder.Build(templ, k), test::NaiveBuildCopy(templ, macros, table, '$', 3, k, naiveRandom));
  }
}

}  // namespace
}  // namespace tavrelo
