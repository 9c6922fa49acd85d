#include "generation/TemplateCheck.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;
using Kind = CheckFinding::Kind;

struct Project {
  TemplateCheck Check() {
    diagnostics = {};
    return CheckTemplate(templ, macros, config, home.path(), diagnostics);
  }
  test::TempHome home;
  Diagnostics diagnostics;  // of the last check
  std::string templ;
  MacroSet macros;
  CopyOptions config;
};

// The findings of one kind, as "place: message" for readable failures.
std::vector<const CheckFinding*> OfKind(const TemplateCheck& check, Kind kind) {
  std::vector<const CheckFinding*> found;
  for (const CheckFinding& f : check.findings) {
    if (f.kind == kind) found.push_back(&f);
  }
  return found;
}

TEST(TemplateCheckTest, ReferencesThatStayInTheCopiesAreErrorsAtTheirPlace) {
  Project p;
  p.templ = W("<h1>$title</h1>\r\n<p>$Новый и $loop, $deep, $gap</p>\r\n");
  p.macros.SetLines({
      "title|||0|||A&B&C",
      "loop|||0|||x $loop&y",  // refers to itself
      "deep|||0|||$d1&d",      // deep -> d1 -> d2 -> d3: four levels
      "d1|||0|||$d2&y",
      "d2|||0|||$d3&z",
      "d3|||0|||end&fin",
      "gap|||0|||\\empty.txt",  // no variants: its references stay
      "inner|||0|||$ghost v&w",
  });
  p.home.Write("empty.txt", "");
  const TemplateCheck check = p.Check();

  const auto unknown = OfKind(check, Kind::kUnknownReference);
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(std::tie(unknown[0]->line, unknown[0]->column), std::make_tuple(size_t{2}, size_t{4}));
  EXPECT_EQ(unknown[0]->message, "«$Новый»: такого макроса нет в наборе, ссылка попадет в копии как есть");
  EXPECT_EQ(std::tie(unknown[1]->macroRow, unknown[1]->variant), std::make_tuple(8, 1));
  EXPECT_NE(unknown[1]->message.find("«$ghost»"), std::string::npos);

  const auto unresolved = OfKind(check, Kind::kUnresolvedReference);
  ASSERT_EQ(unresolved.size(), 3u);
  EXPECT_EQ(unresolved[0]->column, 13u);  // $loop
  EXPECT_EQ(unresolved[0]->message,
            "«$loop»: макрос ссылается сам на себя ($loop → $loop), ссылка может остаться в копиях. "
            "Уберите ссылку на «$loop» из вариантов «$loop»");
  EXPECT_EQ(unresolved[1]->column, 20u);  // $deep: d3 is still there after three levels
  EXPECT_NE(unresolved[1]->message.find("«$d3»"), std::string::npos) << unresolved[1]->message;
  EXPECT_EQ(unresolved[2]->column, 27u);  // $gap
  EXPECT_NE(unresolved[2]->message.find("нет вариантов"), std::string::npos) << unresolved[2]->message;
  for (const CheckFinding* f : unresolved) EXPECT_TRUE(f->error);

  // One more level of nesting resolves the chain; the loop stays whatever the nesting.
  p.config.maxNesting = 4;
  const TemplateCheck deeper = p.Check();
  ASSERT_EQ(OfKind(deeper, Kind::kUnresolvedReference).size(), 2u);
  EXPECT_EQ(OfKind(deeper, Kind::kUnresolvedReference)[0]->column, 13u);

  // Template findings come first, in text order.
  EXPECT_EQ(check.findings.front().line, 2u);
  EXPECT_EQ(check.findings.front().column, 4u);
}

// An empty template is said to be empty, and nothing else: every macro would be unused.
TEST(TemplateCheckTest, AnEmptyTemplateIsTheOneFinding) {
  Project p;
  p.templ = " \r\n\t\r\n";
  p.macros.SetLines({"a|||0|||1&2", "b|||0|||x"});
  const TemplateCheck check = p.Check();
  ASSERT_EQ(check.findings.size(), 1u);
  EXPECT_EQ(check.findings[0].kind, Kind::kEmptyTemplate);
  EXPECT_TRUE(check.findings[0].error);
}

