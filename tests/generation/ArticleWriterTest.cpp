/*
 * Checks the files that ArticleWriter makes from finished copies. A copy passes through Prepare,
 * then Store, which puts it in a file named by its number or appends it to one shared file. Output
 * sets up a temporary home, macros, their table of variants and a writer, and the tests compare
 * the resulting bytes. The later tests make writing fail, or plant the remains of a killed run,
 * and check that earlier articles stay whole. Destroying the writer ends the run and clears its
 * mark from the folder, so some tests reset it before they list the files.
 */
#include "generation/ArticleWriter.h"

#include <gtest/gtest.h>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/TemporaryFiles.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// An accepted copy written as the run writes it: prepared (its page frame drawn), then stored.
void WriteText(ArticleWriter& writer, std::string_view copy, int64_t k) {
  writer.Store(writer.Prepare(copy, k, false));
}
// The flag makes Prepare build a whole HTML page around the copy, and the file gets the ending
// .html instead of .txt.
void WriteHtml(ArticleWriter& writer, std::string_view copy, int64_t k) {
  writer.Store(writer.Prepare(copy, k, true));
}

using test::W;

// Members are destroyed in reverse order, so the writer goes first, while its folder, macros,
// table and random source still exist. Keep it last: its end still has work to do in the folder.
struct Output {
  explicit Output(ArticleOptions options, std::vector<std::string> lines = {}) {
    macros.SetLines(std::move(lines));
    table = BuildVariantsTable(macros, '&', home.path(), test::Ignored());
    // Built here and not in an initializer, because the macros have to be set and their table
    // built first. The optional also lets a test end the run early with reset().
    writer.emplace(home / "articles", options, macros, table, random);
  }
  test::TempHome home;
  MacroSet macros;
  VariantsTable table;
  Random random{1};
  std::optional<ArticleWriter> writer;
};

// Both bytes of a pair become a blank, so the length does not change. In "\r\r\n\n" just the
// middle two bytes form a pair; the CR before and the LF after them stay.
TEST(ArticleWriterTest, ToOneLineReplacesOnlyCrLfPairs) {
  EXPECT_EQ(ToOneLine("a\r\nb\rc\nd\r\n"), "a  b\rc\nd  ");
  EXPECT_EQ(ToOneLine("\r\r\n\n"), "\r  \n");
}

TEST(ArticleWriterTest, TextCopiesInOwnFiles) {
  Output out({});
  WriteText(*out.writer, "zero\r\n", 0);
  WriteText(*out.writer, "two\r\n", 2);
  WriteText(*out.writer, "three\r\n", 3);
  WriteText(*out.writer, "TWO\r\n", 2);  // a second run overwrites
  EXPECT_EQ(out.home.Read("articles/0.txt"), "zero\r\n");
  EXPECT_EQ(out.home.Read("articles/2.txt"), "TWO\r\n");
  EXPECT_EQ(out.home.Read("articles/3.txt"), "three\r\n");
  // The number of the copy names the file, not a running count, so a copy that was left out leaves
  // a gap.
  EXPECT_FALSE(std::filesystem::exists(out.home / "articles/1.txt"));
}

TEST(ArticleWriterTest, AllInOneFileAppendsAndOneLineAddsTheBreak) {
  Output plain({.saveOne = true});
  WriteText(*plain.writer, "a\r\nb\r\n", 0);
  WriteText(*plain.writer, "c\r\n", 1);
  EXPECT_EQ(plain.home.Read("articles/articles.txt"), "a\r\nb\r\nc\r\n");

  Output oneLine({.saveOne = true, .oneLine = true});
  WriteText(*oneLine.writer, "a\r\nb\r\n", 0);
  WriteText(*oneLine.writer, "c\r\n", 1);
  // The breaks inside an article turn into two blanks each, and one CR LF is then added to part it
  // from the next article.
  EXPECT_EQ(oneLine.home.Read("articles/articles.txt"), "a  b  \r\nc  \r\n");

  Output own({.oneLine = true});
  WriteText(*own.writer, "a\r\nb\r\n", 5);
  // An article in its own file gets no added break, as nothing follows it.
  EXPECT_EQ(own.home.Read("articles/5.txt"), "a  b  ");
}

