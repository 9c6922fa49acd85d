#include "dictionary/SynonymFinder.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

TudDictionary CatDictionary() {
  TudDictionary dict;
  for (const char* text : {"кот", "кошка", "котяра", "черный кот", "т, е", "одинокий"}) {
    TudWord word;
    word.SetText(W(text));
    dict.AddWord(word, true);
  }
  dict.WordAt(0).AddLink(1);
  dict.WordAt(0).AddLink(2);
  dict.WordAt(3).AddLink(1);
  dict.WordAt(4).AddLink(0);
  return dict;
}

TEST(SynonymFinderTest, ReplacesWholeWordsAndAddsOneMacro) {
  TudDictionary dict = CatDictionary();
  std::string text = W("Кот и кот, но не котёнок\r\n");
  MacroSet macros;
  SynonymResult result = FindSynonyms(dict, text, macros, '$', '&');
  EXPECT_EQ(text, W("$Кот_0 и $кот_0, но не котёнок\r\n"));
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||1|||кот&кошка&котяра")});
  EXPECT_EQ(result.references, 2);
  EXPECT_EQ(result.macrosAdded, 1);

  // A second run changes nothing and adds nothing.
  std::string again = text;
  macros.SetChanged(false);
  result = FindSynonyms(dict, again, macros, '$', '&');
  EXPECT_EQ(again, text);
  EXPECT_EQ(result.macrosAdded, 0);
  EXPECT_FALSE(macros.Changed());
}

TEST(SynonymFinderTest, BoundariesEarlierEntriesAndNames) {
  TudDictionary dict = CatDictionary();
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"котик кот_ 5кот $кот кот", "котик кот_ 5кот $кот $кот_0"},
      {"черный кот", "черный $кот_0"},  // the earlier entry wins
      {"т, е!", "$т__е_4!"},
      {"Одинокий кот.", "Одинокий $кот_0."},  // no links: no replacement
  };
  for (const auto& c : cases) {
    std::string text = W(c.text);
    MacroSet macros;
    FindSynonyms(dict, text, macros, '$', '&');
    EXPECT_EQ(text, W(c.result)) << c.text;
  }
  std::string text = W("черный кот");
  EXPECT_EQ(ReplaceWithMacro(dict, 3, text, '%', '*'), W("черный кот*кошка"));
  EXPECT_EQ(text, W("%черный_кот_3"));
}

TEST(SynonymFinderTest, DanglingLinksAndEmptyDictionaries) {
  TudDictionary dict = CatDictionary();
  dict.DeleteWord(1);
  dict.DeleteWord(1);  // кошка and котяра are gone; кот's links dangle
  std::string text = W("кот");
  MacroSet macros;
  FindSynonyms(dict, text, macros, '$', '&');
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||1|||кот&")});

  TudDictionary empty;
  std::string unchanged = W("кот");
  EXPECT_EQ(FindSynonyms(empty, unchanged, macros, '$', '&').references, 0);
  EXPECT_EQ(unchanged, W("кот"));
}

TEST(SynonymFinderTest, ExistingMacroIsLeftAlone) {
  TudDictionary dict = CatDictionary();
  MacroSet macros;
  macros.AddMacro(W("кот_0"), "old", 0);
  std::string text = W("кот");
  FindSynonyms(dict, text, macros, '$', '&');
  EXPECT_EQ(text, W("$кот_0"));
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||0|||old")});
}

}  // namespace
}  // namespace tavrelo
