/*
 * Checks that settings survive the trip between a Profile in memory and profile.txt on disk, and
 * that macro files keep their encoding. A test makes a temporary home, puts a file there or lets
 * SaveProfile write one, loads it into a fresh Profile and compares fields, the whole value or the
 * raw bytes. Files hold Windows-1251 text unless a test says otherwise, so test::W turns the UTF-8
 * literals of this source into those bytes. Loading also returns the template and macro files to
 * open, in an order that matters.
 */
#include "project/Profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "commands/ProjectFiles.h"
#include "macros/MacroFile.h"
#include "macros/MacroSet.h"
#include "project/Sample.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// Blanks may lead but not follow, one sign may come first, and "$" or "0x" marks hexadecimal.
// Hexadecimal fills the whole 32 bits and is read as two's complement, so $FFFFFFFF is -1, while
// the nine digits of $100000000 give no value. Decimal has to fit int32_t: 2147483647 passes,
// 2147483648 does not. Failure is an empty optional, which keeps it apart from a real 0.
TEST(ProfileTest, ParsesIntegersAsTheFileFormatAllows) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"80", 80},
      {" 400", 400},
      {"   -5", -5},
      {"+7", 7},
      {"$10", 16},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"$100000000", {}},
      {"80 ", {}},
      {"", {}},
      {" ", {}},
      {"x", {}},
      {"-", {}},
      {"$", {}},
      {"0x", {}},
      {"1e3", {}},
      {"--1", {}},
      {"+-1", {}},
      {"$-1", {}},
      {"12a", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.text), c.value) << '"' << c.text << '"';
}

Profile LoadLines(const std::string& body, std::vector<ProfileFileLoad>* loads = nullptr) {
  test::TempHome home;
  home.Write("profile.txt", body);
  Profile config;
  auto result = LoadProfile(home.path(), config);
  EXPECT_TRUE(result.has_value());
  if (loads && result) *loads = *result;
  return config;
}

