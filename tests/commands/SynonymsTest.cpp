#include "commands/Synonyms.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Linked both ways, as sure a pair as the finder's usual confidence takes.
SynonymDictionary TeaDictionary() {
  SynonymDictionary dictionary;
  DictionaryEntry tea, drink;
  tea.SetText(W("чай"));
  drink.SetText(W("напиток"));
  const int32_t a = dictionary.AddWord(tea, true);
  const int32_t b = dictionary.AddWord(drink, true);
  dictionary.WordAt(a).AddLink(dictionary.WordAt(b).ID);
  dictionary.WordAt(b).AddLink(dictionary.WordAt(a).ID);
  return dictionary;
}

// The words with synonyms become references to new macros; an empty dictionary finds nothing and says how
// to fill it.
TEST(SynonymsTest, ReplacesAndTellsOfAnEmptyDictionary) {
  std::string templ = W("Чай и <b title=\"чай\">чай</b>\r\n");
  MacroSet macros;
  Diagnostics diagnostics;
  const SynonymResult result = ReplaceWithSynonyms(TeaDictionary(), {}, templ, macros, diagnostics);
  EXPECT_EQ(result.references, 2);
  EXPECT_EQ(templ, W("$Чай_0 и <b title=\"чай\">$чай_0</b>\r\n"));
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("чай_0|||1|||чай&напиток")});
  EXPECT_TRUE(diagnostics.empty());

  ReplaceWithSynonyms(SynonymDictionary(), {}, templ, macros, diagnostics);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].severity, Severity::kNote);
  EXPECT_TRUE(diagnostics[0].message.starts_with("Словарь синонимов пуст: "));
}

// On files: the dictionary of the program folder, both files written back in their encodings, and word
// forms that are not installed an error before anything is written.
TEST(SynonymsTest, OnFiles) {
  test::TempHome home;
  TeaDictionary().SaveToFile(home / "base.dic");
  const auto templ = home.Write("t.txt", "Чай\r\n");  // UTF-8
  const SynonymFilesOptions options{.home = home.path(),
                                    .templateFile = templ,
                                    .macroFile = home / "m.tag",
                                    .outTemplateFile = templ,
                                    .outMacroFile = home / "m.tag"};
  EXPECT_EQ(ReplaceWithSynonymsInFiles(options, FileSystem(), test::Ignored()).macrosAdded, 1);
  EXPECT_EQ(home.Read("t.txt"), "$Чай_0\r\n");
  EXPECT_EQ(home.Read("m.tag"), W("чай_0|||1|||чай&напиток\r\n"));

  SynonymFilesOptions forms = options;
  forms.wordForms = true;
  forms.hunspellFolder = home / "no-hunspell";
  EXPECT_THROW(ReplaceWithSynonymsInFiles(forms, FileSystem(), test::Ignored()), Error);
  EXPECT_EQ(home.Read("t.txt"), "$Чай_0\r\n");
}

}  // namespace
}  // namespace tavrelo
