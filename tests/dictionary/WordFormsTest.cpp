#include "dictionary/WordForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "base/Errors.h"
#include "dictionary/FormByAnalogy.h"
#include "tests/support/HunspellFixture.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;
using test::Ws;

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// A word of the text, its dictionary entry, a synonym of the entry, and the form the synonym takes.
struct FormCase {
  const char* lemma;
  const char* word;
  const char* synonym;
  const char* form;  // "" for none
};

void ExpectFormsByAnalogy(std::span<const FormCase> cases, WordForms& forms) {
  for (const FormCase& c : cases) {
    EXPECT_EQ(FormByAnalogy(W(c.lemma), W(c.word), W(c.synonym), forms), W(c.form))
        << c.lemma << " " << c.word << " " << c.synonym;
  }
}

TEST(WordFormsTest, HunspellInEitherEncodingAnswersInWindows1251) {
  test::TempHome home;
  for (const bool windows1251 : {false, true}) {
    const auto folder = test::WriteHunspellFixture(home, windows1251 ? "cp1251" : "utf8", windows1251);
    HunspellWordForms forms(folder / "ru_RU.aff", folder / "ru_RU.dic");
    struct Case {
      const char* word;
      std::vector<std::string> stems;
      bool known;
    } cases[] = {
        {"воды", Ws({"вода"}), true},
        {"Воды", Ws({"вода"}), true},  // capitals as a sentence or a heading has them
        {"ВОДЫ", Ws({"вода"}), true},
        {"влаги", Ws({"влага"}), true},
        {"влагы", {}, false},
        {"раздел", Ws({"раздел", "раздеть"}), true},
        {"стали", Ws({"сталь", "стать"}), true},
        {"водка", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(Sorted(forms.Stems(W(c.word))), Sorted(c.stems)) << c.word << " " << windows1251;
      EXPECT_EQ(forms.Knows(W(c.word)), c.known) << c.word << " " << windows1251;
      // The quick answer agrees with the two questions, for each of the stems and for another word.
      for (const std::string& stem : c.stems) EXPECT_TRUE(forms.IsFormOf(W(c.word), stem)) << c.word;
      EXPECT_FALSE(forms.IsFormOf(W(c.word), W("влага2"))) << c.word;
    }
  }
}

TEST(WordFormsTest, MissingFilesAndForeignEncodingsAreErrors) {
  test::TempHome home;
  const auto folder = test::WriteHunspellFixture(home);
  EXPECT_THROW(HunspellWordForms(home / "none.aff", folder / "ru_RU.dic"), IoError);
  EXPECT_THROW(HunspellWordForms(folder / "ru_RU.aff", home / "none.dic"), IoError);
  EXPECT_THROW(HunspellWordForms(folder, folder / "ru_RU.dic"), IoError);  // a folder is no file
  home.Write("koi/ru_RU.aff", "SET KOI8-R\n");
  home.Write("koi/ru_RU.dic", "0\n");
  EXPECT_THROW(HunspellWordForms(home / "koi/ru_RU.aff", home / "koi/ru_RU.dic"), Error);

  // The lazy one says what is missing, and loads only when asked.
  RussianWordForms russian(home / "nowhere");
  EXPECT_FALSE(russian.Installed());
  EXPECT_EQ(russian.Get(), nullptr);
  EXPECT_NE(russian.WhyNotInstalled().find("hunspell-ru"), std::string::npos);
  russian.SetFolder(folder);
  ASSERT_TRUE(russian.Installed());
  WordForms* loaded = russian.Get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(russian.Get(), loaded);
  EXPECT_EQ(loaded->Stems(W("воду")), Ws({"вода"}));
}

TEST(WordFormsTest, SynonymsTakeTheWordsFormByAnalogy) {
  test::TempHome home;
  const auto folder = test::WriteHunspellFixture(home);
  HunspellWordForms forms(folder / "ru_RU.aff", folder / "ru_RU.dic");
  const FormCase cases[] = {
      {"вода", "воду", "влага", "влагу"},
      {"вода", "водой", "влага", "влагой"},
      {"вода", "воды", "влага", "влаги"},  // влагы is no word: и after г
      {"вода", "воды", "Влага", "Влаги"},  // the synonym's capital stays
      {"вода", "воды", "жидкость", ""},    // another declension: no form rather than a wrong one
      {"вода", "воды", "сила", ""},        // "силы" is a word, but no form of "сила" here
      {"вода", "воды", "чистая вода", ""},
      {"вода", "воды", "", ""},
      {"красный", "красного", "синий", "синего"},  // -ый for -ий, о for е
      {"красный", "красным", "синий", "синим"},
      {"красный", "красная", "синий", "синяя"},
      {"синий", "синее", "красный", "красное"},
      {"такой", "такое", "подобный", "подобное"},  // not подобные: "о" is part of the ending "ой"
      {"такой", "такого", "подобный", "подобного"},
      // A comparative: both stems are hard, so "ее" is no soft "ое", though алое is a word.
      {"красный", "краснее", "алый", ""},
      {"красный", "красное", "алый", "алое"},
  };
  ExpectFormsByAnalogy(cases, forms);
}

// Debian's dictionary, when installed: the sentences that the thesaurus's dictionary forms broke.
TEST(WordFormsTest, InstalledRussianDictionaryFormsSynonyms) {
  const std::filesystem::path folder = test::InstalledRussianHunspell();
  if (folder.empty()) GTEST_SKIP() << "hunspell-ru is not installed";
  HunspellWordForms forms(folder / "ru_RU.aff", folder / "ru_RU.dic");
  EXPECT_EQ(Sorted(forms.Stems(W("стали"))), Ws({"сталь", "стать"}));
  const FormCase cases[] = {
      {"вода", "воду", "влага", "влагу"},  // Возьмите с собой воду
      {"столица", "столицей", "метрополия", "метрополией"},
      {"собственный", "собственной", "личный", "личной"},
      {"делать", "делали", "производить", "производили"},
      {"большой", "большого", "крупный", "крупного"},
      {"новый", "новое", "свежий", "свежее"},
      {"такой", "такое", "подобный", "подобное"},
      {"первый", "первым", "передовой", "передовым"},       // not передовом
      {"полезный", "полезнее", "благодатный", ""},          // not благодатное
      {"свежий", "свежей", "новый", "новой"},               // not новей, a comparative
      {"незаметный", "незаметны", "микроскопический", ""},  // not микроскопически, an adverb
      {"незаметный", "незаметных", "микроскопический", "микроскопических"},
      {"земля", "землю", "почва", "почву"},
      {"вода", "воду", "земля", "землю"},
  };
  ExpectFormsByAnalogy(cases, forms);
}

}  // namespace
}  // namespace tavrelo
