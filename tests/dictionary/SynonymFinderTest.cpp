#include "dictionary/SynonymFinder.h"

#include <gtest/gtest.h>

#include "base/Cp1251.h"
#include "base/Random.h"
#include "similarity/MarkupRanges.h"
#include "tests/support/NaiveSynonyms.h"
#include "tests/support/ReplaceWithMacro.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

SynonymDictionary CatDictionary() {
  SynonymDictionary dict;
  for (const char* text : {"кот", "кошка", "котяра", "черный кот", "т, е", "одинокий"}) {
    DictionaryEntry word;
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
  SynonymDictionary dict = CatDictionary();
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
  SynonymDictionary dict = CatDictionary();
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
  EXPECT_EQ(test::ReplaceWithMacro(dict, 3, text, '%', '*'), W("черный кот*кошка"));
  EXPECT_EQ(text, W("%черный_кот_3"));
}

TEST(SynonymFinderTest, DanglingLinksAndEmptyDictionaries) {
  SynonymDictionary dict = CatDictionary();
  dict.DeleteWord(1);
  dict.DeleteWord(1);  // кошка and котяра are gone; кот's links dangle
  std::string text = W("кот");
  MacroSet macros;
  FindSynonyms(dict, text, macros, '$', '&');
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||1|||кот&")});

  SynonymDictionary empty;
  std::string unchanged = W("кот");
  EXPECT_EQ(FindSynonyms(empty, unchanged, macros, '$', '&').references, 0);
  EXPECT_EQ(unchanged, W("кот"));
}

TEST(SynonymFinderTest, ExistingMacroIsLeftAlone) {
  SynonymDictionary dict = CatDictionary();
  MacroSet macros;
  macros.AddMacro(W("кот_0"), "old", 0);
  std::string text = W("кот");
  FindSynonyms(dict, text, macros, '$', '&');
  EXPECT_EQ(text, W("$кот_0"));
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||0|||old")});
}

TEST(SynonymFinderTest, MarkupStaysIntact) {
  SynonymDictionary dict;
  for (const char* text : {"web", "кот", "сайт", "div", "color"}) {
    DictionaryEntry word;
    word.SetText(W(text));
    dict.AddWord(word, true);
  }
  for (int32_t i = 0; i < dict.Count(); ++i) dict.WordAt(i).AddLink(i == 0 ? 1 : 0);
  struct Case {
    const char* name;
    const char* templ;
    const char* textOnly;
    const char* allText;
  } cases[] = {
      {"attribute value and class name", R"(<div class="web"><img alt="кот"> кот</div>)",
       R"(<div class="web"><img alt="кот"> $кот_1</div>)",
       R"(<$div_3 class="$web_0"><img alt="$кот_1"> $кот_1</$div_3>)"},
      {"a quoted > does not end the tag", R"(<a title='a > кот'>сайт</a>)",
       R"(<a title='a > кот'>$сайт_2</a>)", R"(<a title='a > $кот_1'>$сайт_2</a>)"},
      {"comment", "<!-- кот <b> --> кот", "<!-- кот <b> --> $кот_1", "<!-- $кот_1 <b> --> $кот_1"},
      {"script and style, any case", "<SCRIPT>var кот;</Script>кот<style>p{color:red}</style>",
       "<SCRIPT>var кот;</Script>$кот_1<style>p{color:red}</style>",
       "<SCRIPT>var $кот_1;</Script>$кот_1<style>p{$color_4:red}</style>"},
      {"< before a blank or a digit is text", "кот < сайт <3 кот", "$кот_1 < $сайт_2 <3 $кот_1",
       "$кот_1 < $сайт_2 <3 $кот_1"},
      {"unclosed tag runs to the end", "кот <a href=кот", "$кот_1 <a href=кот", "$кот_1 <a href=$кот_1"},
      {"the edge of a tag is a word boundary", "<b>кот</b>", "<b>$кот_1</b>", "<b>$кот_1</b>"},
  };
  for (const Case& c : cases) {
    for (const auto& [scope, expected] :
         {std::pair{SynonymScope::kTextOnly, c.textOnly}, std::pair{SynonymScope::kAllText, c.allText}}) {
      std::string text = W(c.templ);
      MacroSet macros;
      FindSynonyms(dict, text, macros, '$', '&', scope);
      EXPECT_EQ(text, W(expected)) << c.name;
    }
  }
}

// Random dictionaries and templates drawn from a small stock of words, so that entries overlap, prefix one
// another, occur in capitals and inside the macro names that earlier entries made. Every third case draws
// single characters instead, punctuation and the prefix among them, which makes entries that match
// across and inside the references just inserted.
class RandomCase {
 public:
  explicit RandomCase(uint64_t seed) : random_(seed), characters_(seed % 3 == 0) {}

  SynonymDictionary Dictionary() {
    SynonymDictionary dict;
    const int count = 1 + static_cast<int>(random_.Below(14));
    for (int i = 0; i < count; ++i) {
      DictionaryEntry word;
      std::string text = Word();
      for (uint64_t more = random_.Below(4); more == 0 && text.size() < 20; more = random_.Below(3)) {
        text += Separator() + Word();
      }
      if (random_.Below(12) == 0) text = Separator() + text;
      if (random_.Below(12) == 0) text += Separator();
      word.SetText(text);
      dict.AddWord(word, true);
    }
    // Most entries have links, some dangle, some entries have none.
    for (int i = 0; i < count; ++i) {
      for (uint64_t links = random_.Below(3); links > 0; --links) {
        dict.WordAt(i).AddLink(static_cast<int32_t>(random_.Below(count + 2)));
      }
    }
    return dict;
  }

  std::string Template(bool markup) {
    std::string text;
    const size_t length = 20 + random_.Below(200);
    while (text.size() < length) {
      if (markup && random_.Below(8) == 0) {
        const char* tags[] = {"<b>", "</b>", "<a href=\"кот\">", "<!-- кот -->", "<script>кот</script>",
                              "<p",  ">"};
        text += W(tags[random_.Below(std::size(tags))]);
      }
      text += Word() + Separator();
    }
    return text;
  }

 private:
  std::string Word() {
    if (characters_) {
      static const char characters[] = "aA._01 ,-$*";
      return std::string(1, characters[random_.Below(std::size(characters) - 1)]);
    }
    static const char* words[] = {"кот", "кошка", "кот_0", "кот_1", "а",      "аб", "б",   "0",
                                  "3",   "_",     "пёс_2", "пёс",   "черный", "x",  "x_4", "y"};
    std::string word = W(words[random_.Below(std::size(words))]);
    if (random_.Below(5) == 0) word[0] = ToUpperCp1251(word[0]);
    return word;
  }
  std::string Separator() {
    if (characters_) return random_.Below(2) ? Word() : "";
    static const char* separators[] = {" ", " ", " ", ", ", "-", "'", ".", "$", "\r\n", " $", "*"};
    return separators[random_.Below(std::size(separators))];
  }
  Random random_;
  bool characters_;
};

TEST(SynonymFinderTest, MatchesTheStraightforwardLoop) {
  for (uint64_t seed = 1; seed <= 4000; ++seed) {
    RandomCase random(seed);
    const SynonymDictionary dict = random.Dictionary();
    const bool markup = seed % 2 == 0;
    const std::string templ = random.Template(markup);
    const char prefix = seed % 7 == 0 ? '*' : '$';
    MacroSet existing;
    if (seed % 5 == 0) existing.AddMacro(MacroNameOf(dict.WordAt(0).Text()) + "_0", "old", 0);

    for (SynonymScope scope : {SynonymScope::kAllText, SynonymScope::kTextOnly}) {
      std::string fast = templ, naive = templ;
      MacroSet fastMacros = existing, naiveMacros = existing;
      const SynonymResult got = FindSynonyms(dict, fast, fastMacros, prefix, '&', scope);
      const SynonymResult want = test::NaiveFindSynonyms(
          dict, naive, naiveMacros, prefix, '&',
          scope == SynonymScope::kTextOnly ? MarkupMask(templ) : std::vector<uint8_t>());
      ASSERT_EQ(fast, naive) << "seed " << seed;
      ASSERT_EQ(fastMacros.Lines(), naiveMacros.Lines()) << "seed " << seed;
      ASSERT_EQ(got.references, want.references) << "seed " << seed;
      ASSERT_EQ(got.macrosAdded, want.macrosAdded) << "seed " << seed;
      if (!markup) {
        // Without markup both scopes give the same text.
        std::string other = templ;
        MacroSet otherMacros = existing;
        FindSynonyms(dict, other, otherMacros, prefix, '&',
                     scope == SynonymScope::kAllText ? SynonymScope::kTextOnly : SynonymScope::kAllText);
        ASSERT_EQ(other, fast) << "seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace tavrelo
