/*
 * Checks the synonym dictionary in memory (IDs, links, roots, search) and the exact bytes of its
 * file. The file is a header of three 4-byte numbers, namely version, next ID and count, followed
 * by records of 268 bytes plus 4 for each link. Some tests save and load again; others assemble
 * files by hand from PutInt and Record, so that the reader is checked against the format and not
 * just against its own writer. An entry has both a position, which shifts when entries are
 * deleted, and an ID, which links refer to.
 */
#include "dictionary/Dictionary.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The ID and the links are left as they are by default; AddWord gives the ID when its second
// argument is true.
DictionaryEntry Entry(std::string_view utf8, int32_t morphology = kMorphologyNone) {
  DictionaryEntry word;
  word.SetText(W(utf8));
  word.Morphology = morphology;
  return word;
}

// Lowest byte first: 12 becomes 0C 00 00 00. The cast to unsigned makes -1 four FF bytes.
std::string PutInt(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

// A record as another program following the format would write it.
std::string Record(int32_t id, std::string_view text, int32_t morphology, std::vector<int32_t> links) {
  // One length byte, then room for 255 bytes of text padded with zeros. A longer text would
  // stretch the area and shift the fields after it.
  std::string area(256, '\0');
  area[0] = static_cast<char>(text.size());
  area.replace(1, text.size(), text);
  std::string r = PutInt(id) + area + PutInt(morphology) + PutInt(static_cast<int32_t>(links.size()));
  for (int32_t l : links) r += PutInt(l);
  return r;
}

TEST(DictionaryTest, IdsLinksAndRoots) {
  SynonymDictionary dict;
  EXPECT_EQ(dict.AddWord(Entry("кот"), true), 0);
  EXPECT_EQ(dict.WordAt(0).ID, 0);
  dict.WordAt(0).AddLink(0);
  dict.DeleteWord(0);
  DictionaryEntry second = Entry("пёс");
  second.AddLink(5);
  // The result is the position, 0 again after the deletion, while the ID moves on to 1. With true
  // the entry also loses the links it came with, here the 5.
  EXPECT_EQ(dict.AddWord(second, true), 0);
  EXPECT_EQ(dict.WordAt(0).ID, 1);  // IDs are never given twice
  EXPECT_TRUE(dict.WordAt(0).Links.empty());
  EXPECT_EQ(dict.WordByID(0), nullptr);
  EXPECT_EQ(dict.NextID, 2);

  DictionaryEntry word;
  for (int id : {7, 8, 9}) word.AddLink(id);
  word.RemoveLink(0);
  // RemoveLink takes an index, not an ID, and fills the gap with the last link: 7, 8, 9 without
  // index 0 becomes 9, 8.
  EXPECT_EQ(word.Links, (std::vector<int32_t>{9, 8}));
  word.RemoveLink(1);
  EXPECT_EQ(word.Links, (std::vector<int32_t>{9}));

  // The apostrophe ends the root; a text that begins with one has an empty root.
  EXPECT_EQ(Entry("лопат'а").Root(), W("лопат"));
  EXPECT_EQ(Entry("'abc").Root(), "");
  DictionaryEntry longWord;
  longWord.SetText(std::string(300, 'x'));
  EXPECT_EQ(longWord.Text().size(), 255u);
  EXPECT_EQ(MacroNameOf(W("черный кот")), W("черный_кот"));
  EXPECT_EQ(MacroNameOf(W("т, е")), W("т__е"));
}

// An entry is found when the query contains its root, whatever the case. "лопатой" contains
// "лопат" but not "лопата", so it finds position 0 alone, while "лопатами" contains both. Empty
// roots must match nothing, though every string contains the empty one; that is why "кот" does not
// find "'кот".
TEST(DictionaryTest, SearchByRootContainedInTheQuery) {
  SynonymDictionary dict;
  dict.AddWord(Entry("лопат'а"), true);
  dict.AddWord(Entry("лопата"), true);
  dict.AddWord(Entry(""), true);
  dict.AddWord(Entry("'кот"), true);
  struct Case {
    const char* query;
    std::vector<int32_t> positions;
  } cases[] = {{"лопатами", {0, 1}}, {"лопатой", {0}}, {"ЛОПАТОЙ", {0}}, {"лопа", {}}, {"", {}}, {"кот", {}}};
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    std::vector<int32_t> positions;
    dict.FindAll(W(c.query), texts, positions);
    EXPECT_EQ(positions, c.positions) << c.query;
    EXPECT_EQ(texts.size(), c.positions.size());
  }
  // The search starts at position 1, past the sole match at 0.
  EXPECT_EQ(dict.FindFrom(1, W("лопатой")), -1);
}

