#include "project/Options.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

TEST(OptionsTest, ShowAndApplyRoundTrip) {
  Settings config;
  config.MaxNesting = 500;
  Settings shown = ShowOptions(config);
  EXPECT_EQ(shown.MaxNesting, 100);  // the field shows at most 100
  MacroSet macros;
  Settings applied = config;
  OptionsChange change = ApplyOptions(shown, applied, macros);
  EXPECT_FALSE(change.prefixChanged);
  EXPECT_FALSE(change.separatorChanged);
  EXPECT_EQ(applied.MaxNesting, 100);  // and applying makes it 100
  applied.MaxNesting = config.MaxNesting;
  EXPECT_EQ(applied, config);
}

TEST(OptionsTest, PrefixAndSeparatorChanges) {
  Settings config;
  MacroSet macros;
  macros.SetLines({"a|||0|||x&y", "b&c|||1|||\\f&g.txt"});
  Settings v = ShowOptions(config);
  v.SetPrefixIndex(3);
  v.SetSeparatorIndex(1);
  v.Threshold = -5;
  v.MaxCopies = 12;
  OptionsChange change = ApplyOptions(v, config, macros);
  EXPECT_TRUE(change.prefixChanged);
  EXPECT_EQ(change.oldPrefix, '$');
  EXPECT_EQ(change.newPrefix, '%');
  EXPECT_EQ(config.Prefix, '%');
  EXPECT_TRUE(change.separatorChanged);
  EXPECT_EQ(config.Separator, '*');
  EXPECT_EQ(macros.Lines(), (std::vector<std::string>{"a|||0|||x*y", "b*c|||1|||\\f*g.txt"}));
  EXPECT_TRUE(macros.Changed());
  EXPECT_EQ(config.Threshold, -5);
  EXPECT_EQ(config.MaxCopies, 12);
  // Choosing the same items again changes nothing.
  macros.SetChanged(false);
  change = ApplyOptions(v, config, macros);
  EXPECT_FALSE(change.prefixChanged || change.separatorChanged || macros.Changed());
}

TEST(OptionsTest, ApplyCopiesOnlyWhatThePageEdits) {
  Settings config;
  config.TextPath = "t.txt";
  Settings edited = config;
  edited.TextPath = "other.txt";
  edited.PanelWidth = 999;
  edited.NameColWidth = 7;
  edited.Maximized = true;
  edited.CurrentEntry = 4;
  edited.Lemmatize = false;
  MacroSet macros;
  ApplyOptions(edited, config, macros);
  EXPECT_EQ(config.TextPath, "t.txt");
  EXPECT_EQ(config.PanelWidth, Settings().PanelWidth);
  EXPECT_EQ(config.NameColWidth, Settings().NameColWidth);
  EXPECT_FALSE(config.Maximized);
  EXPECT_EQ(config.CurrentEntry, -1);
  EXPECT_FALSE(config.Lemmatize);
}

}  // namespace
}  // namespace tavrelo
