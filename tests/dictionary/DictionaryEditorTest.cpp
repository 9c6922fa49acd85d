/*
 * Drives the dictionary editor the way a window would: commands go in, and the list lines, the
 * synonyms of the current entry, the candidates and the status texts are read back. The editor
 * works on a dictionary and a current position that belong to the caller, so the tests also look
 * at both directly and can change the dictionary behind its back. Commands that change the
 * dictionary save base.dic, which some tests load into a second dictionary to compare. List lines
 * are numbered in display order, which can differ from positions in the dictionary.
 */
#include "dictionary/DictionaryEditor.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "commands/Dictionary.h"
#include "tests/support/HunspellFixture.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The member order matters: the editor is built from home, dict and current and goes on using dict
// and current, so it has to be declared after them, to be constructed last and destroyed first.
struct Page {
  Page() : editor(dict, home / "base.dic", current) {}
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < editor.WordLineCount(); ++i) lines.push_back(editor.WordLine(i));
    return lines;
  }
  test::TempHome home;
  SynonymDictionary dict;
  // -1 means that no entry is current.
  int32_t current = -1;
  DictionaryEditor editor;
};

TEST(DictionaryEditorTest, AddWordsAndGroups) {
  Page p;
  EXPECT_EQ(p.editor.CountStatus(), "Всего в словаре слов: 0");
  EXPECT_EQ(p.editor.SearchStatus(), "Показан весь словарь");
  p.editor.AddWord(W("кот"), kMorphologyNoun);
  EXPECT_EQ(p.Lines(), std::vector<std::string>{W("кот [0]")});
  EXPECT_EQ(p.current, 0);
  EXPECT_EQ(p.editor.Current()->Text(), W("кот"));
  EXPECT_TRUE(std::filesystem::exists(p.home / "base.dic"));

  EXPECT_FALSE(p.editor.AddGroup({}, 0));
  EXPECT_FALSE(p.editor.AddGroup({"", " \t"}, 0));
  // Blank lines make no entry, and the blanks around a text go.
  EXPECT_TRUE(p.editor.AddGroup({W("пёс"), "", W(" собака\t"), " "}, kMorphologyNoun));
  // The number in brackets counts an entry's links; the two words of the group link to each other,
  // so both show 1.
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{W("кот [0]"), W("пёс [1]"), W("собака [1]")}));
  EXPECT_EQ(p.current, 2);  // the last one added
  p.editor.SelectWordLine(1);
  EXPECT_EQ(p.editor.SynonymLines(), (std::vector<std::string>{W("собака")}));
  SynonymDictionary saved;
  saved.LoadFromFile(p.home / "base.dic");
  EXPECT_EQ(saved.Count(), 3);
}

// An entry's text: blanks around it dropped; an empty one, or one base.dic would cut, refused whole.
TEST(DictionaryEditorTest, TextsThatNoEntryCanHoldAreRefused) {
  EXPECT_EQ(EntryText(W("  кот\t")), W("кот"));
  // 255 bytes is the most an entry holds, as base.dic keeps the length of a text in one byte.
  EXPECT_EQ(EntryText(std::string(255, 'x')), std::string(255, 'x'));
  Page p;
  p.editor.AddWord(W("кот"), 0);
  const struct {
    std::string text;
    const char* why;
  } refused[] = {{"", "пуст"}, {" \t ", "пуст"}, {std::string(256, 'x'), "длиннее 255 символов (в нем 256)"}};
  for (const auto& r : refused) {
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    for (auto change : {+[](DictionaryEditor&e, const std::string&t) { e.AddWord(t, 0); },
                        +[](DictionaryEditor&e, const std::string&t) { e.EditCurrent(t, 0); }}) {
      try {
        change(p.editor, r.text);
        ADD_FAILURE() << r.text.size();
      } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(r.why), std::string::npos) << e.what();
      }
    }
  }
  // The good first word must not get in before the second one is refused.
  EXPECT_THROW(p.editor.AddGroup({W("пёс"), std::string(256, 'x')}, 0), Error);
  EXPECT_EQ(p.Lines(), std::vector<std::string>{W("кот [0]")}) << "nothing was added or changed";
}

TEST(DictionaryEditorTest, LinkAddAndRemoveSynonyms) {
  Page p;
  p.editor.AddWord(W("кот"), 0);
  p.editor.AddWord(W("пёс"), 0);
  p.editor.SelectWordLine(0);
  p.editor.FindCandidates(W("пёс"));
  ASSERT_EQ(p.editor.CandidateCount(), 1u);
  EXPECT_TRUE(p.editor.LinkCandidate(0));
  EXPECT_EQ(p.editor.SynonymLines(), std::vector<std::string>{W("пёс")});
  // LinkCandidate links both ways, so both counts rise from 0 to 1.
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{W("кот [1]"), W("пёс [1]")}));
  EXPECT_TRUE(p.editor.RemoveSynonym(0));
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{W("кот [0]"), W("пёс [1]")}));  // the link back stays
  // Candidate 0 is still there after the link and its removal. The count of "пёс" stays at 1,
  // because it never lost its own link.
  EXPECT_TRUE(p.editor.AddCandidate(0));
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{W("кот [1]"), W("пёс [1]")}));
  EXPECT_FALSE(p.editor.LinkCandidate(5));
  EXPECT_FALSE(p.editor.RemoveSynonym(3));
}