TEST(DictionaryTest, LinkTextsSkipDanglingLinks) {
  SynonymDictionary dict;
  DictionaryEntry a = Entry("a"), b = Entry("b");
  a.ID = 7;
  b.ID = 8;
  // False keeps the IDs set by hand, which the links below refer to.
  dict.AddWord(a, false);
  dict.AddWord(b, false);
  EXPECT_EQ(dict.LinkTexts({{7, 99, 8}}, '&'), "a&b");
  EXPECT_EQ(dict.LinkTexts({{99}}, '&'), "");
  EXPECT_EQ(dict.LinkTexts({}, '&'), "");
}

TEST(DictionaryTest, FileRoundTripKeepsEverythingAndTheTextArea) {
  test::TempHome home;
  SynonymDictionary dict;
  dict.AddWord(Entry("кот", kMorphologyNoun), true);
  dict.AddWord(Entry("кошка", kMorphologyNoun), true);
  dict.AddWord(Entry("бежать", kMorphologyVerb), true);
  dict.WordAt(0).AddLink(1);
  dict.WordAt(0).AddLink(42);
  dict.WordAt(1).AddLink(0);
  dict.WordAt(2).SetText(W("идти"));  // shorter: the rest of "бежать" stays in the area
  dict.SaveToFile(home / "base.dic");

  const std::string bytes = home.Read("base.dic");
  EXPECT_EQ(bytes.size(), 12u + 3 * 268 + 3 * 4);
  EXPECT_EQ(bytes.substr(0, 12), PutInt(1) + PutInt(3) + PutInt(3));
  // Start of the third record: the header, a record with two links (268 + 8) and one with a single
  // link (268 + 4), 560 in all. The 4 added below skips its ID.
  const size_t third = 12 + 268 + 8 + 268 + 4;
  EXPECT_EQ(bytes.substr(third + 4, 7), std::string(1, 4) + W("идтить"));  // length 4, then the old remains

  SynonymDictionary loaded;
  loaded.LoadFromFile(home / "base.dic");
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(loaded.NextID, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded.WordAt(i).ID, dict.WordAt(i).ID);
    // The whole area is compared, not just the text, since the leftover bytes must survive for the
    // second save to give the same file.
    EXPECT_EQ(loaded.WordAt(i).TextArea(), dict.WordAt(i).TextArea());
    EXPECT_EQ(loaded.WordAt(i).Morphology, dict.WordAt(i).Morphology);
    EXPECT_EQ(loaded.WordAt(i).Links, dict.WordAt(i).Links);
  }
  loaded.SaveToFile(home / "again.dic");
  EXPECT_EQ(home.Read("again.dic"), bytes);
}

TEST(DictionaryTest, LargeFilesAreReadInBlocks) {
  // Over 1 MB, so that records straddle the blocks the file is read in; a cut file still keeps the
  // complete records before the cut.
  test::TempHome home;
  SynonymDictionary dict;
  for (int i = 0; i < 5000; ++i) {
    const int32_t position = dict.AddWord(Entry(("w" + std::to_string(i)).c_str(), i % 4), true);
    for (int link = 0; link < i % 3; ++link) dict.WordAt(position).AddLink(i - link);
  }
  dict.SaveToFile(home / "big.dic");
  const std::string bytes = home.Read("big.dic");
  ASSERT_GT(bytes.size(), 1u << 20);
  SynonymDictionary loaded;
  loaded.LoadFromFile(home / "big.dic");
  EXPECT_EQ(loaded.ToBytes(), bytes);

  // The last entry, number 4999, has one link (4999 % 3), so the cut falls inside that link and
  // costs just this record.
  home.Write("cut.dic", bytes.substr(0, bytes.size() - 3));
  SynonymDictionary cut;
  EXPECT_THROW(cut.LoadFromFile(home / "cut.dic"), IoError);
  EXPECT_EQ(cut.Count(), 4999);
}

