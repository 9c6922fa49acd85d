#include "macros/SpintaxImport.h"

#include <gtest/gtest.h>

#include <set>

#include "macros/SpintaxTree.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The macros as macro lines, one after the other.
std::string Lines(const ImportedSpintax& imported) {
  std::string lines;
  for (const Macro& m : imported.macros) {
    lines += m.Name + "|||" + std::to_string(m.Order) + "|||" + m.Variants + "\n";
  }
  return lines;
}

TEST(SpintaxImportTest, OneMacroPerGroupNamedAfterItsFirstWord) {
  struct Case {
    std::string spintax, templ, macros;
    int32_t nesting;
  } cases[] = {
      {"{Hello|Hi} world\r\n", "$hello world\r\n", "hello|||0|||Hello&Hi\n", 1},
      {"{a|b {c|d}}.", "$a.", "a|||0|||a&b $c\nc|||0|||c&d\n", 2},
      {"{a|b} {a|c} {a2|x}", "$a $a2 $a2_2", "a|||0|||a&b\na2|||0|||a&c\na2_2|||0|||a2&x\n", 1},
      // The first word skips HTML tags; an alternative without a word lends the name to the next one.
      {W("{<b>Цена</b>|-} {|, ok}"), W("$цена $ok"), W("цена|||0|||<b>Цена</b>&-\nok|||0|||&, ok\n"), 1},
      {"{-|+}", "$spin", "spin|||0|||-&+\n", 1},
      // Escapes and a bar outside the groups stay text.
      {"\\{x\\|y\\} | {a\\|b|c}", "{x|y} | $a", "a|||0|||a|b&c\n", 1},
      // Name characters right after a group would lengthen its reference: they join every alternative.
      {"super{man|woman}ly, {a|{b|c}}d", "super$man, $a",
       "man|||0|||manly&womanly\na|||0|||ad&$b\nb|||0|||bd&cd\n", 2},
      // A prefix run in the text reserves its name: "$price" stays text, the group takes another name.
      {"$Prices: {price|cost}", "$Prices: $price2", "price2|||0|||price&cost\n", 1},
      // A prefix right before a group would make a reference of the variant: it moves inside, with its name.
      {"5${10|20} $x${a|b}", "5$10_2 $x$a2", "10_2|||0|||$10&$20\na2|||0|||$a&$b\n", 1},
      // A group followed by a group must not end in a reference: the second moves into the first.
      {"{a|{b|c}}{d|e}", "$a", "a|||0|||a$d&$b$d2\nd|||0|||d&e\nb|||0|||b&c\nd2|||0|||d&e\n", 2},
      {"{x|y}{d|e}", "$x$d", "x|||0|||x&y\nd|||0|||d&e\n", 1},
      {"no groups", "no groups", "", 0},
  };
  for (const Case& c : cases) {
    const ImportedSpintax imported = ImportSpintax(c.spintax, MacroSet(), {}, test::Ignored());
    EXPECT_EQ(imported.templ, c.templ) << c.spintax;
    EXPECT_EQ(Lines(imported), c.macros) << c.spintax;
    EXPECT_EQ(imported.nesting, c.nesting) << c.spintax;
    EXPECT_TRUE(imported.files.empty()) << c.spintax;
  }
}

TEST(SpintaxImportTest, NamesAvoidTheSetAndBeginningsOfOtherNames) {
  MacroSet set;
  set.SetLines({"hello|||0|||x", "item|||0|||y", "wordy|||0|||z"});
  SpintaxImportSettings settings;
  settings.order = kOrderRandom;
  // "hello" is taken, "word" begins "wordy"; "$item" refers to the set's macro, whose visit would find the
  // beginning of "$items", and "ite" would begin "item"; "ab" would begin the earlier "abc".
  const ImportedSpintax imported =
      ImportSpintax("{Hello|Hi} {word|w} $item {items|i} {abc|x} {ab|y}", set, settings, test::Ignored());
  EXPECT_EQ(imported.templ, "$hello2 $word2 $item $ite2 $abc $ab2");
  EXPECT_EQ(
      Lines(imported),
      "hello2|||1|||Hello&Hi\nword2|||1|||word&w\nite2|||1|||items&i\nabc|||1|||abc&x\nab2|||1|||ab&y\n");
}