TEST(DictionaryEditorTest, AnEntryIsNoSynonymOfItselfAndCandidatesBelongToTheirEntry) {
  Page p;
  p.editor.AddWord(W("кот"), 0);
  p.editor.AddWord(W("котяра"), 0);
  p.editor.SelectWordLine(0);
  // The search for "котяра" finds both roots, but not the current entry.
  p.editor.FindCandidates(W("котяра"));
  ASSERT_EQ(p.editor.CandidateCount(), 1u);
  EXPECT_EQ(p.editor.CandidateLine(0), W("котяра"));
  // Another entry becomes current: the candidates found for "кот" go.
  p.editor.AddGroup({W("пёс"), W("собака")}, 0);
  EXPECT_EQ(p.editor.CandidateCount(), 0u);
  EXPECT_FALSE(p.editor.LinkCandidate(0));
  EXPECT_EQ(p.editor.SynonymLines(), std::vector<std::string>{W("пёс")});
  // Candidates are entries, not texts: after an edit makes both read "кот", the other one is linked.
  p.editor.SelectWordLine(0);
  p.editor.FindCandidates(W("котяра"));
  // Changed straight in the dictionary, so the editor is not told and the candidates stay.
  // Comparing by text would now take the candidate for the current entry itself.
  p.dict.WordAt(1).SetText(W("кот"));
  EXPECT_TRUE(p.editor.LinkCandidate(0));
  EXPECT_EQ(p.editor.SynonymLines(), std::vector<std::string>{W("кот")});
  EXPECT_EQ(p.dict.WordAt(0).Links, std::vector<int32_t>{1});
}

TEST(DictionaryEditorTest, DanglingLinksAndStaleSelections) {
  Page p;
  p.editor.AddGroup({W("кот"), W("кошка")}, 0);
  p.editor.SelectWordLine(1);
  // This removes "кошка" but not the link to it, so "кот" goes on counting 1 in the next list.
  EXPECT_TRUE(p.editor.DeleteCurrent());
  // The position stays but names no entry now: the commands change nothing and say why.
  EXPECT_EQ(p.editor.Current(), nullptr);
  EXPECT_FALSE(p.editor.EditCurrent("x", 0));
  EXPECT_FALSE(p.editor.lastProblem().empty());
  EXPECT_EQ(p.Lines(), std::vector<std::string>{W("кот [1]")});
  p.editor.SelectWordLine(0);
  EXPECT_TRUE(p.editor.SynonymLines().empty());
  // Selecting "кот" and listing its synonyms dropped the link that led nowhere, and the count fell
  // from 1 to 0.
  EXPECT_EQ(p.Lines(), std::vector<std::string>{W("кот [0]")});
  SynonymDictionary onDisk;
  onDisk.LoadFromFile(p.home / "base.dic");
  EXPECT_EQ(onDisk.WordAt(0).LinkCount(), 1);  // saved with the next change only

  // A search result whose entry was deleted since the search.
  p.editor.AddWord(W("котик"), 0);
  p.editor.FindWords(W("кот котик"));
  EXPECT_EQ(p.editor.SearchStatus(), "Результатов поиска: 2");
  // A search leaves no entry current, and its result lines carry no link counts.
  EXPECT_EQ(p.current, -1);
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{W("кот"), W("котик")}));
  p.editor.SelectWordLine(0);
  p.editor.DeleteCurrent();
  EXPECT_FALSE(p.editor.SelectWordLine(1));  // "котик" moved to position 0: the result no longer names it
  EXPECT_EQ(p.current, -1);

  p.editor.SetShowAll(true);
  EXPECT_EQ(p.Lines(), std::vector<std::string>{W("котик [0]")});
  p.editor.SetShowAll(false);
  // Returning from the whole list does not bring the old results back, so stale positions cannot
  // be picked again.
  EXPECT_EQ(p.editor.SearchStatus(), "Результатов поиска: 0");
  EXPECT_TRUE(p.Lines().empty());
}

TEST(DictionaryEditorTest, FailedSaveKeepsTheChangeAndTheOldFile) {
  test::TempHome home;
  SynonymDictionary dict;
  int32_t current = -1;
  // Page always has a folder to save in, so this editor is built by hand with a path whose folder
  // does not exist. The word is added before the save throws, and it stays in memory.
  DictionaryEditor editor(dict, home / "missing" / "base.dic", current);
  EXPECT_THROW(editor.AddWord("x", 0), IoError);
  EXPECT_EQ(dict.Count(), 1);
}

