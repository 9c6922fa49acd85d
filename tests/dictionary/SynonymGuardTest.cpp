#include "dictionary/SynonymGuard.h"

#include <gtest/gtest.h>

#include "base/Cp1251.h"
#include "dictionary/StyleMarks.h"
#include "dictionary/SynonymFinder.h"
#include "dictionary/SynonymSource.h"
#include "macros/MacroSet.h"
#include "similarity/MarkupRanges.h"
#include "similarity/TextToWords.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The words of the text the guard leaves alone, in UTF-8, joined by blanks.
std::string Guarded(const char* text, const GuardOptions& options = {}) {
  const std::string cp1251 = W(text);
  const std::vector<uint8_t> flags = GuardedBytes(cp1251, MarkupMask(cp1251), options);
  const std::vector<uint8_t> markup = MarkupMask(cp1251);
  std::string words;
  for (size_t i = 0; i < cp1251.size();) {
    if (!IsWordChar(cp1251[i]) || markup[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < cp1251.size() && IsWordChar(cp1251[end])) ++end;
    if (flags[i]) words += (words.empty() ? "" : " ") + ToUtf8(cp1251.substr(i, end - i));
    i = end;
  }
  return words;
}

TEST(SynonymGuardTest, WhatIsLeftAlone) {
  const struct {
    const char* text;
    const char* guarded;
  } cases[] = {
      // A name inside a sentence; the sentence's first word may be replaced.
      {"Максим Горький писал пьесы.", "Горький"},
      // Initials and the surname after them; an abbreviation's full stop ends no sentence.
      {"Пьесы писал А.П.Чехов, и А. П. Чехов тоже.", "А П Чехов А П Чехов"},
      {"Город г. Мирный и ул. Садовая", "Мирный Садовая"},
      // A line break alone continues the sentence, as in wrapped text; a blank line ends it.
      {"писал Максим\r\nГорький\r\n\r\nПьесы", "Максим Горький"},
      // Short capitals are abbreviations; longer ones are words.
      {"Стандарт ГОСТ и слово ВНИМАНИЕ", "ГОСТ"},
      // Between quotes: a title; a stray quote guards nothing.
      {"Роман «Война и мир» и \"Анна Каренина\" читают", "Война и мир Анна Каренина"},
      {"Цена 5\" дюймов чай", ""},
      // A reference would run into «[», a no-break space or a closing guillemet.
      {"чай[1] чай\xC2\xA0вода чай", "чай 1 чай"},
      // The words of a fixed expression.
      {"Он был в виду у всех, в настоящее время нет", "в виду в настоящее время"},
      // A block tag ends a sentence as a full stop does.
      {"<h1>Чай</h1><p>Чай хорош, а Москва далеко</p>", "Москва"},
      // One letter in capitals is no word in capitals: «А» starts the sentence.
      {"А тут чай", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Guarded(c.text), c.guarded) << c.text;

  // Each kind can be let go, but a reference that would run on is always left alone.
  EXPECT_EQ(Guarded("Максим Горький «пишет» чай]", {.names = false}), "пишет чай");
  EXPECT_EQ(Guarded("он был в виду", {.fixedExpressions = false}), "");
  // The user's words and phrases, in any case; a hyphenated word is one.
  const std::unordered_set<std::string> kept = {W("чайник"), W("железная дорога"), W("веб-сервер")};
  EXPECT_EQ(Guarded("Чайник и чайник, железная  дорога, веб-сервер и сервер", {.protectedWords = &kept}),
            "Чайник чайник железная дорога веб сервер");
}

// A character that is neither a word character nor a delimiter guards what stands before it, whatever it
// is: an entry «—» before «»» would be read as the name «—_0»».
TEST(SynonymGuardTest, NothingRunsIntoTheNextCharacter) {
  SynonymDictionary dict = test::DictionaryOf({"\xE2\x80\x94", "\xE2\x80\x93"}, {{0, 1}, {1, 0}});
  std::string templ = W("слово \xE2\x80\x94\xC2\xBB конец \xE2\x80\x94 да");
  MacroSet macros;
  FindSynonyms(dict, templ, macros, '$', '&', {.confidence = SynonymConfidence::kBold});
  EXPECT_EQ(templ, W("слово \xE2\x80\x94\xC2\xBB конец $\xE2\x80\x94_0 да"));
}

// Closed-class words stay, but an expression that holds some is replaced; a word in capitals of a macro
// the set held before gets its macro in capitals too.
TEST(SynonymGuardTest, FunctionWordsAndEarlierMacros) {
  const SynonymDictionary dict =
      test::DictionaryOf({"без сомнения", "несомненно", "был", "являлся", "водичка", "влага"},
                         {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {4, 5}, {5, 4}});
  MacroSet macros;
  std::string first = W("водичка");
  FindSynonyms(dict, first, macros, '$', '&', {.confidence = SynonymConfidence::kBold});
  std::string templ = W("Он был там без сомнения. Пейте ВОДИЧКА");
  FindSynonyms(dict, templ, macros, '$', '&', {.confidence = SynonymConfidence::kBold});
  EXPECT_EQ(templ, W("Он был там $без_сомнения_0. Пейте $водичка_4_ПРОПИСНЫЕ"));
  EXPECT_EQ(macros.Lines(),
            test::Ws({"водичка_4|||1|||водичка&влага", "без_сомнения_0|||1|||без сомнения&несомненно",
                      "водичка_4_прописные|||1|||ВОДИЧКА&ВЛАГА"}));
}

// Whatever the finder writes reads back as it was written: a long list stops at a whole variant, a word in
// capitals gets its synonyms in capitals, and nothing runs into a reference.
TEST(SynonymGuardTest, WhatTheFinderWritesReadsBack) {
  std::vector<std::string> longOnes;
  for (int k = 0; k < 30; ++k) longOnes.push_back("смысл" + std::to_string(k) + " чего-нибудь важного");
  SynonymDictionary dict;
  DictionaryEntry head;
  head.SetText(W("значение"));
  dict.AddWord(head, true);
  for (const std::string& text : longOnes) {
    DictionaryEntry synonym;
    synonym.SetText(W(text.c_str()));
    const int32_t at = dict.AddWord(synonym, true);
    dict.WordAt(0).AddLink(dict.WordAt(at).ID);
  }
  // An entry whose name holds a delimiter would be read as another name: «$веб-сайт_31» as «$веб».
  for (const char* text : {"веб-сайт", "портал"}) {
    DictionaryEntry entry;
    entry.SetText(W(text));
    dict.AddWord(entry, true);
  }
  dict.WordAt(31).AddLink(dict.WordAt(32).ID);
  dict.WordAt(32).AddLink(dict.WordAt(31).ID);
  std::string templ = W("значение [значение] ЗНАЧЕНИЕ веб-сайт");
  MacroSet macros;
  FindSynonyms(dict, templ, macros, '$', '&', {.confidence = SynonymConfidence::kBold});
  EXPECT_EQ(templ, W("$значение_0 [значение] $значение_0_ПРОПИСНЫЕ веб-сайт"));
  ASSERT_EQ(macros.Count(), 2);
  for (int m = 0; m < macros.Count(); ++m) {
    const std::string& line = macros.Line(m);
    const std::string written = line.substr(line.rfind("|||") + 3);
    // Reading cuts nothing, and every variant is whole.
    EXPECT_EQ(macros.ReadMacro(m).Variants, written);
    size_t variants = 0;
    for (size_t at = 0, next = 0; next != std::string::npos; at = next + 1, ++variants) {
      next = written.find('&', at);
      const std::string variant = written.substr(at, next == std::string::npos ? next : next - at);
      EXPECT_TRUE(variants == 0 || variant.ends_with(m == 0 ? W("важного") : W("ВАЖНОГО"))) << variant;
    }
    EXPECT_GT(variants, 5u);
  }
}

// A name that only its form in capitals would make too long, and a label an earlier import kept in a text,
// are never written.
TEST(SynonymGuardTest, NamesTooLongAndLabelsKeptBefore) {
  const std::string longWord(248, '\xE0');  // «ааа…»: with "_0" 250 bytes, with the suffix over 255
  SynonymDictionary dict = test::DictionaryOf({"бежать", "удирать (прост.)", "мчаться"}, {{0, 1}, {0, 2}});
  DictionaryEntry entry, synonym;
  entry.SetText(longWord);
  synonym.SetText(W("слово"));
  dict.AddWord(entry, true);
  dict.AddWord(synonym, true);
  dict.WordAt(3).AddLink(dict.WordAt(4).ID);
  std::string templ = longWord + W(" бежать");
  MacroSet macros;
  FindSynonyms(dict, templ, macros, '$', '&', {.confidence = SynonymConfidence::kBold});
  EXPECT_EQ(templ, longWord + W(" $бежать_0"));
  EXPECT_EQ(macros.Lines(), test::Ws({"бежать_0|||1|||бежать&мчаться"}));
}

// The import takes the labels off and keeps the style; broken marks are told, not read as synonyms.
TEST(SynonymGuardTest, ThesaurusLabels) {
  const std::string file =
      "UTF-8\nбежать|2\n(синоним)|удирать (прост.)|мчаться|улепетывать (прост.)\n(синоним)гда|всегда\n"
      "знать (гл.)|1\n(синоним)|ведать (устар.)|понимать\nмчаться|1\n(синоним)|лететь\n";
  const SynonymGroups groups = ReadSynonymGroups(file, {}, "th.dat");
  std::vector<std::string> texts;
  for (size_t g = 0; g < groups.GroupCount(); ++g)
    for (size_t t = 0; t < groups.TextCount(g); ++t) texts.push_back(ToUtf8(groups.Text(g, t)));
  EXPECT_EQ(texts, (std::vector<std::string>{"бежать", "удирать", "мчаться", "улепетывать", "знать", "ведать",
                                             "понимать", "мчаться", "лететь"}));
  EXPECT_EQ(groups.brokenMarkLines, std::vector<size_t>{4});
  EXPECT_EQ(groups.styled.size(), 3u);
  EXPECT_EQ(groups.styled.at(W("удирать")), W("прост."));
  EXPECT_FALSE(groups.styled.contains(W("мчаться")));

  // The finder leaves the marked ones out unless asked for them.
  SynonymDictionary dict =
      test::DictionaryOf({"бежать", "удирать", "мчаться"}, {{0, 1}, {0, 2}, {1, 0}, {2, 0}});
  StyleMarks marks;
  marks.Mark(W("удирать"), W("прост."));
  for (const bool marked : {false, true}) {
    std::string templ = W("бежать");
    MacroSet macros;
    FindSynonyms(dict, templ, macros, '$', '&',
                 {.confidence = SynonymConfidence::kBold, .styles = &marks, .markedStyles = marked});
    ASSERT_EQ(macros.Count(), 1);
    EXPECT_EQ(macros.Line(0).find(W("удирать")) != std::string::npos, marked);
  }
}

}  // namespace
}  // namespace tavrelo