// A reference in the spintax's text to a macro of the set stays one, and a copy replaces it: said once a
// name, where it first stands.
TEST(SpintaxImportTest, AReferenceToAMacroOfTheSetIsAWarning) {
  MacroSet set;
  set.SetLines({"tea|||0|||green&black", "cup|||0|||x"});
  Diagnostics diagnostics;
  const ImportedSpintax imported =
      ImportSpintax("costs 5$tea\n{a|b $Tea} $cups ${c|d}", set, {}, diagnostics);
  EXPECT_EQ(imported.templ, "costs 5$tea\n$a $cups $c2");
  EXPECT_EQ(
      diagnostics.Messages(Severity::kWarning),
      std::vector<std::string>{"«$tea» (строка 1, столбец 8): в наборе есть макрос «tea», при размножении "
                               "ссылку заменит его вариант"});
  Diagnostics none;
  ImportSpintax("costs 5$tea", MacroSet(), {}, none);
  EXPECT_TRUE(none.empty());
}

// Importing a spintax again refers to the macros the first import added instead of adding copies of them.
TEST(SpintaxImportTest, MacrosOfTheSetWithTheSameVariantsStandForTheirGroups) {
  const std::string offer = W("{Привет|Здравствуйте}, {друг|{коллега|читатель}}!");
  MacroSet set;
  set.SetLines({W("привет|||0|||x")});
  const ImportedSpintax first = ImportSpintax(offer, set, {}, test::Ignored());
  EXPECT_EQ(first.templ, W("$привет2, $друг!"));
  for (const Macro& m : first.macros) set.AddMacro(m.Name, m.Variants, m.Order);

  struct Case {
    const char* name;
    std::string spintax;
    int32_t order;
    std::string templ, macros;
  } cases[] = {
      {"the same spintax", offer, kOrderSequential, W("$привет2, $друг!"), ""},
      // A changed inner group changes the variants of the group around it too.
      {"one variant changed", W("{Привет|Здравствуйте}, {друг|{коллега|гость}}!"), kOrderSequential,
       W("$привет2, $друг2!"), W("друг2|||0|||друг&$коллега2\nколлега2|||0|||коллега&гость\n")},
      {"another order", offer, kOrderRandom, W("$привет3, $друг2!"),
       W("привет3|||1|||Привет&Здравствуйте\nдруг2|||1|||друг&$коллега2\nколлега2|||1|||коллега&читатель\n")},
      // One macro of the set stands for one group at most: the second group alike gets a new one.
      {"two groups alike", W("{Привет|Здравствуйте} {Привет|Здравствуйте}"), kOrderSequential,
       W("$привет2 $привет4"), W("привет4|||0|||Привет&Здравствуйте\n")},
  };
  for (const Case& c : cases) {
    SpintaxImportSettings settings;
    settings.order = c.order;
    const ImportedSpintax again = ImportSpintax(c.spintax, set, settings, test::Ignored());
    EXPECT_EQ(again.templ, c.templ) << c.name;
    EXPECT_EQ(Lines(again), c.macros) << c.name;
  }
}

// A macro of the set is not taken where its name would begin another name of the template or the set,
// which a reference to it could then be mistaken for.
TEST(SpintaxImportTest, AMacroOfTheSetIsNotTakenWhereItsNameIsUnsafe) {
  MacroSet set;
  set.SetLines({"a|||0|||a&b", "ab|||0|||z", "c|||0|||c&d"});
  const ImportedSpintax imported = ImportSpintax("{a|b} $c1 {c|d}", set, {}, test::Ignored());
  EXPECT_EQ(imported.templ, "$a2 $c1 $c2");
  EXPECT_EQ(Lines(imported), "a2|||0|||a&b\nc2|||0|||c&d\n");
}