TEST(DictionaryEditorTest, ImportExportAndTheThesaurusOffer) {
  Page p;
  p.editor.SetThesaurusPath(p.home / "th.dat");
  EXPECT_EQ(p.editor.OfferedThesaurus(), "");  // not installed
  const auto thesaurus = p.home.Write("th.dat", "UTF-8\nкот|1\n(синоним)|кошка|котяра\n");
  // The offer needs both an installed file and an empty dictionary; the import below ends it by
  // adding entries.
  EXPECT_EQ(p.editor.OfferedThesaurus(), thesaurus);

  std::vector<size_t> progress;
  SynonymReadOptions options;
  options.progress = [&](size_t done, size_t) { progress.push_back(done); };
  const ImportSummary summary = p.editor.Import(ReadSynonymSource(thesaurus, options, FileSystem()));
  EXPECT_EQ(summary.entriesAdded, 3u);
  EXPECT_FALSE(progress.empty());
  // The import links one way: "кот" gets two links and its synonyms none. "котяра" is listed
  // before "кошка" because т precedes ш.
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{W("кот [2]"), W("котяра [0]"), W("кошка [0]")}));
  EXPECT_EQ(p.editor.OfferedThesaurus(), "");  // no longer empty
  SynonymDictionary saved;
  saved.LoadFromFile(p.home / "base.dic");
  EXPECT_EQ(saved.ToBytes(), p.dict.ToBytes());

  const std::string before = p.dict.ToBytes();
  p.home.Write("bad.txt", std::string(2000, '|'));
  // The unreadable source throws before anything reaches the dictionary, which the byte comparison
  // shows.
  EXPECT_THROW(p.editor.Import(ReadSynonymSource(p.home / "bad.txt", {}, FileSystem())), ConversionError);
  EXPECT_EQ(p.dict.ToBytes(), before);

  EXPECT_EQ(ExportDictionary(p.dict, p.home / "out.txt", TextEncoding::kUtf8, FileSystem()).lines, 1u);
  // One line for three entries: the two without links start no line of their own. The synonyms
  // keep the order of the links, not the alphabetical order of the list.
  EXPECT_EQ(p.home.Read("out.txt"), "кот|кошка|котяра\r\n");
}

// The whole dictionary and the search results in Russian alphabetical order, whatever order base.dic has.
TEST(DictionaryEditorTest, TheListIsInAlphabeticalOrderAndTheSearchFindsWholeWords) {
  Page p;
  for (const char* text : {"ёж", "яблоко", "ель", "абрикос", "Жук", "apple", "а", "чай", "зеленый чай"})
    p.editor.AddWord(W(text), 0);
  // Plain Windows-1251 byte order would fail here: it puts ё and the capital Ж before а. The
  // expected order ignores case and treats ё as a letter of its own after е, so "ель" comes before
  // "ёж"; if the two letters were equal, ж before л would reverse them.
  EXPECT_EQ(p.Lines(),
            (std::vector<std::string>{"apple [0]", W("а [0]"), W("абрикос [0]"), W("ель [0]"), W("ёж [0]"),
                                      W("Жук [0]"), W("зеленый чай [0]"), W("чай [0]"), W("яблоко [0]")}));
  ASSERT_TRUE(p.editor.SelectWordLine(4));
  EXPECT_EQ(p.editor.Current()->Text(), W("ёж"));
  p.editor.FindWords(W("чай"));
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{W("зеленый чай"), W("чай")}));
  p.editor.FindWords(W("чаем"));  // no entry holds the word; "а" is in it, but not as a word
  EXPECT_TRUE(p.Lines().empty());
}

TEST(DictionaryEditorTest, WordFormsFindAnEntryFromAnyFormOfItsWord) {
  Page p;
  for (const char* text : {"вода", "водопад", "сталь", "стать", "влага"}) p.editor.AddWord(W(text), 0);
  RussianWordForms forms(test::WriteHunspellFixture(p.home));
  struct Case {
    const char* query;
    std::vector<std::string> withForms;
    std::vector<std::string> withoutForms;
  } cases[] = {
      {"воды", {W("вода")}, {}},
      {"Влагу", {W("влага")}, {}},
      {"стали", {W("сталь"), W("стать")}, {}},
      {"водопады", {W("водопад")}, {W("водопад")}},  // an ending away
      {"воду и сталь", {W("вода"), W("сталь")}, {W("сталь")}},
  };
  for (const Case& c : cases) {
    // Every query runs twice, with the word forms and with a null pointer that switches them off.
    // The cast gives both list elements the same type.
    for (RussianWordForms* used : {&forms, static_cast<RussianWordForms*>(nullptr)}) {
      p.editor.SetWordForms(used);
      p.editor.FindWords(W(c.query));
      EXPECT_EQ(p.Lines(), used ? c.withForms : c.withoutForms) << c.query;
    }
  }
  // The synonym search finds the same, but the current entry.
  p.editor.SetWordForms(&forms);
  p.editor.SetShowAll(true);
  p.editor.SelectWordLine(1);  // "вода", after "влага"
  p.editor.FindCandidates(W("воду и влагой"));
  ASSERT_EQ(p.editor.CandidateCount(), 1u);
  EXPECT_EQ(p.editor.CandidateLine(0), W("влага"));
}

}  // namespace
}  // namespace tavrelo