TEST(DictionaryTest, ReadsFilesOfOtherWritersAndOddCounts) {
  test::TempHome home;
  // Version 7 is read without complaint, but the loaded dictionary reports 1; the next ID of 12 is
  // taken over.
  home.Write("empty.dic", PutInt(7) + PutInt(12) + PutInt(0));
  home.Write("negative.dic", PutInt(1) + PutInt(5) + PutInt(-3) + "trailing");
  // The first 264 bytes of a record end just before its link count, which is replaced by -1 and
  // must read as no links.
  home.Write("links.dic", PutInt(1) + PutInt(9) + PutInt(2) + Record(4, "a", 2, {}) +
                              Record(6, "b", 0, {}).substr(0, 264) + PutInt(-1));
  SynonymDictionary empty;
  empty.LoadFromFile(home / "empty.dic");
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.NextID, 12);
  EXPECT_EQ(empty.Version, 1);
  SynonymDictionary negative;
  negative.LoadFromFile(home / "negative.dic");
  EXPECT_EQ(negative.Count(), 0);
  SynonymDictionary links;
  links.LoadFromFile(home / "links.dic");
  ASSERT_EQ(links.Count(), 2);
  EXPECT_EQ(links.WordAt(1).LinkCount(), 0);
  EXPECT_EQ(links.WordAt(0).Morphology, 2);
  SynonymDictionary missing;
  // A file that does not exist loads as an empty dictionary, whereas an existing file of zero
  // bytes is an error in the next test.
  missing.LoadFromFile(home / "none.dic");
  EXPECT_EQ(missing.Count(), 0);
}

TEST(DictionaryTest, DamagedFilesKeepCompleteEntriesAndNameTheFile) {
  test::TempHome home;
  const std::string full = PutInt(1) + PutInt(3) + PutInt(3) + Record(0, "a", 0, {1}) +
                           Record(1, "b", 0, {0, 2}) + Record(2, "c", 0, {});
  // Cut at every offset: the complete records before the cut stay, and an error names the file.
  const size_t recordEnds[] = {12 + 272, 12 + 272 + 276, full.size()};
  for (size_t cut = 0; cut < full.size(); ++cut) {
    home.Write("cut.dic", full.substr(0, cut));
    SynonymDictionary dict;
    try {
      dict.LoadFromFile(home / "cut.dic");
      FAIL() << cut;
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find("cut.dic"), std::string::npos);
    }
    int complete = 0;
    for (size_t end : recordEnds) complete += cut >= end ? 1 : 0;
    EXPECT_EQ(dict.Count(), complete) << cut;
  }
  // Counts that the rest of the file cannot hold are refused before anything is allocated for them.
  home.Write("huge.dic", PutInt(1) + PutInt(0) + PutInt(INT32_MAX));
  home.Write("hugelinks.dic",
             PutInt(1) + PutInt(0) + PutInt(1) + Record(0, "a", 0, {}).substr(0, 264) + PutInt(INT32_MAX));
  for (const char* name : {"huge.dic", "hugelinks.dic"}) {
    SynonymDictionary dict;
    EXPECT_THROW(dict.LoadFromFile(home / name), IoError) << name;
    // An entry whose link count is refused is not kept, even though its text was complete.
    EXPECT_EQ(dict.Count(), 0);
  }
}

TEST(DictionaryTest, FailedSaveKeepsTheOldFile) {
  test::TempHome home;
  SynonymDictionary dict;
  dict.AddWord(Entry("a"), true);
  dict.SaveToFile(home / "base.dic");
  const std::string before = home.Read("base.dic");
  dict.AddWord(Entry("b"), true);
  // Saving does not create the missing folder; it throws.
  EXPECT_THROW(dict.SaveToFile(home / "missing-folder" / "base.dic"), IoError);
  EXPECT_EQ(home.Read("base.dic"), before);
  EXPECT_EQ(dict.Count(), 2);  // the change stays in memory
}

}  // namespace
}  // namespace tavrelo
