#include "dictionary/SynonymConfidence.h"

#include <gtest/gtest.h>

#include "base/Cp1251.h"
#include "dictionary/Morphology.h"
#include "dictionary/SynonymFinder.h"
#include "macros/MacroSet.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TableWordForms.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Whether a synonym fits where the word stands, by grammar alone, from the built-in tables.
TEST(SynonymChoiceTest, GrammarDecides) {
  const Morphology& russian = Morphology::Russian();
  const struct {
    const char *word, *synonym;
    bool fits;
  } cases[] = {
      {"кот", "кошка", false},                 // gender: «рыжий кошка»
      {"заглавие", "название", true},          // both neuter
      {"единственный", "одинокий", true},      // adjectives agree by inflection
      {"число", "дата", false},                // «этот число»
      {"делать", "сделать", false},            // aspect
      {"оспаривать", "противоречить", false},  // transitivity: «оспаривать критериям»
      {"врач", "доктор", true},                // both masculine, animate
      {"система", "тактика", true},            // grammar cannot tell the sense
      {"быстро", "скоро", true},               // adverbs
      {"дорога", "путь", false},               // feminine and masculine
      {"бежать", "пуститься наутек", true},    // a phrase by its head: the infinitive
      {"машина", "железная дорога", true},     // the nominative noun heads it
      {"сирота", "ребенок", true},             // common gender agrees as masculine
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GrammaticalFit(russian.OfText(W(c.word)), russian.OfText(W(c.synonym))) > 0, c.fits)
        << c.word << " / " << c.synonym;
  }
  EXPECT_TRUE(russian.OfText(W("зюзябра")).empty());
  EXPECT_GT(russian.Count(W("быть")), russian.Count(W("ведать")));
}

// The levels narrow the links: bold keeps every grammatical one, the surest first, and cautious keeps fewer
// than normal; words the tables do not know are half sure.
TEST(SynonymChoiceTest, LevelsNarrowTheLinks) {
  const SynonymDictionary dict =
      test::DictionaryOf({"врач", "доктор", "лекарь", "медсестра", "эскулап", "зюзябра", "кракозябра"},
                         {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 2}, {2, 1}, {5, 6}, {6, 5}});
  const auto texts = [](const SynonymDictionary& d, int32_t position) {
    std::string out;
    for (int32_t id : d.WordAt(position).Links)
      out += (out.empty() ? "" : " ") + ToUtf8(d.WordByID(id)->Text());
    return out;
  };
  const SynonymDictionary bold = ChosenSynonyms(dict, SynonymConfidence::kBold);
  const SynonymDictionary normal = ChosenSynonyms(dict, SynonymConfidence::kNormal);
  const SynonymDictionary cautious = ChosenSynonyms(dict, SynonymConfidence::kCautious);
  // «медсестра» is feminine: never; «доктор» links back and is common: first.
  EXPECT_EQ(texts(bold, 0).find("медсестра"), std::string::npos);
  EXPECT_TRUE(texts(bold, 0).starts_with("доктор")) << texts(bold, 0);
  EXPECT_LE(normal.WordAt(0).Links.size(), bold.WordAt(0).Links.size());
  EXPECT_LE(cautious.WordAt(0).Links.size(), normal.WordAt(0).Links.size());
  // A pair the tables do not know, linked both ways as the dictionary page links a group: usual, not sure.
  EXPECT_EQ(texts(normal, 5), "кракозябра");
  EXPECT_EQ(texts(cautious, 5), "");
  // Positions and IDs stay, so the macros' names stay.
  ASSERT_EQ(bold.Count(), dict.Count());
  for (int32_t i = 0; i < dict.Count(); ++i) EXPECT_EQ(bold.WordAt(i).ID, dict.WordAt(i).ID);
}

// A word matched through its forms must be likely of the entry's part of speech: «раздела» is the noun
// «раздел» far more often than the verb «раздеть».
TEST(SynonymChoiceTest, AFormOfAnotherWordStays) {
  const SynonymDictionary dict =
      test::DictionaryOf({"раздеть", "обнажить", "вода", "влага"}, {{0, 1}, {1, 0}, {2, 3}, {3, 2}});
  test::TableWordForms forms;
  forms.Add(W("раздела"), {W("раздеть")});
  forms.Add(W("обнажила"), {W("обнажить")});
  forms.Add(W("воды"), {W("вода")});
  forms.Add(W("влаги"), {W("влага")});
  for (const bool bare : {true, false}) {
    std::string templ = W("из раздела воды");
    MacroSet macros;
    FindSynonyms(dict, templ, macros, '$', '&',
                 {.wordForms = &forms, .confidence = SynonymConfidence::kBold, .bare = bare});
    EXPECT_EQ(templ, bare ? W("из $раздела_0 $воды_2") : W("из раздела $воды_2")) << bare;
  }
}

}  // namespace
}  // namespace tavrelo