// A loop is named from the macro the template refers to, through every macro of the loop, back to the first.
TEST(TemplateCheckTest, ALoopOfMacrosIsNamedWithWhatToRemove) {
  struct Case {
    const char* name;
    std::vector<std::string> macros;
    const char* chain;
    const char* remove;
  } cases[] = {
      {"two macros",
       {"a|||0|||$b", "b|||0|||x $a"},
       "($a → $b → $a), ссылка может остаться в копиях",
       "ссылку на «$a» из вариантов «$b»"},
      {"reached through another",
       {"a|||0|||$b&1", "b|||0|||$c&2", "c|||0|||$b&3"},
       "($b → $c → $b), ссылка может остаться в копиях",
       "ссылку на «$b» из вариантов «$c»"},
  };
  for (const Case& c : cases) {
    Project p;
    p.templ = "$a\r\n";
    p.macros.SetLines(c.macros);
    const TemplateCheck check = p.Check();
    const auto unresolved = OfKind(check, Kind::kUnresolvedReference);
    ASSERT_EQ(unresolved.size(), 1u) << c.name;
    EXPECT_NE(unresolved[0]->message.find(c.chain), std::string::npos) << unresolved[0]->message;
    EXPECT_NE(unresolved[0]->message.find(c.remove), std::string::npos) << unresolved[0]->message;
  }
}

// Ten macros, each with ten references to the next: no loop, yet a copy of ten billion references, which a
// run stops on. The check says so where the template refers to it and names the macros that multiply; a
// set that grows but stays buildable, or the same set with little nesting, is no such error.
TEST(TemplateCheckTest, ACopyThatWouldGrowTooLargeIsAnErrorNamingTheMacros) {
  const auto tenTimes = [](int levels, const std::string& last) {
    std::vector<std::string> lines;
    for (int i = 0; i + 1 < levels; ++i) {
      std::string refs;
      for (int j = 0; j < 10; ++j)
        refs += (j > 0 ? " $" : "$") + std::string(1, static_cast<char>('a' + i + 1));
      lines.push_back(std::string(1, static_cast<char>('a' + i)) + "|||0|||" + refs + "&x");
    }
    lines.push_back(std::string(1, static_cast<char>('a' + levels - 1)) + "|||0|||" + last);
    return lines;
  };
  // Each macro random between its ten references and a plain "x": only unlucky draws grow, a warning.
  std::vector<std::string> random = tenTimes(10, "lol");
  for (std::string& line : random) line.replace(line.find("|||0|||"), 7, "|||1|||");
  struct Case {
    const char* name;
    std::vector<std::string> macros;
    int nesting;
    bool tooLarge;
    bool error = true;
  } cases[] = {
      {"ten times ten", tenTimes(10, "lol"), 20, true},
      {"a thousand copies of a word", tenTimes(4, "lol"), 20, false},
      {"cut short by the nesting", tenTimes(10, "lol"), 4, false},
      {"only if the random macros draw so", random, 20, true, false},
  };
  for (const Case& c : cases) {
    Project p;
    p.templ = "Start $a end.\r\n";
    p.macros.SetLines(c.macros);
    p.config.maxNesting = c.nesting;
    const TemplateCheck check = p.Check();
    const auto found = OfKind(check, Kind::kCopyTooLarge);
    ASSERT_EQ(found.size(), c.tooLarge ? 1u : 0u) << c.name;
    if (!c.tooLarge) continue;
    EXPECT_EQ(found[0]->error, c.error) << c.name;
    EXPECT_EQ(found[0]->message.find("если случайные макросы выберут") != std::string::npos, !c.error)
        << found[0]->message;
    EXPECT_EQ(found[0]->column, 7u);
    EXPECT_TRUE(found[0]->message.starts_with("«$a»: копия может вырасти до ")) << found[0]->message;
    EXPECT_NE(found[0]->message.find("1 100 000 000 ссылок на макросы (в «$a» 10 ссылок на «$b», в «$b» 10 "
                                     "ссылок на «$c»"),
              std::string::npos)
        << found[0]->message;
    EXPECT_TRUE(OfKind(check, Kind::kUnresolvedReference).empty()) << "no loop is said";
  }
}

