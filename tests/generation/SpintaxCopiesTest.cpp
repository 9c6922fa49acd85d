// The promise of the spintax import, checked on random small spintax: the copies of the imported template,
// over every choice of one variant per macro, are exactly the texts of the spintax, one alternative chosen
// per group; and the export of that template stands for the same texts again.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "base/TextFile.h"
#include "generation/CopyBuilder.h"
#include "macros/SpintaxExport.h"
#include "macros/SpintaxImport.h"
#include "macros/SpintaxTree.h"
#include "macros/Variants.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using Texts = std::set<std::string>;

constexpr size_t kMostTexts = 3000;

// Every text a tree stands for; empty when there would be more than kMostTexts.
Texts TextsOf(const SpintaxSequence& sequence) {
  Texts texts{""};
  for (const SpintaxNode& node : sequence) {
    Texts pieces;
    if (node.group) {
      for (const SpintaxSequence& alternative : node.alternatives) pieces.merge(TextsOf(alternative));
    } else {
      pieces.insert(node.text);
    }
    Texts longer;
    for (const std::string& text : texts) {
      for (const std::string& piece : pieces) longer.insert(text + piece);
    }
    if (longer.size() > kMostTexts || pieces.empty()) return {};
    texts = std::move(longer);
  }
  return texts;
}

// Random trees over few characters: the prefixes and separators of the settings, word characters, a
// capital, delimiters, the escaped characters, and line breaks outside the groups.
class RandomSpintax {
 public:
  explicit RandomSpintax(uint32_t seed) : random_(seed) {}

  SpintaxSequence Make() {
    groupsLeft_ = 5;
    return Sequence(0);
  }

