#include "commands/Synonyms.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

SynonymDictionary CatDictionary() {
  SynonymDictionary dictionary;
  DictionaryEntry cat, she;
  cat.SetText(W("кот"));
  she.SetText(W("кошка"));
  const int32_t a = dictionary.AddWord(cat, true);
  const int32_t b = dictionary.AddWord(she, true);
  dictionary.WordAt(a).AddLink(dictionary.WordAt(b).ID);
  return dictionary;
}

// The words with synonyms become references to new macros; an empty dictionary finds nothing and says how
// to fill it.
TEST(SynonymsTest, ReplacesAndTellsOfAnEmptyDictionary) {
  std::string templ = W("Кот и <b title=\"кот\">кот</b>\r\n");
  MacroSet macros;
  Diagnostics diagnostics;
  const SynonymResult result = ReplaceWithSynonyms(CatDictionary(), {}, templ, macros, diagnostics);
  EXPECT_EQ(result.references, 2);
  EXPECT_EQ(templ, W("$Кот_0 и <b title=\"кот\">$кот_0</b>\r\n"));
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||1|||кот&кошка")});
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
  CatDictionary().SaveToFile(home / "base.dic");
  const auto templ = home.Write("t.txt", "Кот\r\n");  // UTF-8
  const SynonymFilesOptions options{.home = home.path(),
                                    .templateFile = templ,
                                    .macroFile = home / "m.tag",
                                    .outTemplateFile = templ,
                                    .outMacroFile = home / "m.tag"};
  EXPECT_EQ(ReplaceWithSynonymsInFiles(options, FileSystem(), test::Ignored()).macrosAdded, 1);
  EXPECT_EQ(home.Read("t.txt"), "$Кот_0\r\n");
  EXPECT_EQ(home.Read("m.tag"), W("кот_0|||1|||кот&кошка\r\n"));

  SynonymFilesOptions forms = options;
  forms.wordForms = true;
  forms.hunspellFolder = home / "no-hunspell";
  EXPECT_THROW(ReplaceWithSynonymsInFiles(forms, FileSystem(), test::Ignored()), Error);
  EXPECT_EQ(home.Read("t.txt"), "$Кот_0\r\n");
}

}  // namespace
}  // namespace tavrelo
