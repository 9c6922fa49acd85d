#include "similarity/TemplateShingles.h"

#include <gtest/gtest.h>

#include <random>

#include "generation/CopyBuilder.h"
#include "tests/support/NaiveChecker.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Random templates and variants over the cases where reading a copy from its template's words could go
// wrong: words glued to references on either side, words that inline tags join and block tags split,
// character references, stop words, long words that stemming cuts, capitals, control characters, the
// unassigned byte, references inside markup, and variants with markup of their own or further references.
struct RandomProject {
  std::string templ;
  MacroSet macros;
};

RandomProject MakeRandomProject(std::mt19937& gen, bool html) {
  static const std::vector<std::string> words =
      test::Ws({"кот", "сидел", "на", "окне", "и", "смотрел", "в", "ОКНО", "снег", "Ёлка", "удивительный",
                "для", "чай", "зеленый", "word", "x1", "_", "7"});
  const std::vector<std::string> plainGlue = {" ", " ", " ", ",", ". ", "\r\n", "\t", "\x01", "-"};
  const std::vector<std::string> names = {"a", "b", "c", "dd"};
  auto pick = [&gen](const std::vector<std::string>& from) { return from[gen() % from.size()]; };
  auto reference = [&] { return "$" + (gen() % 4 == 0 ? std::string("B") : pick(names)); };
  // Tokens glued to each other two times in three, so that words run across references and tags.
  auto text = [&](int tokens, bool markup, bool references) {
    std::string t;
    for (int i = 0; i < tokens; ++i) {
      const unsigned r = gen() % 12;
      if (r < 5) {
        t += pick(words);
      } else if (r < 7 && references) {
        t += reference();
      } else if (r < 9 || !markup) {
        t += gen() % 40 == 0 ? "\x98" : pick(plainGlue);
      } else {
        const std::string inside = gen() % 3 == 0 && references ? reference() : pick(words);
        const std::vector<std::string> markupTokens = {"<b>" + inside + "</b>",
                                                       "<i>" + inside + "</i>",
                                                       "<span>" + inside + "</span>",
                                                       "<br>",
                                                       "&nbsp;",
                                                       "&amp;",
                                                       "&#1040;",
                                                       "&laquo;",
                                                       "</p>\r\n<p>"};
        t += pick(markupTokens);
      }
      if (gen() % 3 == 0) t += ' ';
    }
    return t;
  };
  RandomProject p;
  p.templ = html ? "<p>" + text(40, true, true) + "</p>" : text(40, false, true);
  // Now and then a template the direct reader does not take, or a reference inside markup.
  switch (gen() % 12) {
    case 0:
      p.templ += "<!-- $a -->";
      break;
    case 1:
      p.templ = "<p><a href=\"$a\">" + pick(words) + "</a>" + p.templ;
      break;
    case 2:
      p.templ += "<table><tr><td>$b</td></tr></table>";
      break;
    default:
      break;
  }
  for (const std::string& name : names) {
    std::string variants;
    const int count = 1 + static_cast<int>(gen() % 4);
    for (int v = 0; v < count; ++v) {
      if (v) variants += '|';
      const unsigned r = gen() % 20;
      if (r == 0) {
        variants += "<b>" + pick(words) + "</b>";
      } else if (r == 1) {
        variants += pick(words) + "&amp;";
      } else if (r == 2) {
        variants += "";
      } else if (r == 3) {
        variants += pick(words) + " $c";
      } else {
        variants += text(1 + static_cast<int>(gen() % 4), false, false);
      }
    }
    p.macros.AddMacro(name, variants, gen() % 2 == 0 ? kOrderSequential : kOrderRandom);
  }
  return p;
}

// The pieces give exactly GetShingles's list of the copy's text, for every shingle length and measure,
// whenever the template's words are of use; and they are of use for many of the copies. The checker's
// words read with them give the checker's shingles of the whole text.
TEST(TemplateShinglesTest, EveryCopyGetsTheListOfItsWholeText) {
  std::mt19937 gen(29);
  test::TempHome home;
  int made = 0, copies = 0;
  for (int round = 0; round < 400; ++round) {
    const bool html = round % 3 != 0;
    RandomProject project = MakeRandomProject(gen, html);
    const VariantsTable table = BuildVariantsTable(project.macros, '|', home.path(), test::Ignored());
    Random random(static_cast<uint64_t>(round));
    CopyBuilder builder(project.macros, table, '$', 1 + round % 3, random);
    const ShingleMeasure measure{
        .words = 3 + round % 8, .lemmatize = round % 2 == 0, .dropStopWords = round % 4 < 2};
    const CheckerReader checker(
        {.words = 3 + round % 8,
         .stopWords = round % 5 < 2 ? CheckerStopWords::kClassic : CheckerStopWords::kFunctionWords,
         .forms = static_cast<CheckerForms>(round % 3)},
        test::ToyStem);
    const TemplateShingles shingles(builder.Prepare(project.templ), '$', measure, &checker);
    for (int64_t k = 0; k < 6; ++k) {
      std::string text;
      std::vector<std::string_view> pieces;
      builder.Build(project.templ, k, text, &pieces);
      ShingleList expected, list;
      GetShingles(text, measure, expected);
      ++copies;
      CopyWords words;
      if (!shingles.Usable() || !shingles.Read(pieces, words)) continue;
      std::vector<uint64_t> checkerShingles, wholeChecker;
      checker.Shingles(words.checker, checkerShingles);
      checker.ShinglesOfText(text, wholeChecker);
      ASSERT_EQ(checkerShingles, wholeChecker)
          << "round " << round << " k " << k << "\ncopy «" << text << "»";
      if (!shingles.Make(pieces, list)) continue;
      ++made;
      ASSERT_EQ(list, expected) << "round " << round << " k " << k << "\ntemplate «" << project.templ
                                << "»\ncopy «" << text << "»";
    }
  }
  EXPECT_GT(made, copies / 3);
}

TEST(TemplateShinglesTest, WhatTheTemplateWordsCannotServe) {
  struct Case {
    const char* name;
    std::string templ;
    bool usable;
  } cases[] = {
      {"plain text", W("один два три $a четыре пять шесть семь"), true},
      {"plain HTML", W("<p>один <b>два</b> три $a четыре&nbsp;пять шесть семь</p>"), true},
      {"a reference in an attribute", W("<p><a href=\"$a\">один</a> два три четыре пять шесть</p>"), false},
      {"a comment", W("<p>один два три $a четыре пять шесть</p><!-- x -->"), false},
      {"a table", W("<table><tr><td>один два $a три четыре пять шесть</td></tr></table>"), false},
  };
  for (const Case& c : cases) {
    const TemplateShingles shingles(c.templ, '$', {.words = 4});
    EXPECT_EQ(shingles.Usable(), c.usable) << c.name;
  }
  // A variant with markup of its own sends its copy to the whole-text path.
  const std::string templ = W("<p>один два три $a четыре пять шесть семь</p>");
  const TemplateShingles shingles(templ, '$', {.words = 4});
  const std::string_view t(templ);
  ShingleList list;
  const std::string plain = W("слово"), markup = W("<b>слово</b>");
  const std::vector<std::string_view> good = {t.substr(0, 16), plain, t.substr(18)};
  const std::vector<std::string_view> bad = {t.substr(0, 16), markup, t.substr(18)};
  EXPECT_TRUE(shingles.Make(good, list));
  EXPECT_FALSE(shingles.Make(bad, list));
}

}  // namespace
}  // namespace tavrelo