// Three outcomes have to be told apart. A line that is not recognised leaves the default, so
// "9#80" keeps Threshold 0. A recognised line with an unreadable value sets a fallback that can
// differ from the default: "10#x" gives PanelWidth 378, though a new Profile has 588. A number out
// of range goes to the nearest limit even when it overflows int32_t, so "9# 99999999999" gives 100
// and not the fallback 80. The prefix index differs: "7# 9" goes to 0, not to the last prefix.
TEST(ProfileTest, LinesSetFieldsOrFallBackOneByOne) {
  Profile base;
  struct Case {
    const char* line;
    std::function<bool(const Profile&)> check;
  } cases[] = {
      {"9#80", [](auto& c) { return c.preferences.Threshold == 0; }},  // no blank: not a "9# " line
      {"9# 80", [](auto& c) { return c.preferences.Threshold == 80; }},
      {"9# 80 ", [](auto& c) { return c.preferences.Threshold == 80; }},  // trailing blank: fallback, also 80
      {"9# x", [](auto& c) { return c.preferences.Threshold == 80; }},
      {"9# 35", [](auto& c) { return c.preferences.Threshold == 35; }},
      {"10# 400", [](auto& c) { return c.window.PanelWidth == 400; }},
      {"10#x", [](auto& c) { return c.window.PanelWidth == 378; }},
      {"12#x", [](auto& c) { return c.window.NameColWidth == 50; }},
      {"7# 2", [](auto& c) { return c.preferences.PrefixIndex == 2 && c.preferences.Prefix() == '+'; }},
      {"7# 9", [](auto& c) { return c.preferences.PrefixIndex == 0 && c.preferences.Prefix() == '$'; }},
      {"7# -1", [](auto& c) { return c.preferences.PrefixIndex == 0 && c.preferences.Prefix() == '$'; }},
      {"16# 2",
       [](auto& c) { return c.preferences.SeparatorIndex == 2 && c.preferences.Separator() == '+'; }},
      {"16# 3", [](auto& c) { return c.preferences.Separator() == '%'; }},
      {"16#zz",
       [](auto& c) { return c.preferences.SeparatorIndex == 0 && c.preferences.Separator() == '&'; }},
      {"18# 500", [](auto& c) { return c.preferences.MaxNesting == 100; }},
      {"18# ?", [](auto& c) { return c.preferences.MaxNesting == 3; }},
      {"19# -4", [](auto& c) { return c.preferences.MaxCopies == 0; }},  // brought into its range
      {"9# -5", [](auto& c) { return c.preferences.Threshold == 0; }},
      {"9# 1000", [](auto& c) { return c.preferences.Threshold == 100; }},
      {"9# 99999999999", [](auto& c) { return c.preferences.Threshold == 100; }},
      {"19# -99999999999", [](auto& c) { return c.preferences.MaxCopies == 0; }},
      {"18#-3", [](auto& c) { return c.preferences.MaxNesting == 1; }},
      {"28#-1", [](auto& c) { return c.preferences.Copies == 0; }},
      {"6# 1", [](auto& c) { return c.preferences.SaveOne; }},
      {"6# ?", [](auto& c) { return c.preferences.SaveOne; }},
      {"8# ?", [](auto& c) { return c.preferences.FirstOnly; }},
      {"17# ?", [](auto& c) { return c.preferences.WordWrap; }},
      {"5# ?", [](auto& c) { return c.preferences.ClearFolder; }},
      {"14# 0", [](auto& c) { return !c.preferences.Lemmatize; }},
      {"3# 256", [](auto& c) { return !c.preferences.SaveHtml; }},  // only the lowest byte counts
      {"3# 257", [](auto& c) { return c.preferences.SaveHtml; }},
      {"11# 1", [](auto& c) { return c.window.Maximized; }},
      {"13# 1", [](auto& c) { return c.preferences.OneLine; }},
      {"15# 0", [](auto& c) { return !c.preferences.Highlight; }},
      {"20#1", [](auto& c) { return c.preferences.ArticleEncoding == TextEncoding::kUtf8; }},
      {"20#0", [](auto& c) { return c.preferences.ArticleEncoding == TextEncoding::kCp1251; }},
      {"20#7", [](auto& c) { return c.preferences.ArticleEncoding == TextEncoding::kCp1251; }},
      {"20#x", [](auto& c) { return c.preferences.ArticleEncoding == TextEncoding::kCp1251; }},
      {"21#4", [](auto& c) { return c.preferences.ShingleWords == 4; }},
      {"21#3", [](auto& c) { return c.preferences.ShingleWords == 3; }},
      {"21#2", [](auto& c) { return c.preferences.ShingleWords == 3; }},  // brought into 3..10
      {"21#99", [](auto& c) { return c.preferences.ShingleWords == 10; }},
      {"21#x", [](auto& c) { return c.preferences.ShingleWords == 10; }},
      {"22#0", [](auto& c) { return !c.preferences.SynonymWordForms; }},
      {"22#x", [](auto& c) { return c.preferences.SynonymWordForms; }},
      {"23#1", [](auto& c) { return c.preferences.SynonymStopWords; }},
      {"23#x", [](auto& c) { return !c.preferences.SynonymStopWords; }},
      {"24#-8", [](auto& c) { return c.window.Left == -8; }},
      {"25#0", [](auto& c) { return c.window.Top == 0; }},
      {"26#1200", [](auto& c) { return c.window.Width == 1200; }},
      {"27#x", [](auto& c) { return c.window.Height == kFirstWindowHeight; }},
      {"99# 1", [](auto& c) { return c == Profile(); }},
      {"9#", [](auto& c) { return c == Profile(); }},
  };
  for (const auto& c : cases) {
    Profile config = LoadLines(std::string(c.line) + "\r\n");
    EXPECT_TRUE(c.check(config)) << c.line;
  }
}

TEST(ProfileTest, LastLineWinsAndNamedFilesAreLoadedInOrder) {
  test::TempHome home;
  auto text = home.Write("t.txt", "x");
  auto tags = home.Write("m.tag", "a|||0|||b");
  // The lines end in CRLF, a lone LF and a lone CR, and all three must split the text. Were the CR
  // not a line end, the value 20 and the macro file's line would run together.
  std::string body = "9# 10\r\n1# " + text.string() + "\n9# 20\r2# " + tags.string() + "\r\n1# " +
                     text.string() + "\r\n2# /no/such.tag\r\n";
  home.Write("profile.txt", body);
  Profile config;
  auto loads = LoadProfile(home.path(), config);
  ASSERT_TRUE(loads);
  EXPECT_EQ(config.preferences.Threshold, 20);
  EXPECT_EQ(config.TextPath, text.string());
  EXPECT_EQ(config.MacroPath, "/no/such.tag");  // kept though nothing is loaded
  using K = ProfileFileLoad::Kind;
  // Entries follow the order of the lines and are not merged: t.txt is named twice and listed
  // twice. The last macro line names a file that does not exist, so it adds no entry.
  std::vector<ProfileFileLoad> expected = {
      {K::kText, text.string()}, {K::kMacros, tags.string()}, {K::kText, text.string()}};
  EXPECT_EQ(*loads, expected);
}

