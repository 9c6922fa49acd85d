/*
 * Checks how synonym files become entries and links of a dictionary, and how a dictionary is
 * written back as a list. ReadSynonymGroups turns the bytes of a thesaurus or a plain list into
 * groups, and AddSynonymGroups puts those groups into the dictionary and returns counts. Reading
 * comes first and is where bad input throws, so the dictionary is not touched until its file has
 * parsed. Dump and Brief turn the dictionary and the counts into short strings, which lets a table
 * hold input and result side by side.
 */
#include "dictionary/SynonymImport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "commands/Dictionary.h"
#include "dictionary/SynonymExport.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The dictionary as lines "ID text: linked IDs", texts in UTF-8.
std::string Dump(const SynonymDictionary& dict) {
  // Links are printed in stored order, not sorted, so an expected dump also fixes the order in
  // which they were added. The ID is printed rather than the position p, because the two differ
  // once the IDs have a gap.
  std::string out;
  for (int32_t p = 0; p < dict.Count(); ++p) {
    const DictionaryEntry& word = dict.WordAt(p);
    out += std::to_string(word.ID) + " " + ToUtf8(word.Text()) + ":";
    for (int32_t id : word.Links) out += " " + std::to_string(id);
    out += "\n";
  }
  return out;
}

// A dictionary that already holds "кот" (ID 0, linked to 1) and "пёс" (ID 1), and NextID 5.
SynonymDictionary Existing() {
  SynonymDictionary dict;
  for (const char* text : {"кот", "пёс"}) {
    DictionaryEntry word;
    word.SetText(W(text));
    dict.AddWord(word, true);
  }
  // The link goes one way. An import that names "кот" as a synonym of "пёс" therefore still has
  // the link back to make, while the link from "кот" to "пёс" is found in place.
  dict.WordAt(0).AddLink(1);
  // Leaves a gap after ID 1: the next new entry gets 5 although its position is 2, so a link made
  // by position instead of by ID would show in the dump.
  dict.NextID = 5;
  return dict;
}

// What an import did, briefly: entries added, entries reused, links added, texts skipped as empty, without
// a Windows-1251 form and too long.
std::string Brief(const ImportSummary& s) {
  return std::to_string(s.entriesAdded) + " " + std::to_string(s.entriesReused) + " " +
         std::to_string(s.linksAdded) + " / " + std::to_string(s.skipped.empty) + " " +
         std::to_string(s.skipped.noCp1251) + " " + std::to_string(s.skipped.tooLong);
}