TEST(ArticleWriterTest, HtmlPageBytesWithDefaults) {
  // No macros are set, so title, description, keywords and footer are the built-in ones, with the
  // copy's number in the first two. The whole page is compared byte by byte in Windows-1251,
  // including that no line break follows the closing tag.
  Output out({});
  WriteHtml(*out.writer, W("<p>Текст</p>\r\n"), 0);
  EXPECT_EQ(out.home.Read("articles/0.html"),
            W("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//RU\">\r\n"
              "<html>\r\n<head>\r\n<title>Страница №0</title>\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
              "<meta name=\"description\" content=\"Все материалы. Статья №0\">\r\n"
              "<meta name=\"keywords\" content=\"статьи, материалы, тексты\">\r\n"
              "<meta name=\"robots\" content=\"index,follow\">\r\n"
              "</head>\r\n<body>\r\n<p>Текст</p>\r\n"
              "<hr><p>Вернуться на <a href=\"/\">главную страницу</a></p>\r\n"
              "</body>\r\n</html>"));
}

TEST(ArticleWriterTest, Utf8ArticlesAreTheSamePagesInUtf8) {
  Output utf8({.encoding = TextEncoding::kUtf8});
  WriteHtml(*utf8.writer, W("<p>Чай</p>\r\n"), 0);
  WriteText(*utf8.writer, W("Чай\r\n"), 1);
  const std::string page = utf8.home.Read("articles/0.html");
  // HtmlPage uses the encoding for the name in the meta tag; its result is still Windows-1251 and
  // is converted as a whole afterwards.
  EXPECT_EQ(page, ToUtf8(HtmlPage(W("<p>Чай</p>\r\n"), HtmlFrameFor(utf8.macros, utf8.table, 0, utf8.random),
                                  TextEncoding::kUtf8)));
  // The expected page above comes from the library's own functions, so this part is also compared
  // with text written out by hand.
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                      "<meta name=\"description\" content=\"Все материалы. Статья №0\">"),
            std::string::npos);
  EXPECT_EQ(utf8.home.Read("articles/1.txt"), "Чай\r\n");  // no byte order mark

  // All in one file, one line each: every article is one UTF-8 line.
  Output one({.saveOne = true, .oneLine = true, .encoding = TextEncoding::kUtf8});
  WriteText(*one.writer, W("Чай\r\nзеленый\r\n"), 0);
  WriteText(*one.writer, W("Чай\r\nчерный\r\n"), 1);
  EXPECT_EQ(one.home.Read("articles/articles.txt"), "Чай  зеленый  \r\nЧай  черный  \r\n");
}

TEST(ArticleWriterTest, HtmlFrameFromMacrosAndOneLinePages) {
  // An empty html-footer counts as set: the footer is empty and the built-in link to the main page
  // does not appear.
  Output out({.saveOne = true, .oneLine = true}, {"html-keys|||0|||k0&k1&k2", "html-title|||0|||T $x",
                                                  "html-footer|||0|||", "html-desc|||0|||d"});
  for (int k = 0; k < 5; ++k) {
    HtmlFrame frame = HtmlFrameFor(out.macros, out.table, k, out.random);
    // The variants are taken in turn by the copy's number: copies 0 to 4 get k0, k1, k2, k0, k1.
    EXPECT_EQ(frame.keywords, "k" + std::to_string(k % 3));
    EXPECT_EQ(frame.title, "T $x");  // references inside a frame value stay
    EXPECT_EQ(frame.footer, "");
  }
  WriteHtml(*out.writer, "body\r\n", 3);
  WriteHtml(*out.writer, "b2\r\n", 4);
  std::string file = out.home.Read("articles/articles.html");
  auto first = file.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  // The 9 bytes are the 7 of "</html>" and the CR LF. That the first break in the file stands
  // there shows that those within the page became blanks.
  EXPECT_EQ(file.substr(first - 7, 9), "</html>\r\n");
  EXPECT_NE(file.find("<title>T $x</title>  "), std::string::npos);
  EXPECT_NE(file.find("<body>  body  "), std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 9), "</html>\r\n");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2);
}

TEST(ArticleWriterTest, WriteFailureNamesTheCopyAndTheFile) {
  Output out({});
  std::filesystem::create_directories(out.home / "articles/4.txt");  // a folder where the file should go
  WriteText(*out.writer, "ok\r\n", 3);
  try {
    WriteText(*out.writer, "x", 4);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("№4"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("4.txt"), std::string::npos);
  }
  // The failure of copy 4 leaves the article stored before it alone.
  EXPECT_EQ(out.home.Read("articles/3.txt"), "ok\r\n");
}