TEST(ProfileTest, MissingProfileChangesNothing) {
  test::TempHome home;
  Profile config;
  EXPECT_FALSE(LoadProfile(home.path(), config));
  EXPECT_EQ(config, Profile());
}

TEST(ProfileTest, SavesEveryKeyInOrderAndReadsItBack) {
  test::TempHome home;
  Profile config;
  SaveProfile(home.path(), config);
  // Keys 1 and 2 stay out while their paths are empty, and those from 20 up while they hold their
  // defaults. The bytes are compared exactly, so the blank after "#" counts too: keys below 10
  // have it, the others do not.
  EXPECT_EQ(home.Read("profile.txt"),
            "3# 0\r\n5# 0\r\n6# 0\r\n7# 0\r\n8# 0\r\n9# 0\r\n10#588\r\n11#0\r\n12#100\r\n13#0\r\n"
            "14#1\r\n15#1\r\n16#0\r\n17#0\r\n18#3\r\n19#0\r\n");

  // The settings below get values that a new Profile does not have, because the comparison at the
  // end cannot notice a lost field that still holds its default. A new setting needs a changed
  // value here as well.
  config.TextPath = home.path() / "текст.txt";
  config.MacroPath = "/x/m.tag";
  config.preferences.SaveHtml = config.preferences.ClearFolder = config.preferences.SaveOne =
      config.preferences.FirstOnly = true;
  config.preferences.SetPrefixIndex(3);
  config.preferences.SetSeparatorIndex(1);
  config.preferences.Threshold = 77;
  config.window.PanelWidth = 401;
  config.window.NameColWidth = 77;
  config.window.Maximized = config.preferences.OneLine = config.preferences.WordWrap = true;
  config.preferences.Lemmatize = config.preferences.Highlight = false;
  config.preferences.MaxNesting = 50;
  config.preferences.MaxCopies = 12;
  config.preferences.ArticleEncoding = TextEncoding::kUtf8;
  config.preferences.SetShingleWords(6);
  config.preferences.SynonymWordForms = false;
  config.preferences.SynonymStopWords = true;
  SaveProfile(home.path(), config);
  EXPECT_EQ(home.Read("profile.txt").substr(0, 3), "1# ");
  EXPECT_TRUE(home.Read("profile.txt").ends_with("19#12\r\n20#1\r\n21#6\r\n22#0\r\n23#1\r\n"));
  Profile read;
  ASSERT_TRUE(LoadProfile(home.path(), read));
  EXPECT_EQ(read, config);
}

// The window's place is written once it is not the first one, and only the part that differs.
TEST(ProfileTest, TheWindowsPlaceIsWrittenOnlyWhenItMoved) {
  test::TempHome home;
  Profile config;
  // Top 0 is a place like any other and is written as 25#0: what counts is the difference from the
  // first place, not whether the value is zero. Left and Width are untouched and stay out of the
  // file.
  config.window.Top = 0;
  config.window.Height = 690;
  SaveProfile(home.path(), config);
  EXPECT_TRUE(home.Read("profile.txt").ends_with("19#0\r\n25#0\r\n27#690\r\n"));
  Profile read;
  ASSERT_TRUE(LoadProfile(home.path(), read));
  EXPECT_EQ(read, config);
  EXPECT_EQ(read.window.Left, kFirstWindowLeft);
}

// A profile that an earlier version wrote keeps every setting, Windows-1251 articles among them, and is
// written back byte for byte.
TEST(ProfileTest, EarlierProfilesLoadAndSaveAsBefore) {
  test::TempHome home;
  // Nothing above key 19 stands here, so the article encoding has to come from the default, and
  // saving must not add key 20 or a later one.
  const std::string earlier = test::W(
      "1# /дом/шаблон.txt\r\n3# 1\r\n5# 1\r\n6# 0\r\n7# 0\r\n8# 0\r\n9# 40\r\n"
      "10#378\r\n11#0\r\n12#100\r\n13#0\r\n14#1\r\n15#1\r\n16#0\r\n"
      "17#0\r\n18#3\r\n19#0\r\n");
  home.Write("profile.txt", earlier);
  Profile config;
  ASSERT_TRUE(LoadProfile(home.path(), config));
  EXPECT_EQ(config.preferences.ArticleEncoding, TextEncoding::kCp1251);
  EXPECT_EQ(config.TextPath, "/дом/шаблон.txt");
  SaveProfile(home.path(), config);
  EXPECT_EQ(home.Read("profile.txt"), earlier);

  // One edited into UTF-8 by hand names the same file.
  home.Write("profile.txt", "1# /дом/шаблон.txt\r\n");
  Profile edited;
  ASSERT_TRUE(LoadProfile(home.path(), edited));
  EXPECT_EQ(edited.TextPath, "/дом/шаблон.txt");
}

