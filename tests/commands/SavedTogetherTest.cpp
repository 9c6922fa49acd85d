#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/SaveTogether.h"
#include "commands/Spintax.h"
#include "commands/Synonyms.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// A command that changes a template and a macro file together, run on "home".
struct TwoFileCommand {
  const char* name;
  std::function<void(const test::TempHome& home)> run;
};

const TwoFileCommand kCommands[] = {
    {"synonyms",
     [](const test::TempHome& home) {
       SynonymDictionary dictionary;
       DictionaryEntry tea, drink;
       tea.SetText(W("чай"));
       drink.SetText(W("напиток"));
       const int32_t a = dictionary.AddWord(tea, true), b = dictionary.AddWord(drink, true);
       dictionary.WordAt(a).AddLink(dictionary.WordAt(b).ID);
       dictionary.WordAt(b).AddLink(dictionary.WordAt(a).ID);
       dictionary.SaveToFile(home / "base.dic");
       ReplaceWithSynonymsInFiles({.home = home.path(),
                                   .templateFile = home / "t.txt",
                                   .macroFile = home / "m.tag",
                                   .outTemplateFile = home / "t.txt",
                                   .outMacroFile = home / "m.tag"},
                                  FileSystem(), test::Ignored());
     }},
    {"spintax import",
     [](const test::TempHome& home) {
       home.Write("offer.txt", "{Привет|Здравствуй}, {мир|свет}! {5&6|7}");
       ImportSpintaxIntoFiles(home / "offer.txt", home / "t.txt", home / "m.tag", false, home.path(),
                              FileSystem(), test::Ignored());
     }},
};

// Whatever step of the save fails, the template and the macro file are both as they were, and the same
// command run again gives what it gives the first time: no macro twice.
TEST(SavedTogetherTest, AFailedSaveLeavesTheTemplateAndTheMacrosAsTheyWere) {
  for (const TwoFileCommand& command : kCommands) {
    test::TempHome clean;
    clean.Write("t.txt", W("Хороший чай.\r\n"));
    clean.Write("m.tag", "old|||0|||a&b\r\n");
    command.run(clean);
    const std::string templ = clean.Read("t.txt"), macros = clean.Read("m.tag");
    ASSERT_NE(templ, W("Хороший чай.\r\n")) << command.name;

    for (SaveStep failing :
         {SaveStep::kCreate, SaveStep::kWrite, SaveStep::kKeepOld, SaveStep::kMark, SaveStep::kReplace}) {
      test::TempHome home;
      home.Write("t.txt", W("Хороший чай.\r\n"));
      home.Write("m.tag", "old|||0|||a&b\r\n");
      int replaced = 0;  // the last file's replacement fails, after the first is in place
      SetSaveFaultForTesting(
          [&](SaveStep step) { return step == failing && (step != SaveStep::kReplace || ++replaced == 2); });
      EXPECT_THROW(command.run(home), IoError) << command.name;
      SetSaveFaultForTesting({});
      EXPECT_EQ(home.Read("t.txt"), W("Хороший чай.\r\n")) << command.name;
      EXPECT_EQ(home.Read("m.tag"), "old|||0|||a&b\r\n") << command.name;
      command.run(home);
      EXPECT_EQ(home.Read("t.txt"), templ) << command.name;
      EXPECT_EQ(home.Read("m.tag"), macros) << command.name;
    }
  }
}

}  // namespace
}  // namespace tavrelo