TEST(SpintaxImportTest, VariantsThatNoLineCanHoldGoToFiles) {
  SpintaxImportSettings settings;
  // "\spintax\a.txt" and a file called "taken" exist already.
  settings.isFile = [](const std::string& text) { return text == "\\spintax\\a.txt" || text == "taken"; };
  const std::string longer(250, 'x');
  const ImportedSpintax imported =
      ImportSpintax("{a&b|c} {\\\\d|e} {f|\\\\g} {" + longer + "|12345} {taken} {" + longer + "|1234}",
                    MacroSet(), settings, test::Ignored());
  EXPECT_EQ(imported.templ, "$a $d $f $" + longer.substr(0, 32) + " $taken $" + longer.substr(0, 32) + "2");
  EXPECT_EQ(Lines(imported), "a|||0|||\\spintax\\a_2.txt\nd|||0|||\\spintax\\d.txt\nf|||0|||f&\\g\n" +
                                 longer.substr(0, 32) + "|||0|||\\spintax\\" + longer.substr(0, 32) +
                                 ".txt\ntaken|||0|||\\spintax\\taken.txt\n" + longer.substr(0, 32) +
                                 "2|||0|||" + longer + "&1234\n");
  ASSERT_EQ(imported.files.size(), 4u);
  EXPECT_EQ(imported.files[0].variantsText, "\\spintax\\a_2.txt");
  EXPECT_EQ(imported.files[0].lines, (tavrelo::Lines{"a&b", "c"}));
  EXPECT_EQ(imported.files[1].lines, (tavrelo::Lines{"\\d", "e"}));
  EXPECT_EQ(imported.files[2].lines, (tavrelo::Lines{longer, "12345"}));
  EXPECT_EQ(imported.files[3].lines, (tavrelo::Lines{"taken"}));

  // With the prefix and the separator the same character, a nested reference needs a file.
  settings.prefix = settings.separator = '*';
  const ImportedSpintax starred = ImportSpintax("{a|{b|c}}", MacroSet(), settings, test::Ignored());
  EXPECT_EQ(Lines(starred), "a|||0|||\\spintax\\a_2.txt\nb|||0|||b*c\n");
  EXPECT_EQ(starred.files.at(0).lines, (tavrelo::Lines{"a", "*b"}));
}

TEST(SpintaxImportTest, WritesFilesIntoTheProgramFolder) {
  test::TempHome home;
  home.Write("spintax/a.txt", "mine\r\n");
  SpintaxImportSettings settings;
  settings.isFile = VariantsFileFinder(home.path());
  const ImportedSpintax imported = ImportSpintax(W("{a&b|} {ц&ы|}"), MacroSet(), settings, test::Ignored());
  WriteSpintaxFiles(imported.files, home.path());
  EXPECT_EQ(home.Read("spintax/a.txt"), "mine\r\n");
  EXPECT_EQ(home.Read("spintax/a_2.txt"), "a&b\r\n\r\n");
  EXPECT_EQ(home.Read("spintax/ц.txt"), W("ц&ы\r\n\r\n"));
}

TEST(SpintaxImportTest, GroupsThatWouldMultiplyWithoutEndAreRefused) {
  std::string chain;
  for (int i = 0; i < 40; ++i) chain += "{a|{b|c}}";
  EXPECT_THROW(ImportSpintax(chain, MacroSet(), {}, test::Ignored()), SpintaxError);
  std::string open;
  for (int i = 0; i < 101; ++i) open += "{a$}";
  try {
    ImportSpintax("\n" + open, MacroSet(), {}, test::Ignored());
    ADD_FAILURE();
  } catch (const SpintaxError& e) {
    EXPECT_EQ(e.line(), 2u);
    EXPECT_NE(e.reason().find("глубже 100"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tavrelo