// What would publish a file's name or a macro's own name in every copy is an error, as an unknown reference.
TEST(TemplateCheckTest, AMissingVariantsFileAndAMacroNotFilledInAreErrors) {
  Project p;
  p.templ = "$tea $Sort $h1\r\n";
  // As "Собрать Метки" adds a reference written with a capital.
  p.macros.SetLines({"tea|||0|||/nowhere/teas.txt", "sort|||0|||Sort", "h1|||0|||h1&Заголовок"});
  const TemplateCheck check = p.Check();
  const auto missing = OfKind(check, Kind::kMissingVariantsFile);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_TRUE(missing[0]->error);
  EXPECT_NE(missing[0]->message.find("в копии попадет его имя «/nowhere/teas.txt»"), std::string::npos);
  const auto empty = OfKind(check, Kind::kNotFilledIn);
  ASSERT_EQ(empty.size(), 1u);  // "h1" has a variant of its own besides its name
  EXPECT_TRUE(empty[0]->error);
  EXPECT_EQ(empty[0]->macroRow, 2);
  EXPECT_EQ(empty[0]->message,
            "«$sort» не заполнен: вместо вариантов в нем его же имя, и оно попадет в копии. "
            "Впишите варианты или укажите файл вариантов");
  EXPECT_TRUE(OfKind(check, Kind::kSingleVariant).empty());
  EXPECT_EQ(check.Errors(), 2u);

  // Only a reference publishes them: unused, or a text that may be the variant itself, they are warnings.
  p.templ = "$price\r\n";
  p.macros.SetLines({"price|||0|||9.99", "sort|||0|||sort", "tea|||0|||/nowhere/teas.txt"});
  const TemplateCheck unused = p.Check();
  EXPECT_EQ(unused.Errors(), 0u);
  EXPECT_EQ(OfKind(unused, Kind::kMissingVariantsFile).size(), 2u);
  EXPECT_EQ(OfKind(unused, Kind::kNotFilledIn).size(), 1u);
}

// Every kind of reference that stays in the copies is reported at every place it stands, up to ten; the
// tenth says how many more there are.
TEST(TemplateCheckTest, EveryPlaceOfAReferenceIsReported) {
  struct Case {
    const char* name;
    const char* reference;
    Kind kind;
  } cases[] = {
      {"unknown", "$nope", Kind::kUnknownReference},
      {"without variants", "$gap", Kind::kUnresolvedReference},
      {"too deep", "$deep", Kind::kUnresolvedReference},
  };
  for (const Case& c : cases) {
    for (int places : {3, 12}) {
      Project p;
      for (int i = 0; i < places; ++i) p.templ += std::string("word ") + c.reference + "\r\n";
      p.macros.SetLines({"gap|||0|||\\empty.txt", "deep|||0|||$d1&x", "d1|||0|||$d2&y", "d2|||0|||$d3&z",
                         "d3|||0|||end&fin"});
      p.home.Write("empty.txt", "");
      const TemplateCheck check = p.Check();
      const auto found = OfKind(check, c.kind);
      ASSERT_EQ(found.size(), static_cast<size_t>(std::min(places, 10))) << c.name;
      for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(std::tie(found[i]->line, found[i]->column), std::make_tuple(i + 1, size_t{6})) << c.name;
      }
      const bool more = found.back()->message.ends_with(" (и ещё 2 места)");
      EXPECT_EQ(more, places == 12) << c.name << ": " << found.back()->message;
    }
  }
}

