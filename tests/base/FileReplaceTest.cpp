#include "base/FileReplace.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/TextFile.h"
#include "dictionary/Dictionary.h"
#include "macros/MacroFile.h"
#include "macros/MacroSet.h"
#include "project/Profile.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// Every file the program replaces, saved over an old version while one step of the replacement fails.
struct Saver {
  const char* file;
  std::function<void(const test::TempHome&)> save;
};

class FaultInjection : public ::testing::TestWithParam<ReplaceStep> {
 protected:
  void TearDown() override { SetReplaceFaultForTesting({}); }
};

TEST_P(FaultInjection, FailedStepKeepsTheOldFileWhole) {
  const ReplaceStep failing = GetParam();
  const Saver savers[] = {
      {"base.dic",
       [](const test::TempHome& home) {
         SynonymDictionary dict;
         DictionaryEntry word;
         word.SetText("new");
         dict.AddWord(word, true);
         dict.SaveToFile(home / "base.dic");
       }},
      {"profile.txt", [](const test::TempHome& home) { SaveProfile(home.path(), Settings()); }},
      {"m.tag",
       [](const test::TempHome& home) {
         MacroSet macros;
         macros.AddMacro("new", "v", 0);
         Settings config;
         SaveMacroFile(home / "m.tag", macros, config);
       }},
      {"t.txt", [](const test::TempHome& home) { WriteTextLines(home / "t.txt", {"new text"}); }},
  };
  for (const Saver& saver : savers) {
    test::TempHome home;
    const std::string old = "old bytes \x01\x02\r\n";
    home.Write(saver.file, old);
    SetReplaceFaultForTesting([failing](ReplaceStep step) { return step == failing; });
    try {
      saver.save(home);
      ADD_FAILURE() << saver.file << " saved though a step failed";
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find(saver.file), std::string::npos) << e.what();
    }
    SetReplaceFaultForTesting({});
    EXPECT_EQ(home.Read(saver.file), old) << saver.file;
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(home.path())) ++entries;
    EXPECT_EQ(entries, 1) << saver.file << ": the temporary file stayed";
    saver.save(home);  // and without the fault it goes through
    EXPECT_NE(home.Read(saver.file), old);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FaultInjection,
                         ::testing::Values(ReplaceStep::kCreate, ReplaceStep::kWrite, ReplaceStep::kFlush,
                                           ReplaceStep::kRename));

}  // namespace
}  // namespace tavrelo
