/*
 * Checks the macro set, which keeps macros as text lines of name, order and variants, and the ways
 * a macro file gets into it. Lines are stored as given and parsed only when read, so a bad line
 * can sit in a set until ReadMacro or a check meets it. CheckMacroRows judges a set already
 * filled, while LoadMacroLines judges the lines of a file first and replaces the set only if they
 * pass.
 */
#include "macros/MacroSet.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "macros/MacroFile.h"
#include "macros/MacroRowsCheck.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

TEST(MacroSetTest, OperationsKeepLines) {
  MacroSet set;
  set.AddMacro(W("Заголовок"), "a&b", 1);
  EXPECT_EQ(set.Line(0), W("заголовок|||1|||a&b"));
  set.ClearMacros();
  EXPECT_EQ(set.Count(), 0);
  set.AddMacro("H1", "x", 0);
  set.AddMacro("two", "y", 0);
  // ReplaceMacro stores the name in lower case, as AddMacro does; FindMacro relies on that,
  // because it lowers only the name it is asked for.
  set.ReplaceMacro(1, "Two", 1, "z");
  EXPECT_EQ(set.Line(1), "two|||1|||z");
  EXPECT_EQ(set.FindMacro("h1"), 0);
  EXPECT_EQ(set.FindMacro(W("ЗАГОЛОВОК")), -1);
  EXPECT_EQ(set.FindMacro("TWO"), 1);
  set.DeleteMacro(0);
  EXPECT_EQ(set.FindMacro("two"), 0);
  set.SetLines({"a&b|||0|||x&y", "c|||0|||&"});
  // The separator is replaced in the whole line, so a name that contains it changes too: a&b
  // becomes a*b.
  set.ReplaceSeparatorInMacros('&', '*');
  EXPECT_EQ(set.Lines(), (std::vector<std::string>{"a*b|||0|||x*y", "c|||0|||*"}));
}

TEST(MacroSetTest, ReadMacroParsesLines) {
  std::string long300(300, 'v');
  MacroSet set;
  // SetLines takes lines unchecked and unchanged, so Caps keeps its capital here and a lookup,
  // which asks for caps, misses it.
  set.SetLines({"h1|||0|||a&b", "h2|||1|||", "no separator", "|||0|||x", "big|||+7|||" + long300,
                "Caps|||0|||x", std::string(300, 'n') + "|||0|||"});
  EXPECT_EQ(set.ReadMacro(0), (Macro{"h1", 0, "a&b"}));
  EXPECT_EQ(set.ReadMacro(1), (Macro{"h2", 1, ""}));
  EXPECT_EQ(set.ReadMacro(2), Macro{});
  EXPECT_EQ(set.ReadMacro(3), (Macro{"", 0, "x"}));
  EXPECT_EQ(set.ReadMacro(4).Order, 7);
  EXPECT_EQ(set.ReadMacro(4).Variants, std::string(255, 'v'));
  // The limit of 255 characters holds for the fields ReadMacro returns, not for the stored line:
  // 11 characters of name, order and separators, then the 300.
  EXPECT_EQ(set.Line(4).size(), 11u + 300u);  // the line keeps all 300
  EXPECT_EQ(set.ReadMacro(6).Name.size(), 255u);
  EXPECT_EQ(set.ReadMacro(99), Macro{});
  EXPECT_EQ(set.ReadMacro(-1), Macro{});
  // Lookups compare stored names as they are; the empty name finds the first line without one.
  EXPECT_EQ(set.FindMacro("caps"), -1);
  EXPECT_EQ(set.FindMacro(""), 2);
}

TEST(MacroSetTest, NonIntegerOrderFieldNamesTheText) {
  MacroSet set;
  set.SetLines({"a|||x1|||v", "b|||0", "c|||99999999999|||"});
  // The second line has an integer for its order but no separator after it, and that throws too. A
  // line with no separator at all does not: it reads as an empty Macro.
  for (int i = 0; i < 3; ++i) EXPECT_THROW(set.ReadMacro(i), ConversionError) << i;
  try {
    set.ReadMacro(0);
  } catch (const ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find("«x1»"), std::string::npos) << e.what();
  }
  try {
    set.ReadMacro(2);
  } catch (const ConversionError& e) {
    // The index passed is 2, but the message counts lines from 1.
    EXPECT_EQ(std::string(e.what()),
              "Макрос «c» (строка 3 набора макросов): «99999999999» — неверное целое число (порядок "
              "подстановки макроса)");
  }
  EXPECT_EQ(set.FindMacro("b"), 1);  // a lookup does not parse the order
}

TEST(MacroSetTest, FindNameEndStopsAtTheDelimiters) {
  const std::string delimiters = " ,.:;<>?!@#$%^&*()+-=\\|/`~\"'\r\n";
  ASSERT_EQ(delimiters.size(), 30u);
  for (char c : delimiters) EXPECT_TRUE(IsDelimiter(c)) << int(c);
  // Tab, underscore, square brackets and braces belong to names, which is why h1] can be a macro
  // name.
  for (char c : std::string("\t_[]{}09azAZ") + W("яЁ")) EXPECT_FALSE(IsDelimiter(c)) << int(c);

  // p is the place of the prefix character, which is itself a delimiter and is stepped over; end
  // is one past the name. In "$h1$h2" the search from 0 stops at the second prefix, 3, and a lone
  // "$" gives 1, the size of the text.
  struct Case {
    std::string text;
    size_t p, end;
  } cases[] = {
      {"$h1$h2", 0, 3}, {"x $h1", 2, 5}, {"$html-title", 0, 5},
      {"$", 0, 1},      {"$ x", 0, 1},   {"$a_b[1]\t.", 0, 8},
  };
  for (const auto& c : cases) EXPECT_EQ(FindNameEnd(c.text, c.p), c.end) << c.text;
}