// What a variants file loses in Windows-1251 is said by the check as by a run.
TEST(TemplateCheckTest, LostCharactersOfAVariantsFileAreAWarning) {
  Project p;
  p.templ = "$r\r\n";
  p.macros.SetLines({"r|||0|||\\r.txt"});
  const auto variants = p.home.Write("r.txt", "5 Ω\r\n7 кΩ\r\n");
  p.Check();
  EXPECT_EQ(p.diagnostics.Messages(Severity::kWarning),
            std::vector<std::string>{"Файл «" + variants.string() +
                                     "»: 2 символа без кодировки Windows-1251 заменены на "
                                     "«?» (первый: строка 1, столбец 3)"});
}

TEST(TemplateCheckTest, MacroFindings) {
  Project p;
  p.templ = "$a $solo $empties $missing $folder $void\r\n";
  p.macros.SetLines({
      "a|||0|||1&2", "solo|||0|||only", "empties|||0|||x&&y&", "missing|||0|||\\lists\\gone.txt",
      "folder|||0|||\\sub", "void|||0|||\\empty.txt", "unused|||0|||p&q", "html-title|||0|||Заголовок",
      "just|||0|||two words.txt",  // not a file name: blanks
      "blank|||0|||",              // one empty variant, not the program folder
  });
  std::filesystem::create_directory(p.home / "sub");
  p.home.Write("empty.txt", "");
  const TemplateCheck check = p.Check();
  struct Expected {
    Kind kind;
    int row, variant;
    const char* text;
  } expected[] = {
      {Kind::kSingleVariant, 2, 0, "один вариант"},
      {Kind::kEmptyVariant, 3, 2, "вариант №2 пуст: ссылка исчезнет из копии (пустых вариантов: 2)"},
      {Kind::kMissingVariantsFile, 4, 0, "не найден: в копии попадет его имя"},
      {Kind::kNotAFile, 5, 0, "не обычный файл"},
      {Kind::kEmptyVariantsFile, 6, 0, "пуст: у макроса нет вариантов"},
      {Kind::kUnusedMacro, 7, 0, "на него нет ссылок"},
      {Kind::kSingleVariant, 9, 0, "один вариант"},
      {Kind::kUnusedMacro, 9, 0, "на него нет ссылок"},
      {Kind::kEmptyVariant, 10, 1, "вариант №1 пуст"},
      {Kind::kUnusedMacro, 10, 0, "на него нет ссылок"},
  };
  std::vector<const CheckFinding*> macroFindings;
  for (const CheckFinding& f : check.findings) {
    if (f.macroRow > 0) macroFindings.push_back(&f);
  }
  ASSERT_EQ(macroFindings.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const CheckFinding& f = *macroFindings[i];
    EXPECT_EQ(f.kind, expected[i].kind) << i << " " << f.message;
    EXPECT_EQ(f.macroRow, expected[i].row) << f.message;
    EXPECT_EQ(f.macroName, p.macros.ReadMacro(f.macroRow - 1).Name);
    EXPECT_EQ(f.variant, expected[i].variant) << f.message;
    EXPECT_NE(f.message.find(expected[i].text), std::string::npos) << f.message;
    EXPECT_EQ(f.error, f.kind == Kind::kMissingVariantsFile) << f.message;
  }
}

