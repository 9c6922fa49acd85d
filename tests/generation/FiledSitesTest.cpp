#include "generation/FiledSites.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// Through a level's visits, with sites brought in anywhere and sites replaced in between, every visit
// takes, of the live sites filed under its macro, the one first in the text: the least label.
TEST(FiledSitesTest, AVisitTakesTheFirstLiveSiteFiledUnderItsMacro) {
  test::TempHome home;
  MacroSet macros;
  macros.SetLines({"a|||0|||1", "ab|||0|||2", "b|||0|||3", "abc|||0|||4"});
  const VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  const MacroNameTrie trie(macros, table);
  std::mt19937 gen(41);
  const std::string alphabet = "$$$aabbc .";
  // How often sites are brought in and replaced between visits, so that one case has the input's sites
  // all but alone and another many brought in out of order.
  for (int bring : {0, 1, 4}) {
    for (int round = 0; round < 300; ++round) {
      std::string text(gen() % 60, ' ');
      for (char& c : text) c = alphabet[gen() % alphabet.size()];
      TextSites input(trie, '$');
      input.Read(text, 1000);
      SiteOrder order;
      order.Reset(input.Count());
      std::vector<uint8_t> replaced(input.Count(), 0);
      FiledSites filed(static_cast<size_t>(macros.Count()), replaced, order);
      filed.StartLevel(input);
      std::map<int32_t, std::set<int32_t>> under;
      for (int32_t macro : input.Filed()) {
        for (int32_t site : input.ExactSites(macro)) under[macro].insert(site);
        for (int32_t site : input.LongerSites(macro)) under[macro].insert(site);
      }
      auto replace = [&](int32_t site) { replaced[site] = 1; };
      for (const TextSites::Visit& visit : input.Visits()) {
        for (int step = gen() % (bring + 1); step > 0; --step) {
          const auto site = static_cast<int32_t>(order.Size());
          order.InsertAfter(static_cast<int32_t>(gen() % order.Size()), site, 1);
          replaced.push_back(0);
          for (int32_t macro = 0; macro < macros.Count(); ++macro) {
            if (gen() % 3 != 0) continue;
            filed.File(macro, site);
            under[macro].insert(site);
          }
          const auto other = static_cast<int32_t>(gen() % replaced.size());
          if (gen() % 2 == 0 && !replaced[other]) replace(other);
        }
        int32_t expected = FiledSites::kNone;
        for (int32_t site : under[visit.macro]) {
          if (!replaced[site] &&
              (expected == FiledSites::kNone || order.Label(site) < order.Label(expected))) {
            expected = site;
          }
        }
        const int32_t taken = filed.TakeFirst(visit.macro, visit.site, visit.exactIndex);
        ASSERT_EQ(taken, expected) << "«" << text << "» visit of site " << visit.site << " bring " << bring;
        if (taken != FiledSites::kNone) replace(taken);
      }
    }
  }
}

}  // namespace
}  // namespace tavrelo