// In a thesaurus the headword links to its synonyms and nothing links back. In a plain list the
// texts of one line link to one another, so the line "кот, кошка,котяра" makes 3 × 2 = 6 links.
// Texts are trimmed before they are compared, but case counts: " кошка " is "кошка", while "Кот"
// becomes an entry apart from "кот".
TEST(SynonymImportTest, TheRuleAsATable) {
  const std::string bom = "\xEF\xBB\xBF";
  // One byte over the 255 that a text may have.
  const std::string tooLong(256, 'x');
  enum How { kPlain, kSimilar, kIntoExisting };  // options; kIntoExisting imports into Existing()
  // Headwords are counted among the skipped texts too. In the case for skipped texts " " and ""
  // are the two empty ones, "Ωмега" and the headword "Ω" the two without a Windows-1251 form; as
  // "Ω" gets no entry, its synonym "кот" gets no link from it.
  struct Case {
    const char* name;
    How how;
    // The raw bytes of the file: a bare literal is UTF-8, one passed through W is Windows-1251.
    std::string file;
    std::string dump;
    // A reused entry counts once however often the file names it: with Existing(), "кот" and "пёс"
    // both come twice in the thesaurus case and the count is 2. Entries that the same import added
    // do not count as reused.
    std::string brief;
  } cases[] = {
      {"only synonym lines are taken", kPlain,
       "UTF-8\nкот|4\n(синоним)|кошка|котяра\n(сходный термин)|зверь\n(антоним)|пёс\n(связанный "
       "термин)|мышь\n",
       "0 кот: 1 2\n1 кошка:\n2 котяра:\n", "3 0 2 / 0 0 0"},
      {"similar terms with the option; antonyms never", kSimilar,
       "UTF-8\nкот|3\n(сходный термин)|зверь\n(антоним)|пёс\n(другая)|мышь\n", "0 кот: 1\n1 зверь:\n",
       "2 0 1 / 0 0 0"},
      {"a headword without a taken synonym adds nothing", kPlain, "UTF-8\nкот|1\n(антоним)|пёс\nёж|0\n", "",
       "0 0 0 / 0 0 0"},
      {"existing entries are reused and keep their links", kIntoExisting,
       "UTF-8\nпёс|1\n(синоним)|кот|собака\nкот|1\n(синоним)|пёс\n", "0 кот: 1\n1 пёс: 0 5\n5 собака:\n",
       "1 2 2 / 0 0 0"},
      {"no self-links, no duplicate links", kPlain,
       "UTF-8\nкот|3\n(синоним)|кот|кошка| кошка \n(синоним)|кошка\n(синоним)|Кот\nкот|1\n(синоним)|кошка\n",
       "0 кот: 1 2\n1 кошка:\n2 Кот:\n", "3 0 2 / 0 0 0"},
      {"texts skipped: empty, no Windows-1251 form, too long", kPlain,
       "UTF-8\nкот|1\n(синоним)| |кошка|Ωмега||" + tooLong + "\nΩ|1\n(синоним)|кот\n", "0 кот: 1\n1 кошка:\n",
       "2 0 1 / 2 2 1"},
      {"a byte order mark before the name", kPlain, bom + "utf-8\r\nкот|1\r\n(синоним)|кошка\r\n",
       "0 кот: 1\n1 кошка:\n", "2 0 1 / 0 0 0"},
      {"windows-1251 named", kPlain, "windows-1251\n" + W("кот|1\n(синоним)|кошка\n"), "0 кот: 1\n1 кошка:\n",
       "2 0 1 / 0 0 0"},
      {"KOI8-R named", kPlain,  // "кот|1", "(синоним)|кошка" in KOI8-R
       "KOI8-R\n\xCB\xCF\xD4|1\n(\xD3\xC9\xCE\xCF\xCE\xC9\xCD)|\xCB\xCF\xDB\xCB\xC1\n",
       "0 кот: 1\n1 кошка:\n", "2 0 1 / 0 0 0"},
      {"empty file", kPlain, "", "", "0 0 0 / 0 0 0"},
      {"plain list split at commas", kPlain, W("кот, кошка,котяра\r\n\r\nпёс\r\n"),
       "0 кот: 1 2\n1 кошка: 0 2\n2 котяра: 0 1\n3 пёс:\n", "4 0 6 / 0 0 0"},
      {"plain list line with \"|\" is split at \"|\" only", kIntoExisting, "т, е|то есть|т, е\nкот,,пёс\n",
       "0 кот: 1\n1 пёс: 0\n5 т, е: 6\n6 то есть: 5\n", "2 2 3 / 1 0 0"},
      {"plain list in UTF-8 with a character Windows-1251 lacks", kPlain, "кот|Ωмега|кошка\n",
       "0 кот: 1\n1 кошка: 0\n", "2 0 2 / 0 1 0"},
      {"a first line that names no character set is a plain list", kPlain, "ascii-ish|x\n",
       "0 ascii-ish: 1\n1 x: 0\n", "2 0 2 / 0 0 0"},
  };
  for (const Case& c : cases) {
    SynonymDictionary dict = c.how == kIntoExisting ? Existing() : SynonymDictionary();
    SynonymReadOptions options;
    options.withSimilar = c.how == kSimilar;
    const ImportSummary summary = AddSynonymGroups(dict, ReadSynonymGroups(c.file, options, "f"));
    EXPECT_EQ(Dump(dict), c.dump) << c.name;
    EXPECT_EQ(Brief(summary), c.brief) << c.name;

    // The same file again adds nothing: every text has its entry and every link is there.
    const std::string before = dict.ToBytes();
    const ImportSummary again = AddSynonymGroups(dict, ReadSynonymGroups(c.file, options, "f"));
    EXPECT_EQ(dict.ToBytes(), before) << c.name;
    // Reused entries are left out of the sum, since words found from the first import are expected
    // to count there.
    EXPECT_EQ(again.entriesAdded + again.linksAdded, 0u) << c.name;
  }
}