TEST(TemplateCheckTest, CopiesAndHowManyOfThemDiffer) {
  struct Case {
    const char* name;
    std::string templ;
    std::vector<std::string> macros;
    int32_t maxCopies;
    int64_t copies, distinct;
  } cases[] = {
      {"the largest macro unused",
       "$a\r\n",
       {"a|||0|||1&2", "big|||0|||1&2&3&4&5&6&7&8&9&10&11&12"},
       0,
       12,
       2},
      {"two periods",
       "$a $b\r\n",
       {"a|||0|||1&2", "b|||0|||1&2&3", "big|||0|||1&2&3&4&5&6&7&8&9&10&11&12"},
       0,
       12,
       6},
      {"reached through a variant",
       "$a\r\n",
       {"a|||0|||$big", "big|||0|||1&2&3&4&5&6&7&8&9&10&11&12"},
       0,
       12,
       12},
      {"a random macro", "$r\r\n", {"r|||1|||1&2", "big|||0|||1&2&3&4&5&6&7&8&9&10&11&12"}, 0, 12, 12},
      {"no reference at all", "text\r\n", {"a|||0|||1&2&3"}, 0, 3, 1},
      {"the copy limit", "$a\r\n", {"a|||0|||1&2&3&4&5&6&7&8"}, 5, 5, 5},
      {"no macro", "$a\r\n", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Project p;
    p.templ = c.templ;
    p.macros.SetLines(c.macros);
    p.config.maxCopies = c.maxCopies;
    const TemplateCheck check = p.Check();
    EXPECT_EQ(check.copies, c.copies) << c.name;
    EXPECT_EQ(check.distinctCopies, c.distinct) << c.name;
    EXPECT_EQ(OfKind(check, Kind::kFewDistinctCopies).size(), c.distinct < c.copies ? 1u : 0u) << c.name;
  }
  Project p;
  p.templ = "$a\r\n";
  p.macros.SetLines({"a|||0|||1&2", "big|||0|||1&2&3&4&5&6&7&8&9&10&11&12"});
  const TemplateCheck check = p.Check();
  EXPECT_EQ(OfKind(check, Kind::kFewDistinctCopies)[0]->message,
            "различных копий не больше 2 из 12: макрос «big» с наибольшим числом вариантов (12) в копиях не "
            "используется");
  EXPECT_EQ(CheckSummary(check),
            "Копий: 12 по самому длинному списку (различных не больше 2) · 2 предупреждения");
}

// Each shorter form of the summary is whole words, down to the errors alone.
TEST(TemplateCheckTest, TheSummaryHasShorterFormsForANarrowPlace) {
  Project p;
  p.templ = "$a $nope $solo\r\n";
  p.macros.SetLines({"a|||0|||1&2", "solo|||0|||один"});
  EXPECT_EQ(CheckSummaries(p.Check()),
            (std::vector<std::string>{"Копий: 2 по самому длинному списку, сочетаний: 2 · 1 ошибка · 1 "
                                      "предупреждение",
                                      "Копий: 2 · 1 ошибка · 1 предупреждение", "1 ошибка · 1 предупреждение",
                                      "1 ошибка"}));
  p.templ = "$a\r\n";
  p.macros.SetLines({"a|||0|||1&2"});
  EXPECT_EQ(CheckSummaries(p.Check()).back(), "замечаний нет");
}

TEST(TemplateCheckTest, TheSummarySaysTheCopiesAndTheCombinations) {
  // Seven random macros of five variants each: five copies by the longest list, 5^7 combinations.
  Project p;
  for (int i = 0; i < 7; ++i) {
    p.templ += "$m" + std::to_string(i) + " ";
    p.macros.AddMacro("m" + std::to_string(i), "a&b&c&d&e", 1);
  }
  p.templ += "\r\n";
  EXPECT_EQ(CheckSummary(p.Check()), "Копий: 5 по самому длинному списку, сочетаний: 78 125 · замечаний нет");
  p.config.copies = 500;
  EXPECT_EQ(CheckSummary(p.Check()), "Копий: 500 (задано), сочетаний: 78 125 · замечаний нет");
  // Sequential macros move in step: 2 and 3 variants give 6 combinations, a random one of 4 times that.
  p.templ = "$a $b $r\r\n";
  p.macros.SetLines({"a|||0|||1&2", "b|||0|||1&2&3", "r|||1|||1&2&3&4"});
  p.config.copies = 0;
  EXPECT_EQ(p.Check().combinations, 24u);
  // Sixty macros of ten variants are more than any run: the count stops at 10^18.
  p.macros.SetLines({});
  p.templ.clear();
  for (int i = 0; i < 60; ++i) {
    p.templ += "$m" + std::to_string(i) + " ";
    p.macros.AddMacro("m" + std::to_string(i), "0&1&2&3&4&5&6&7&8&9", 1);
  }
  EXPECT_NE(CheckSummary(p.Check()).find("сочетаний: больше 1 000 000 000 000 000 000"), std::string::npos);
  // So do sequential macros whose variant counts are the primes up to 53: their least common multiple
  // (3.3 * 10^19) does not even fit 64 bits.
  p.macros.SetLines({});
  p.templ.clear();
  for (int count : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53}) {
    std::string variants = "0";
    for (int v = 1; v < count; ++v) variants += "&" + std::to_string(v);
    p.templ += "$s" + std::to_string(count) + " ";
    p.macros.AddMacro("s" + std::to_string(count), variants, 0);
  }
  EXPECT_EQ(p.Check().combinations, 1'000'000'000'000'000'000u);
}

