#include "generation/VariantCatalog.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// What the catalog reads of a variant: its sites and, for each, the names its run begins with as far as
// the variant goes, how the run ends, and where an open run stands.
TEST(VariantCatalogTest, ReadsTheSitesOfAVariantAndTheirRuns) {
  test::TempHome home;
  MacroSet macros;
  macros.SetLines({"a|||0|||1", "ab|||0|||2", "b|||0|||3",
                   "v|||0|||plain&$ab-x&x $a$b&$ab&$Ab $b.&$$a&$zz y&$abz&" + W("ёлка $a")});
  const VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  const MacroNameTrie trie(macros, table);
  VariantCatalog catalog(table, trie, '$');
  // The node where an open run stands names the macro the run is so far, or none.
  constexpr int32_t kNone = MacroNameTrie::kNoName;
  struct Site {
    uint32_t offset;
    std::vector<int32_t> names;
    RunStop stop;
    int32_t nodeNames;  // of a run that reaches the next site or the variant's end
  };
  const std::vector<std::vector<Site>> expected = {
      {},
      {{0, {0, 1}, RunStop::kClosed, kNone}},
      {{2, {0}, RunStop::kNextSite, 0}, {4, {2}, RunStop::kVariantEnd, 2}},
      {{0, {0, 1}, RunStop::kVariantEnd, 1}},
      {{0, {0, 1}, RunStop::kClosed, kNone}, {4, {2}, RunStop::kClosed, kNone}},
      {{0, {}, RunStop::kNextSite, kNone}, {1, {0}, RunStop::kVariantEnd, 0}},
      {{0, {}, RunStop::kClosed, kNone}},
      {{0, {0, 1}, RunStop::kClosed, kNone}},
      {{5, {0}, RunStop::kVariantEnd, 0}},
  };
  const MacroVariants& entry = table.entries[3];
  ASSERT_EQ(entry.variants.size(), expected.size());
  for (size_t position = 0; position < expected.size(); ++position) {
    const VariantCatalog::Variant variant = catalog.Get(3, position);
    // Both forms, one after the other.
    ASSERT_EQ(std::string_view(variant.text, variant.size), entry.variants[position]);
    ASSERT_EQ(std::string_view(variant.text + variant.size, variant.size), entry.capitalised[position]);
    ASSERT_EQ(variant.siteCount, expected[position].size()) << entry.variants[position];
    for (size_t i = 0; i < expected[position].size(); ++i) {
      const VariantSite& site = catalog.Sites()[variant.sitesBegin + i];
      const Site& want = expected[position][i];
      const std::string context = entry.variants[position] + " site " + std::to_string(i);
      EXPECT_EQ(site.offset, want.offset) << context;
      EXPECT_EQ(catalog.Offsets()[variant.sitesBegin + i], want.offset) << context;
      const std::span<const int32_t> names = catalog.NamesOf(site);
      EXPECT_EQ(std::vector<int32_t>(names.begin(), names.end()), want.names) << context;
      EXPECT_EQ(site.stop, want.stop) << context;
      if (site.stop != RunStop::kClosed) {
        ASSERT_NE(site.node, kNone) << context;
        EXPECT_EQ(trie.Macro(site.node), want.nodeNames) << context;
      }
    }
  }
  // Read once: the same text again, and the macro's variants where the catalog keeps them.
  const VariantCatalog::Variant again = catalog.Get(3, 2);
  EXPECT_EQ(again.text, catalog.Get(3, 2).text);
  EXPECT_EQ(catalog.VariantsOf(3)[2].text, again.text);
  EXPECT_EQ(catalog.VariantsOf(0)[0].text, nullptr);  // not drawn yet
}

}  // namespace
}  // namespace tavrelo
