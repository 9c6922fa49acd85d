/*
 * Checks how TextSites finds the macro references of a text, by comparing it with a slow, literal
 * reading of the same text. The first test makes random texts, works out with FindNameEnd and
 * FindMacro what should stand at each prefix character, and compares the results. One TextSites
 * reads text after text, so anything left over from an earlier one would show up as a difference.
 */
#include "generation/TextSites.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "base/Cp1251.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// Every site of a text read, as the level rule reads it: the run after the prefix character up to the next
// delimiter, the macro whose name the whole run is, the macros whose names it begins with, in text order
// under each of them, and whether the run reaches the next prefix character.
TEST(TextSitesTest, ReadsEverySiteAsTheRuleReadsIt) {
  test::TempHome home;
  home.Write("empty.txt", "");
  MacroSet macros;
  // Names begin one another (a, ab, abc), ab stands twice, and none takes its variants from an
  // empty file, so it is a name without variants.
  macros.SetLines({"a|||0|||1", "ab|||0|||2", "abc|||0|||3", "b|||0|||4", "ab|||0|||5",
                   "none|||0|||\\empty.txt", "ba|||0|||6"});
  const VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  const MacroNameTrie trie(macros, table);
  TextSites sites(trie, '$');
  auto hasVariants = [&](int macro) { return macro >= 0 && !table.entries[macro].variants.empty(); };
  std::mt19937 gen(23);
  const std::string alphabet = "$$$aAbBcn e-.";
  for (int round = 0; round < 2000; ++round) {
    std::string text(gen() % 30, ' ');
    for (char& c : text) c = alphabet[gen() % alphabet.size()];
    sites.Read(text, 1000);
    std::vector<uint32_t> offsets;
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
      offsets.push_back(static_cast<uint32_t>(at));
    }
    ASSERT_EQ(sites.Count(), offsets.size()) << text;
    ASSERT_EQ(std::vector<uint32_t>(sites.Offsets().begin(), sites.Offsets().end()), offsets) << text;
    std::vector<TextSites::Visit> visits;
    std::map<int32_t, std::vector<int32_t>> exact, longer;
    for (size_t i = 0; i < offsets.size(); ++i) {
      const auto site = static_cast<int32_t>(i);
      const size_t end = FindNameEnd(text, offsets[i]);
      const std::string run = text.substr(offsets[i] + 1, end - offsets[i] - 1);
      const int whole = run.empty() ? -1 : macros.FindMacro(run);
      // Only beginnings shorter than the run count here, the whole run belongs to exact: the site
      // of $abc goes to exact of abc and to longer of a and ab.
      for (size_t size = 1; size < run.size(); ++size) {
        const int macro = macros.FindMacro(run.substr(0, size));
        if (hasVariants(macro)) longer[macro].push_back(site);
      }
      const std::string context = "«" + text + "» site " + std::to_string(i);
      bool goesOn = false;
      // An empty run begins every name, so a lone prefix character goes on too: before a space its
      // closed run has size 0, before another prefix character it is open.
      for (const std::string& line : macros.Lines()) goesOn |= StoredName(line).starts_with(LowerCase(run));
      if (hasVariants(whole)) {
        exact[whole].push_back(site);
        visits.push_back({site, whole, 1 + static_cast<uint32_t>(run.size()),
                          static_cast<uint32_t>(exact[whole].size() - 1), StartsWithCapital(run)});
      }
      const bool open = goesOn && end < text.size() && text[end] == '$';
      // kOpenRun is expected in two cases: the run reaches the next prefix character, or no name
      // begins with it. OpenRuns holds only the first kind, which tells them apart. A run that
      // ends with the text counts as closed.
      ASSERT_EQ(sites.ClosedRun(site), goesOn && !open ? run.size() : TextSites::kOpenRun) << context;
      const auto opens = sites.OpenRuns();
      ASSERT_EQ(std::any_of(opens.begin(), opens.end(),
                            [&](const TextSites::OpenRun& r) { return r.site == site; }),
                open)
          << context;
    }
    ASSERT_EQ(sites.Visits().size(), visits.size()) << text;
    for (size_t v = 0; v < visits.size(); ++v) {
      const TextSites::Visit& got = sites.Visits()[v];
      ASSERT_EQ(got.site, visits[v].site) << text;
      ASSERT_EQ(got.macro, visits[v].macro) << text;
      ASSERT_EQ(got.referenceSize, visits[v].referenceSize) << text;
      ASSERT_EQ(got.exactIndex, visits[v].exactIndex) << text;
      ASSERT_EQ(got.capital, visits[v].capital) << text;
    }
    // Macros without a site are compared as well, since operator[] gives them an empty list; the
    // second ab is one of them.
    for (int32_t macro = 0; macro < macros.Count(); ++macro) {
      const auto gotExact = sites.ExactSites(macro);
      const auto gotLonger = sites.LongerSites(macro);
      ASSERT_EQ(std::vector<int32_t>(gotExact.begin(), gotExact.end()), exact[macro])
          << text << " macro " << macro;
      ASSERT_EQ(std::vector<int32_t>(gotLonger.begin(), gotLonger.end()), longer[macro])
          << text << " macro " << macro;
    }
  }
}

// A text with more sites than asked for is only counted.
TEST(TextSitesTest, ATextPastTheLimitIsOnlyCounted) {
  test::TempHome home;
  MacroSet macros;
  macros.SetLines({"a|||0|||1"});
  const VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  const MacroNameTrie trie(macros, table);
  TextSites sites(trie, '$');
  // Three sites against a limit of 2 are counted but give no visits; exactly 2 are within the
  // limit, and the same object then reads them in full.
  sites.Read("$a $a $a", 2);
  EXPECT_EQ(sites.Count(), 3u);
  EXPECT_TRUE(sites.Visits().empty());
  sites.Read("$a $a", 2);
  EXPECT_EQ(sites.Visits().size(), 2u);
}

}  // namespace
}  // namespace tavrelo