TEST(TemplateCheckTest, ABrokenLineIsTheOnlyFindingAndTheSummaryCounts) {
  Project p;
  p.templ = "$a $b\r\n";
  p.macros.SetLines({"a|||0|||1&2", "b|||x|||1"});
  const TemplateCheck broken = p.Check();
  ASSERT_EQ(broken.findings.size(), 1u);
  EXPECT_EQ(broken.findings[0].kind, Kind::kBrokenMacro);
  EXPECT_EQ(broken.findings[0].macroRow, 2);
  EXPECT_TRUE(broken.findings[0].error);

  p.macros.SetLines({"a|||0|||1&2", "b|||1|||1&2"});
  EXPECT_EQ(CheckSummary(p.Check()), "Копий: 2 по самому длинному списку, сочетаний: 4 · замечаний нет");
  p.templ = "$a $c $d\r\n";
  EXPECT_EQ(CheckSummary(p.Check()),
            "Копий: 2 по самому длинному списку, сочетаний: 2 · 2 ошибки · 1 предупреждение");
}

}  // namespace
}  // namespace tavrelo

namespace tavrelo {
namespace {

// The template's own text: the passages of K words or more that every copy repeats, at the place of
// their first word, and the most new text a copy can have, the share of its shingles that touch a macro.
TEST(TemplateCheckTest, FixedPassagesAndTheMostNewTextACopyCanHave) {
  Project p;
  // Eight words, the macro, six words (over a line break, inside markup), the macro again.
  p.templ = W("Кот лес снег дом сад пруд луг поле. $a река гора \r\nморе небо <b>звезда</b> солнце $a\r\n");
  p.macros.SetLines({W("a|||0|||ель&ива")});
  const TemplateCheck check = p.Check();
  const auto passages = OfKind(check, Kind::kFixedPassage);
  ASSERT_EQ(passages.size(), 2u);
  EXPECT_FALSE(passages[0]->error);
  EXPECT_EQ(std::pair(passages[0]->line, passages[0]->column), std::pair(size_t{1}, size_t{1}));
  EXPECT_EQ(
      passages[0]->message,
      "неизменный отрывок из 8 значимых слов повторяется в каждой копии: «Кот лес снег дом сад пруд луг "
      "поле»");
  EXPECT_EQ(std::pair(passages[1]->line, passages[1]->column), std::pair(size_t{1}, size_t{40}));
  EXPECT_NE(passages[1]->message.find("из 6 значимых слов"), std::string::npos) << passages[1]->message;
  // Sixteen words, thirteen windows of four: five of the first passage and three of the second are fixed.
  EXPECT_EQ(check.noveltyCeiling, 38);
  EXPECT_NE(CheckSummary(check).find(" · нового текста не больше 38%"), std::string::npos)
      << CheckSummary(check);

  // Longer variants leave more to the macro: a variant of dozens of words, almost all of it.
  p.macros.SetLines({W("a|||0|||ель&ива береза тополь")});
  EXPECT_GT(p.Check().noveltyCeiling, 38);
  std::string hundred = "a|||0|||x&";
  for (int w = 0; w < 100; ++w) hundred += "w" + std::to_string(w) + " ";
  p.macros.SetLines({hundred});
  EXPECT_GE(p.Check().noveltyCeiling, 90);
  p.templ = W("$a кот лес снег $a\r\n");
  EXPECT_TRUE(OfKind(p.Check(), Kind::kFixedPassage).empty());
}

}  // namespace
}  // namespace tavrelo
