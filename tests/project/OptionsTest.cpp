#include "project/Options.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

TEST(OptionsTest, ShowAndApplyRoundTrip) {
  Preferences config;
  config.MaxNesting = 500;
  Preferences shown = ShowOptions(config);
  EXPECT_EQ(shown.MaxNesting, 100);  // the field shows at most 100
  MacroSet macros;
  Preferences applied = config;
  OptionsChange change = ApplyOptions(shown, applied, macros);
  EXPECT_FALSE(change.prefixChanged);
  EXPECT_FALSE(change.separatorChanged);
  EXPECT_EQ(applied.MaxNesting, 100);  // and applying makes it 100
  applied.MaxNesting = config.MaxNesting;
  EXPECT_EQ(applied, config);
}

TEST(OptionsTest, PrefixAndSeparatorChanges) {
  Preferences config;
  MacroSet macros;
  macros.SetLines({"a|||0|||x&y", "b&c|||1|||\\f&g.txt"});
  Preferences v = ShowOptions(config);
  v.SetPrefixIndex(3);
  v.SetSeparatorIndex(1);
  v.Threshold = -5;
  v.MaxCopies = 12;
  OptionsChange change = ApplyOptions(v, config, macros);
  EXPECT_TRUE(change.prefixChanged);
  EXPECT_EQ(change.oldPrefix, '$');
  EXPECT_EQ(change.newPrefix, '%');
  EXPECT_EQ(config.Prefix(), '%');
  EXPECT_TRUE(change.separatorChanged);
  EXPECT_EQ(config.Separator(), '*');
  EXPECT_EQ(macros.Lines(), (std::vector<std::string>{"a|||0|||x*y", "b*c|||1|||\\f*g.txt"}));
  EXPECT_EQ(config.Threshold, 0);  // brought into its range
  EXPECT_EQ(config.MaxCopies, 12);
  // Choosing the same items again changes nothing.
  const MacroSet before = macros;
  change = ApplyOptions(v, config, macros);
  EXPECT_FALSE(change.prefixChanged || change.separatorChanged);
  EXPECT_EQ(macros, before);
}

// The page's rows only: the options of the menu of "Найти Синонимы" are the menu's to change. The file
// paths, the window's state and the dictionary page's entry are no preferences at all.
TEST(OptionsTest, ApplyCopiesOnlyWhatThePageEdits) {
  Preferences config;
  Preferences edited = config;
  edited.SynonymWordForms = false;
  edited.SynonymStopWords = true;
  edited.Lemmatize = false;
  MacroSet macros;
  ApplyOptions(edited, config, macros);
  EXPECT_TRUE(config.SynonymWordForms);
  EXPECT_FALSE(config.SynonymStopWords);
  EXPECT_FALSE(config.Lemmatize);
}

}  // namespace
}  // namespace tavrelo
