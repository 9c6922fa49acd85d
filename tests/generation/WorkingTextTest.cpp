#include "generation/WorkingText.h"

#include <gtest/gtest.h>

#include <random>

#include "base/Cp1251.h"
#include "generation/PaddedCopy.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// One level, its visits given their variants: the working text replaces what the level step done
// literally replaces, the first occurrence of prefix + name without regard to case, wherever it lies
// (in the input, in a variant brought in, across their edges), and writes out that text, its prefix
// characters and its pieces.
TEST(WorkingTextTest, ALevelReplacesWhatTheLiteralStepReplaces) {
  test::TempHome home;
  MacroSet macros;
  // Variants with prefix characters at either end, names running into what follows (a variant ending in
  // "$a" before "b"), names that begin others, empty variants, capitals.
  macros.SetLines(
      {"a|||0|||x&$b&ab&&$a$a&y$", "ab|||0|||$&-$b-&$ab", "b|||0|||1&$a&b$c", "c|||0|||$ab$b&Q&$"});
  const VariantsTable table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
  const MacroNameTrie trie(macros, table);
  VariantCatalog catalog(table, trie, '$');
  std::mt19937 gen(43);
  const std::string alphabet = "$$$$aabbcA1 -";
  for (int round = 0; round < 3000; ++round) {
    std::string text(gen() % 24, ' ');
    for (char& c : text) c = alphabet[gen() % alphabet.size()];
    const std::string kept = text + std::string(kCopySlack, '\0');
    const std::string_view input = std::string_view(kept).substr(0, text.size());
    TextSites sites(trie, '$');
    sites.Read(input, 1000);
    WorkingText working(trie, catalog, static_cast<size_t>(macros.Count()));
    working.Start(input, sites);
    std::string literal = text;
    for (const TextSites::Visit& visit : sites.Visits()) {
      const MacroVariants& entry = table.entries[visit.macro];
      const size_t position = gen() % entry.variants.size();
      VariantCatalog::Variant variant = catalog.Get(visit.macro, position);
      if (visit.capital) variant.text += variant.size;
      const std::string pattern = "$" + std::string(StoredName(macros.Line(visit.macro)));
      const size_t at = LowerCase(literal).find(pattern);
      ASSERT_EQ(working.ReplaceFirst(visit, variant), at != std::string::npos) << "«" << text << "»";
      if (at != std::string::npos) {
        literal.replace(at, pattern.size(),
                        visit.capital ? entry.capitalised[position] : entry.variants[position]);
      }
      ASSERT_EQ(working.Size(), literal.size()) << "«" << text << "»";
    }
    PieceMap inputMap, map;
    inputMap.Append(input.data(), input.size());
    std::string written;
    std::vector<uint32_t> offsets;
    working.WriteOut(written, offsets, &inputMap, &map);
    ASSERT_EQ(written.size(), literal.size() + kCopySlack);
    ASSERT_EQ(written.substr(0, literal.size()), literal) << "«" << text << "»";
    std::vector<uint32_t> expected;
    for (size_t p = literal.find('$'); p != std::string::npos; p = literal.find('$', p + 1)) {
      expected.push_back(static_cast<uint32_t>(p));
    }
    ASSERT_EQ(offsets, expected) << "«" << text << "» → «" << literal << "»";
    std::vector<std::string_view> pieces;
    map.Pieces(pieces);
    std::string joined;
    for (std::string_view piece : pieces) {
      ASSERT_FALSE(piece.empty());
      joined += piece;
    }
    ASSERT_EQ(joined, literal);
  }
}

}  // namespace
}  // namespace tavrelo