TEST(ProfileTest, FirstStartOpensTheExampleFilesThatExist) {
  test::TempHome home;
  Profile config;
  EXPECT_TRUE(FirstStart(home.path(), config).empty());
  // FirstStart puts its own starting values over those of a new Profile, which has Threshold 0,
  // ClearFolder off and PanelWidth 588, and does so even when no example file exists.
  EXPECT_EQ(config.preferences.Threshold, 50);
  EXPECT_TRUE(config.preferences.ClearFolder);
  EXPECT_EQ(config.window.PanelWidth, 378);
  EXPECT_EQ(config.window.NameColWidth, 100);
  EXPECT_TRUE(config.preferences.WordWrap);  // a long HTML line of a new user's template shows whole
  EXPECT_TRUE(config.MacroPath.empty());

  // With just the macro example present, that one is opened and the template path stays empty: one
  // example does not depend on the other.
  home.Write("demo/tags.tag", "a|||0|||b\r\n");
  Profile second;
  auto loads = FirstStart(home.path(), second);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].kind, ProfileFileLoad::Kind::kMacros);
  EXPECT_TRUE(second.TextPath.empty());
  EXPECT_EQ(second.MacroPath, (home / "demo/tags.tag").string());
}

TEST(ProfileTest, SampleAndMacroFileRoundTrip) {
  test::TempHome home;
  Lines text;
  MacroSet macros;
  LoadSample(text, macros);
  ASSERT_EQ(macros.Count(), 4);
  EXPECT_EQ(macros.Line(0), test::W("h1|||0|||Статей&Текстов"));
  EXPECT_EQ(text[1], test::W("<p>Программа <b>Tavrelo</b> $1 для $2 $3.</p>"));

  SaveMacroFile(home / "s.tag", macros);
  // The 28 bytes reach into the second line: 9 for "h1|||0|||", 14 for the Russian words with
  // their "&", 2 for CRLF and 3 for the start of the next macro. The count holds because
  // Windows-1251 spends one byte on a letter.
  EXPECT_EQ(home.Read("s.tag").substr(0, 28), test::W("h1|||0|||Статей&Текстов\r\n1||"));
  const MacroFileContent loaded = ReadMacroFile(FileSystem(), home / "s.tag", test::Ignored());
  EXPECT_EQ(loaded.encoding, TextEncoding::kCp1251);
  EXPECT_EQ(loaded.macros.Lines(), macros.Lines());
}

TEST(ProfileTest, MacroFileIsWrittenBackInItsEncoding) {
  test::TempHome home;
  const std::string bom = "\xEF\xBB\xBF";
  home.Write("u.tag", bom + "чай|||0|||зеленый&черный\r\n");
  Diagnostics diagnostics;
  MacroFileContent read = ReadMacroFile(FileSystem(), home / "u.tag", diagnostics);
  MacroSet& macros = read.macros;
  const TextEncoding encoding = read.encoding;
  EXPECT_EQ(encoding, TextEncoding::kUtf8WithBom);
  EXPECT_TRUE(diagnostics.empty());
  // In memory the macros are Windows-1251 without the byte order mark although the file was UTF-8,
  // so the macro added below is given in Windows-1251 too.
  EXPECT_EQ(macros.Line(0), test::W("чай|||0|||зеленый&черный"));
  macros.AddMacro("b", test::W("улун"), kOrderSequential);
  // The encoding found by reading has to be handed back: in the round trip of the sample, saving
  // without it gives a Windows-1251 file. The mark is expected once, at the start.
  SaveMacroFile(home / "u.tag", macros, encoding);
  EXPECT_EQ(home.Read("u.tag"), bom + "чай|||0|||зеленый&черный\r\nb|||0|||улун\r\n");
}

}  // namespace
}  // namespace tavrelo
