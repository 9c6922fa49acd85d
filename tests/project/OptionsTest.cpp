#include "project/Options.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

TEST(OptionsTest, ShowAndApplyRoundTrip) {
  Settings config;
  config.MaxNesting = 500;
  OptionsValues shown = ShowOptions(config);
  EXPECT_EQ(shown.maxNesting, 100);  // the field shows at most 100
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
  OptionsValues v = ShowOptions(config);
  v.prefixIndex = 3;
  v.separatorIndex = 1;
  v.threshold = -5;
  v.maxCopies = 12;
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

}  // namespace
}  // namespace tavrelo
