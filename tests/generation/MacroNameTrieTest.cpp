#include "generation/MacroNameTrie.h"

#include <gtest/gtest.h>

#include <random>

#include "base/Cp1251.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

struct Fixture {
  Fixture() {
    home.Write("empty.txt", "");
    // A duplicate name (the first line wins), a name stored with a capital (never found), one with a
    // delimiter (never read), a macro without variants, and Cyrillic names.
    macros.SetLines({"ab|||0|||x", "abc|||0|||y", "ab|||0|||z", "Abd|||0|||q", "a-b|||0|||w", W("ёж|||0|||1"),
                     "none|||0|||\\empty.txt", "b|||1|||r", W("ёжик|||0|||2"), "nonempty|||0|||n"});
    table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  }
  test::TempHome home;
  MacroSet macros;
  VariantsTable table;
};

// Reading a run character by character gives, for every beginning of it, what looking the beginning up
// gives: the trie goes on exactly while a stored name goes on, and names the macro FindMacro finds, when
// that macro has variants.
TEST(MacroNameTrieTest, EveryBeginningOfARunNamesWhatFindMacroFinds) {
  Fixture f;
  const MacroNameTrie trie(f.macros, f.table);
  std::vector<std::string> usable;
  for (const std::string& line : f.macros.Lines()) {
    std::string_view name = StoredName(line);
    if (!name.empty() && std::none_of(name.begin(), name.end(), IsDelimiter)) usable.emplace_back(name);
  }
  std::mt19937 gen(17);
  const std::string alphabet = "aAbBcCdnoem" + W("ёЁжЖик") + "- .$";
  for (int round = 0; round < 3000; ++round) {
    std::string text(1 + gen() % 8, ' ');
    for (char& c : text) c = alphabet[gen() % alphabet.size()];
    int32_t node = MacroNameTrie::kRoot;
    std::vector<int32_t> names;
    for (size_t i = 0; i < text.size(); ++i) {
      const int32_t step = trie.Step(node, text[i]);
      if (IsDelimiter(text[i])) {
        ASSERT_EQ(step, MacroNameTrie::kNameEnd) << text;
        break;
      }
      const std::string begun = LowerCase(text.substr(0, i + 1));
      const bool goesOn = std::any_of(usable.begin(), usable.end(),
                                      [&](const std::string& name) { return name.starts_with(begun); });
      ASSERT_EQ(step != MacroNameTrie::kNoName, goesOn) << text << " at " << i;
      if (!goesOn) break;
      node = step;
      const int macro = f.macros.FindMacro(begun);
      const int32_t expected =
          macro >= 0 && !f.table.entries[macro].variants.empty() ? macro : MacroNameTrie::kNoName;
      ASSERT_EQ(trie.Macro(node), expected) << text << " at " << i;
      if (expected != MacroNameTrie::kNoName) names.push_back(expected);
    }
    // A walk meets the same names, in the same order.
    std::vector<int32_t> walked;
    trie.Walk(text, 0, MacroNameTrie::kRoot, [&](int32_t macro) { walked.push_back(macro); });
    ASSERT_EQ(walked, names) << text;
  }
}

// Where a walk stops: at a delimiter with the node it reached, where no stored name goes on, or at the
// text's end.
TEST(MacroNameTrieTest, AWalkStopsAtTheRunsEnd) {
  Fixture f;
  const MacroNameTrie trie(f.macros, f.table);
  struct Case {
    std::string text;
    size_t from;
    size_t end;
    bool named;  // the node at the end names a macro
    bool fellOff;
  } cases[] = {
      {"$ab cd", 1, 3, true, false}, {"abc", 0, 3, true, false},    {"abx", 0, 2, false, true},
      {"a.b", 0, 1, false, false},   {"", 0, 0, false, false},      {"$$", 1, 1, false, false},
      {"non", 0, 3, false, false},   {"none-", 0, 4, false, false}, {"AB!", 0, 2, true, false},
  };
  for (const Case& c : cases) {
    const MacroNameTrie::RunEnd end = trie.Walk(c.text, c.from, MacroNameTrie::kRoot, [](int32_t) {});
    EXPECT_EQ(end.end, c.end) << c.text;
    EXPECT_EQ(end.node == MacroNameTrie::kNoName, c.fellOff) << c.text;
    if (!c.fellOff) {
      EXPECT_EQ(trie.Macro(end.node) != MacroNameTrie::kNoName, c.named) << c.text;
    }
  }
  EXPECT_EQ(trie.NameSize(1), 3u);
  EXPECT_EQ(trie.MacroCount(), f.macros.Lines().size());
}

}  // namespace
}  // namespace tavrelo