TEST(ArticleWriterTest, FullDiskAndMissingFolderAreErrorsNamingTheCopy) {
  {
    // A full disk: the copy's file is the device that is always full.
    Output out({});
    WriteText(*out.writer, "ok\r\n", 0);
    // Writing to this Linux device fails with the error for a full disk, so the test needs a
    // system that has it.
    std::filesystem::create_symlink("/dev/full", out.home / "articles/1.txt");
    try {
      WriteText(*out.writer, std::string(100000, 'x'), 1);
      FAIL();
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find("№1"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("1.txt"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("на диске нет места"), std::string::npos) << e.what();
    }
    EXPECT_EQ(out.home.Read("articles/0.txt"), "ok\r\n");
  }
  {
    // The articles folder cannot be made: a file has its name.
    Output out({.saveOne = true});
    // Works because constructing the writer does not make the folder yet; that happens when an
    // article is written.
    out.home.Write("articles", "a file");
    try {
      WriteHtml(*out.writer, "x", 5);
      FAIL();
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find("№5"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("articles.html"), std::string::npos) << e.what();
    }
  }
  {
    // The folder above the articles folder is gone: the folder's own error, not the file's.
    test::TempHome home;
    const MacroSet macros;
    const VariantsTable table;
    // Just the last folder of the path is made by the writer, not the ones above it, so a missing
    // parent ends in an error instead of a new tree.
    ArticleWriter writer(home / "gone" / "articles", {}, macros, table, ProcessRandom());
    try {
      WriteText(writer, "x", 2);
      FAIL();
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find("не удалось создать папку «" + (home / "gone/articles").string()),
                std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find("нет такого файла или папки"), std::string::npos) << e.what();
    }
  }
}

// A disk that fills up in the middle of an article: the article is not there at all, own file or all in one.
TEST(ArticleWriterTest, AnArticleIsWrittenWholeOrNotAtAll) {
  struct Case {
    ArticleOptions options;
    std::vector<std::string> files;  // in the folder afterwards
    const char* file;
    const char* bytes;  // of "file" afterwards
  } cases[] = {
      {{}, {"0.txt"}, "articles/0.txt", "zero\r\n"},
      {{.saveOne = true}, {"articles.txt"}, "articles/articles.txt", "zero\r\n"},
  };
  for (const Case& c : cases) {
    Output out(c.options);
    WriteText(*out.writer, "zero\r\n", 0);
    // Makes the write step of a file replacement fail. The fault stays set until it is replaced,
    // so it has to be cleared before the next case writes.
    SetReplaceFaultForTesting([](ReplaceStep step) { return step == ReplaceStep::kWrite; });
    EXPECT_THROW(WriteText(*out.writer, std::string(12358, 'x'), 1), IoError);
    // Reached even if nothing was thrown, because EXPECT_THROW does not leave the test.
    SetReplaceFaultForTesting({});
    // Needed before the listing: with all articles in one file, a mark lies beside that file while
    // the writer is open.
    out.writer.reset();  // the run ends
    EXPECT_EQ(out.home.Names("articles"), c.files);
    EXPECT_EQ(out.home.Read(c.file), c.bytes);
  }
}

// What a run killed with kill -9 leaves, taken away by the next run before it writes.
TEST(ArticleWriterTest, TheNextRunRemovesWhatAKilledRunLeft) {
  Output out({.saveOne = true});
  // The remains are planted after the writer was built, so the cleaning has to happen at the first
  // article and not in the constructor.
  out.home.Write("articles/7.txt.tmp-x1Y2z3", "half an artic");
  out.home.Write("articles/articles.txt", "whole\r\nhalf an arti");
  // The mark holds the length up to which the shared file is whole: "whole\r\n" is 7 bytes, so the
  // half article after it is cut off before the next one is appended.
  out.home.Write("articles/articles.txt.tmp-Qq9Ww8", CutMark(7));
  // Has no ".tmp-" in its name and must survive the cleaning.
  out.home.Write("articles/mine.txt", "the user's");
  WriteText(*out.writer, "next\r\n", 0);
  EXPECT_EQ(out.home.Read("articles/articles.txt"), "whole\r\nnext\r\n");
  EXPECT_EQ(out.home.Names("articles").size(), 3u);  // articles.txt, its cut mark while open, mine.txt
  out.writer.reset();
  EXPECT_EQ(out.home.Names("articles"), (std::vector<std::string>{"articles.txt", "mine.txt"}));
}

}  // namespace
}  // namespace tavrelo