// Showing the rows never changes the set: a set whose first line has no name is refused as it stands.
TEST(MacroSetTest, GridRowsRejectAWrongMacroFile) {
  MacroSet set;
  EXPECT_TRUE(CheckMacroRows(set).empty());

  set.SetLines({"h1|||0|||a", "prose without separators", ""});
  auto rows = CheckMacroRows(set);
  ASSERT_EQ(rows.size(), 3u);
  // A line without separators after the first is no error here: it becomes an empty row.
  EXPECT_EQ(rows[1], Macro{});

  for (auto first : {"Just a text line", "|||0|||x"}) {
    set.SetLines({first, "h1|||0|||a"});
    EXPECT_THROW(CheckMacroRows(set), WrongMacroFileError);
    EXPECT_EQ(set.Lines(), (std::vector<std::string>{first, "h1|||0|||a"}));
  }
  EXPECT_TRUE(std::string_view(WrongMacroFileError().what())
                  .starts_with("Программой был загружен неверный файл с макросами. Либо"));
}

// A macro file read into "set" as the programs read one.
void Load(const std::filesystem::path& file, MacroSet& set) {
  LoadMacroLines(ReadTextFile(file, test::Ignored()).lines, file, set);
}

TEST(MacroSetTest, LoadingAFileThatIsNoMacroFileKeepsTheSet) {
  test::TempHome home;
  home.Write("prose.txt", "Just a text line\r\nh1|||0|||a\r\n");
  home.Write("good.tag", "b|||1|||x&y\r\nprose\r\n");
  MacroSet set;
  set.AddMacro("unsaved", "work", kOrderSequential);
  // The set already holds a macro, so a load that emptied or partly filled it before failing would
  // be seen.
  for (const char* wrong : {"prose.txt", "missing.tag"}) {
    EXPECT_THROW(Load(home / wrong, set), Error) << wrong;
    EXPECT_EQ(set.Lines(), std::vector<std::string>{"unsaved|||0|||work"}) << wrong;
  }
  EXPECT_THROW(Load(home / "prose.txt", set), WrongMacroFileError);
  // One line that is no macro line refuses the whole file, naming it and the line.
  EXPECT_THROW(Load(home / "good.tag", set), BadMacroLineError);
  EXPECT_EQ(set.Lines(), std::vector<std::string>{"unsaved|||0|||work"});
}

TEST(MacroSetTest, AMacroFileIsRefusedAsAWholeForOneBadLine) {
  struct Case {
    const char* name;
    std::string file;
    // Counted from 1 over the lines of the file.
    size_t badLine;  // 0: the file loads
    std::string inMessage;
  } cases[] = {
      {"prose after a macro", "b|||1|||x&y\r\nprose\r\n", 2, "«prose»"},
      {"a line without a name", "b|||1|||x\r\nc|||0|||y\r\n|||0|||z\r\n", 3, "«|||0|||z»"},
      {"an order that is no integer", "b|||1|||x\r\nc|||zz|||y\r\n", 2, "не строка макроса «c|||zz|||y»"},
      {"one separator only", "b|||1|||x\r\nc|||1\r\n", 2, "«c|||1»"},
      {"blank lines are left out", "\r\nb|||1|||x\r\n\r\nc|||0|||y\r\n\r\n", 0, ""},
  };
  for (const Case& c : cases) {
    test::TempHome home;
    const auto file = home.Write("m.tag", c.file);
    MacroSet set;
    set.AddMacro("kept", "v", kOrderSequential);
    if (c.badLine == 0) {
      Load(file, set);
      EXPECT_EQ(set.Lines(), (std::vector<std::string>{"b|||1|||x", "c|||0|||y"})) << c.name;
      continue;
    }
    try {
      Load(file, set);
      // Reached only if nothing was thrown; without it a file that loads by mistake would pass the
      // test.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const BadMacroLineError& e) {
      EXPECT_EQ(e.line(), c.badLine) << c.name;
      const std::string message = e.what();
      EXPECT_NE(message.find("«" + file.string() + "», строка " + std::to_string(c.badLine)),
                std::string::npos)
          << message;
      EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
    }
    EXPECT_EQ(set.Lines(), std::vector<std::string>{"kept|||0|||v"}) << c.name;
  }
  // A text whose first line is blank: not a macro file, and the message says which line.
  test::TempHome home;
  const auto text = home.Write("t.txt", "\r\nJust a text\r\n");
  MacroSet set;
  try {
    Load(text, set);
    ADD_FAILURE() << "loaded";
  } catch (const WrongMacroFileError& e) {
    EXPECT_TRUE(std::string_view(e.what()).ends_with("«" + text.string() + "», строка 2.")) << e.what();
  }
}

}  // namespace
}  // namespace tavrelo