TEST(SynonymImportTest, FilesThatDoNotParseNameTheLine) {
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {"UTF-8\nкот|1\n(синоним)|кошка\nword|x\n(синоним)|y\n",
       "строка 4: ожидалась строка «слово|число значений»"},
      {"UTF-8\nкот\n", "строка 2: ожидалась строка «слово|число значений»"},
      {"UTF-8\nкот|3\n(синоним)|кошка\n", "строка 2: значений указано 3, а строк до конца файла 1"},
      {"UTF-8\nкот|99999999999\n(синоним)|кошка\n",
       "строка 2: значений указано 99999999999, а строк до конца файла 1"},
      {"UTF-8\nкот|1\n(синоним)|\xFF\n", "строка 3: байты, которых нет в кодировке «UTF-8»"},
      {"UTF-8\nкот|2\n(синоним)|кошка\nпёс|1\n(синоним)|собака\n",
       "строка 5: ожидалась строка «слово|число значений»"},
      {std::string(1001, ',') + "\n", "строка 1: в строке 1002 синонимов"},
  };
  for (const Case& c : cases) {
    try {
      ReadSynonymGroups(c.file, {}, "list.dat");
      // Does not leave the test, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << c.message;
    } catch (const ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find("«list.dat», " + c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SynonymImportTest, HostileFilesEndWithAResultOrAClearError) {
  // A 10 MB line of texts is more than one line may link; a 10 MB line that is one text is skipped.
  std::string words;
  for (int i = 0; i < 1000; ++i) words += "w" + std::to_string(i) + "|";
  // One round of the 1,000 words takes 4,890 bytes, so the line ends up with 2,045 rounds, about
  // two million texts.
  std::string line;
  while (line.size() < 10'000'000) line += words;
  try {
    ReadSynonymGroups(line, {}, "line.txt");
    ADD_FAILURE() << "a line of 10 MB was read";
  } catch (const ConversionError& e) {
    // Just the fixed start of the message is compared; the number of texts after it is left open.
    EXPECT_NE(std::string(e.what()).find("строка 1: в строке "), std::string::npos) << e.what();
  }
  SynonymDictionary dict;
  ImportSummary summary =
      AddSynonymGroups(dict, ReadSynonymGroups(std::string(10'000'000, 'x'), {}, "word.txt"));
  // The sole text of the file was too long, so no entry was made. The dictionary is still empty
  // for the ring below, whose counts rely on that.
  EXPECT_EQ(dict.Count(), 0);
  EXPECT_EQ(summary.skipped.tooLong, 1u);

  // 1,000,000 lines over a ring of 1,000 words, each line a word and the next: every word gets one entry
  // and every link is made once.
  std::string ring;
  // The remainder closes the ring: the last line pairs w999 with w0.
  for (int i = 0; i < 1000; ++i)
    ring += "w" + std::to_string(i) + ",w" + std::to_string((i + 1) % 1000) + "\n";
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += ring;
  summary = AddSynonymGroups(dict, ReadSynonymGroups(lines, {}, "lines.txt"));
  EXPECT_EQ(dict.Count(), 1000);
  // The ring has 1,000 neighbouring pairs, linked both ways, which makes 2,000 links. The other
  // 999 rounds find them all in place.
  EXPECT_EQ(summary.linksAdded, 2000u);
  // Entry 0 is w0, the first word read; its neighbours are w1 and w999.
  EXPECT_EQ(dict.WordAt(0).LinkCount(), 2);
}

TEST(SynonymImportTest, AFailedImportLeavesTheDictionaryAsItWas) {
  test::TempHome home;
  SynonymDictionary dict = Existing();
  const std::string before = dict.ToBytes();
  // The first group is sound and the last one lacks its meaning lines. Were groups added while the
  // file is being read, "кошка" would already be in the dictionary when the error comes.
  const auto file = home.Write("bad.dat", "UTF-8\nкот|1\n(синоним)|кошка\nсобака|5\n");
  for (const std::filesystem::path& wrong : {file, home / "missing.dat"}) {
    try {
      // The argument is evaluated before the call, so an exception from reading means
      // AddSynonymGroups never starts.
      AddSynonymGroups(dict, ReadSynonymSource(wrong, {}, FileSystem()));
      ADD_FAILURE() << wrong << " imported";
    } catch (const ConversionError&) {
      // The kind of exception tells the two files apart: content that does not parse is a
      // ConversionError, a file that is not there an IoError.
      EXPECT_EQ(wrong, file);
    } catch (const IoError&) {
      EXPECT_NE(wrong, file);
    }
  }
  EXPECT_EQ(dict.ToBytes(), before);
}

TEST(SynonymImportTest, ProgressIsReportedToTheEnd) {
  std::string big = "UTF-8\n";
  while (big.size() < 3'000'000) big += "кот|1\n(синоним)|кошка\n";
  std::vector<size_t> done;
  SynonymReadOptions options;
  options.progress = [&](size_t at, size_t total) {
    EXPECT_EQ(total, big.size());
    done.push_back(at);
  };
  ReadSynonymGroups(big, options, "f");
  // Several reports are needed to show progress along the way; a single one at the end would
  // satisfy the two checks below.
  ASSERT_GE(done.size(), 3u);
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(done.back(), big.size());
}

TEST(SynonymImportTest, ExportThenImportRestoresTheLinks) {
  SynonymDictionary dict;
  for (const char* text : {"кот", "кошка", "т, е", "то есть", "a|b", "одинокий", "котяра"}) {
    DictionaryEntry word;
    word.SetText(W(text));
    dict.AddWord(word, true);
  }
  dict.WordAt(0).AddLink(1);
  dict.WordAt(0).AddLink(6);
  dict.WordAt(0).AddLink(4);   // a text with "|" is left off the line
  dict.WordAt(0).AddLink(77);  // dangling
  dict.WordAt(2).AddLink(3);
  dict.WordAt(4).AddLink(0);  // its own text holds "|": no line
  dict.WordAt(6).AddLink(4);  // nothing left to write
  ExportSummary summary;
  const std::string cp1251 = SynonymListBytes(dict, TextEncoding::kCp1251, &summary);
  // The comma in "т, е" does no harm, because a line that holds "|" is split at "|" alone when
  // read back. "одинокий" has no links and so gets no line.
  EXPECT_EQ(cp1251, W("кот|кошка|котяра\r\nт, е|то есть\r\n"));
  EXPECT_EQ(summary.lines, 2u);
  EXPECT_EQ(summary.textsLeftOut, 3u);
  EXPECT_EQ(SynonymListBytes(dict, TextEncoding::kUtf8), "кот|кошка|котяра\r\nт, е|то есть\r\n");

  for (TextEncoding encoding : {TextEncoding::kCp1251, TextEncoding::kUtf8}) {
    SynonymDictionary restored;
    AddSynonymGroups(restored, ReadSynonymGroups(SynonymListBytes(dict, encoding), {}, "f"));
    // The links come back, but not the same dictionary. A line links its texts both ways, so
    // "кошка" and "котяра" now link to "кот" and to each other. IDs follow the order on the lines,
    // which moves "котяра" from 6 to 2, and words without a line are gone.
    EXPECT_EQ(Dump(restored), "0 кот: 1 2\n1 кошка: 0 2\n2 котяра: 0 1\n3 т, е: 4\n4 то есть: 3\n");
  }

  test::TempHome home;
  EXPECT_EQ(ExportDictionary(dict, home / "out.txt", TextEncoding::kUtf8, FileSystem()).lines, 2u);
  EXPECT_EQ(home.Read("out.txt"), "кот|кошка|котяра\r\nт, е|то есть\r\n");
}

TEST(SynonymImportTest, SummaryInRussian) {
  ImportSummary summary;
  summary.kind = SynonymFileKind::kThesaurus;
  summary.entriesAdded = 21;
  summary.entriesReused = 2;
  summary.linksAdded = 5;
  EXPECT_EQ(DescribeImport(summary),
            "Тезаурус: добавлено записей: 21, использовано имевшихся: 2, добавлено связей: 5\n"
            "Пропущенных текстов нет\n");
  summary.kind = SynonymFileKind::kPlainList;
  // In the order empty, without a Windows-1251 form, too long. The total is 1 + 0 + 3 = 4, and the
  // reason with a count of zero is not mentioned.
  summary.skipped = {1, 0, 3};
  EXPECT_EQ(DescribeImport(summary),
            "Список синонимов: добавлено записей: 21, использовано имевшихся: 2, добавлено связей: 5\n"
            "Пропущено текстов: 4 (пустых — 1, длиннее 255 байт — 3)\n");
}

// Bytes that are no text are refused before anything is read; lists and thesauri in any of their
// encodings, also with a UTF-8 character cut by the end of the first block, are read.
TEST(SynonymImportTest, AFileThatIsNoTextIsRefused) {
  std::string random;
  uint32_t state = 12345;
  for (int i = 0; i < 1 << 20; ++i) {
    // The unsigned state wraps at 32 bits and starts from a fixed value, so the bytes are the same
    // on each run. The top byte is taken because the low bits of such a generator repeat after
    // short periods.
    state = state * 1664525 + 1013904223;
    random += static_cast<char>(state >> 24);
  }
  std::string noNul = random;
  // With the NUL bytes gone, the refusal has to come from the count of control characters. The
  // unchanged bytes hold both, and there the NUL bytes are the reason given.
  std::replace(noNul.begin(), noNul.end(), '\0', '\x01');
  std::string longUtf8;
  while (longUtf8.size() < kTextProbeSize + 1) longUtf8 += "кот|кошка|котик\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;  // nullptr: read
  } cases[] = {
      {"random bytes", random, "нулевые байты"},
      {"random bytes without NUL", noNul, "управляющих символов"},
      {"punctuation", std::string(5000, '-') + "\r\nкот|кошка\r\n", "букв и цифр меньше"},
      {"a plain list", W("кот, кошка\r\nпёс|собака\r\n"), nullptr},
      {"UTF-8 cut in the middle of a letter", longUtf8, nullptr},
      {"a thesaurus", "KOI8-R\n\xCB\xCF\xD4|1\n(\xD3\xC9\xCE\xCF\xCE\xC9\xCD)|\xCB\xCF\xDB\xCB\xC1\n",
       nullptr},
  };
  for (const Case& c : cases) {
    try {
      ReadSynonymBytes(c.bytes, {}, "f.txt");
      // Reached when the bytes were read, which is right just for cases without a reason.
      EXPECT_EQ(c.why, nullptr) << c.name;
    } catch (const ConversionError& e) {
      // Has to stop the test: the next line hands c.why to find, which must not get a null
      // pointer.
      ASSERT_NE(c.why, nullptr) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("«f.txt» не похож"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tavrelo