  // The tree written as spintax: "{", "|", "}" and "\" escaped, except for some bars outside the groups.
  std::string Write(const SpintaxSequence& sequence, bool top = true) {
    std::string spintax;
    for (const SpintaxNode& node : sequence) {
      if (!node.group) {
        for (char c : node.text) {
          const bool plainBar = c == '|' && top && Below(2) == 0;
          if (std::string_view("{|}\\").find(c) != std::string_view::npos && !plainBar) spintax += '\\';
          spintax += c;
        }
        continue;
      }
      spintax += '{';
      for (size_t i = 0; i < node.alternatives.size(); ++i) {
        if (i > 0) spintax += '|';
        spintax += Write(node.alternatives[i], false);
      }
      spintax += '}';
    }
    return spintax;
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  SpintaxSequence Sequence(int depth) {
    SpintaxSequence sequence;
    for (int items = Below(4) + (depth == 0 ? 1 : 0); items > 0; --items) {
      SpintaxNode node;
      if (depth < 3 && groupsLeft_ > 0 && Below(2) == 0) {
        --groupsLeft_;
        node.group = true;
        for (int alternatives = Below(3) + 1; alternatives > 0; --alternatives) {
          node.alternatives.push_back(Sequence(depth + 1));
        }
      } else {
        static constexpr std::string_view kCharacters = "abbA1 -.$$%**&+\\{|}";
        for (int size = Below(4) + 1; size > 0; --size) node.text += kCharacters[Below(kCharacters.size())];
        if (depth == 0 && Below(6) == 0) node.text += Below(2) == 0 ? "\r\n" : "\n";
      }
      sequence.push_back(std::move(node));
    }
    return sequence;
  }

  std::mt19937 random_;
  int groupsLeft_ = 0;
};

// Every copy that choosing one variant per macro made by the import gives, built by the copy rule. The
// variants come from the real table, files included; each choice narrows every macro to one variant.
Texts CopiesOf(const ImportedSpintax& imported, const MacroSet& macros, const VariantsTable& table, int first,
               char prefix) {
  std::vector<size_t> counts;
  for (int i = first; i < macros.Count(); ++i) counts.push_back(table.entries[i].variants.size());
  size_t choices = 1;
  for (size_t count : counts) choices *= count;
  Texts copies;
  if (choices > 4 * kMostTexts) return copies;
  Random random(1);
  std::vector<size_t> choice(counts.size(), 0);
  for (;;) {
    VariantsTable narrowed = table;
    for (size_t j = 0; j < counts.size(); ++j) {
      MacroVariants& entry = narrowed.entries[first + j];
      entry.variants = {entry.variants[choice[j]]};
      entry.capitalised = {entry.capitalised[choice[j]]};
    }
    copies.insert(CopyBuilder(macros, narrowed, prefix, imported.nesting, random).Build(imported.templ, 0));
    size_t j = 0;
    while (j < counts.size() && ++choice[j] == counts[j]) choice[j++] = 0;
    if (j == counts.size()) return copies;
  }
}

TEST(SpintaxCopiesTest, CopiesOfAnImportAreExactlyTheTextsOfTheSpintax) {
  struct Characters {
    char prefix, separator;
  } settingsList[] = {{'$', '&'}, {'*', '*'}, {'%', '+'}};
  RandomSpintax make(2024);
  for (int round = 0; round < 400; ++round) {
    const SpintaxSequence tree = make.Make();
    const Texts texts = TextsOf(tree);
    if (texts.empty()) continue;
    const std::string spintax = make.Write(tree);
    const Characters characters = settingsList[make.Below(3)];

    // A folder where a file "b" and a variants file "\spintax\b2.txt" exist, and a set whose macros have
    // no variants, so that references to them stay in the copies as they are written.
    test::TempHome home;
    home.Write("b", "X\r\n");
    home.Write("spintax/b2.txt", "X\r\n");
    home.Write("none.txt", "");
    MacroSet macros;
    macros.SetLines({"b|||0|||\\none.txt", "spin|||0|||\\none.txt"});
    const int first = macros.Count();

    SpintaxImportSettings settings;
    settings.prefix = characters.prefix;
    settings.separator = characters.separator;
    settings.order = make.Below(2) == 0 ? kOrderSequential : kOrderRandom;
    settings.isFile = VariantsFileFinder(home.path());
    const ImportedSpintax imported = ImportSpintax(spintax, macros, settings, test::Ignored());
    // Written without WriteSpintaxFiles, whose safe replacement waits for the disk at every file.
    for (const SpintaxVariantsFile& file : imported.files) {
      home.Write(VariantsFilePath(file.variantsText, home.path()).lexically_relative(home.path()).string(),
                 JoinLines(file.lines));
    }
    for (const Macro& m : imported.macros) macros.AddMacro(m.Name, m.Variants, m.Order);
    const VariantsTable table =
        BuildVariantsTable(macros, characters.separator, home.path(), test::Ignored());

    std::string context = "spintax «" + spintax + "», template «" + imported.templ + "», macros:\n";
    for (const std::string& line : macros.Lines()) context += "  " + line + "\n";
    const Texts copies = CopiesOf(imported, macros, table, first, characters.prefix);
    if (!copies.empty()) {
      EXPECT_EQ(copies, texts) << context;
    }
    EXPECT_EQ(home.Read("spintax/b2.txt"), "X\r\n") << context;

    const ExportedSpintax exported =
        ExportSpintax(imported.templ, macros, table, characters.prefix, imported.nesting, test::Ignored());
    EXPECT_EQ(TextsOf(ParseSpintax(exported.text)), texts) << context << "export «" << exported.text << "»";

    // Imported again into the set that holds the first import: the macros it takes over from the set give
    // the same texts.
    const ImportedSpintax again = ImportSpintax(spintax, macros, settings, test::Ignored());
    for (const SpintaxVariantsFile& file : again.files) {
      home.Write(VariantsFilePath(file.variantsText, home.path()).lexically_relative(home.path()).string(),
                 JoinLines(file.lines));
    }
    for (const Macro& m : again.macros) macros.AddMacro(m.Name, m.Variants, m.Order);
    EXPECT_LE(again.macros.size(), imported.macros.size()) << context;
    const VariantsTable tableAgain =
        BuildVariantsTable(macros, characters.separator, home.path(), test::Ignored());
    const Texts copiesAgain = CopiesOf(again, macros, tableAgain, first, characters.prefix);
    if (!copiesAgain.empty()) {
      EXPECT_EQ(copiesAgain, texts) << context << "imported again: template «" << again.templ << "»";
    }
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace tavrelo
