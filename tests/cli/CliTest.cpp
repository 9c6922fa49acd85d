/*
 * Drives the command-line program from its arguments to its results: a test puts templates, macro
 * files, profiles or dictionaries into the home folder of a Cli fixture, runs a command, and
 * checks the status, standard output, standard error and the files left behind. Files live on
 * between runs of one fixture, so many tests chain commands, one reading what another wrote, while
 * the captured output is that of the last run alone. Expected texts are compared in UTF-8, and
 * file contents as bytes, with W giving the Windows-1251 form. Many tests also compare a file
 * before and after a refused command, to show that a failure changes nothing.
 */
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <sstream>

#include "base/Cp1251.h"
#include "base/FileReplace.h"
#include "base/TextFile.h"
#include "dictionary/Dictionary.h"
#include "dictionary/SynonymImport.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/HunspellFixture.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// What compare says of the classic measure: its first line (the second is the new text).
std::string FirstLine(const std::string& out) {
  // The line end is kept, so expected strings must end in "\n". Output without a line end gives an
  // empty string, since npos + 1 wraps to 0, and the comparison then fails instead of passing on a
  // partial line.
  return out.substr(0, out.find('\n') + 1);
}

// Field i of a line of the run's report: copy, similarity, accepted, novelty.
std::string ReportField(const std::string& line, size_t i) {
  // Fields count from 0: each turn of the loop moves start just past the next comma. For
  // "0,0,1,100" and i = 2 it goes 0, 2, 4 and returns "1". The last field has no comma after it,
  // so the count becomes huge and substr stops at the end of the line. The field must exist: a
  // search that finds no comma sends start back to 0 and yields the first field.
  size_t start = 0;
  for (; i > 0; --i) start = line.find(',', start) + 1;
  return line.substr(start, line.find(',', start) - start);
}

// One run of the demo project is checked through all it leaves: summary, chart, report and
// articles. The seed is fixed because the same run is repeated below and must give the same bytes.
TEST(CliTest, GeneratesTheExampleProjectWithAReport) {
  Cli cli;
  cli.CopyDemo();
  ASSERT_EQ(cli.Run({"generate", "--seed", "3", "--report", (cli.home / "r.csv").string(), "--chart",
                     (cli.home / "chart.svg").string(), "--no-history"}),
            0)
      << cli.err.str();
  const std::string out = cli.out.str();
  // A new program folder asks for 30 % of new text besides the classic rule.
  EXPECT_NE(out.find("Прошло полную проверку на уникальность (не более 50% совпадений с каждым вариантом, не "
                     "менее 30% нового текста) - "),
            std::string::npos)
      << out;
  EXPECT_NE(
      out.find("Новый текст (шинглы из 4 слов, без служебных слов, слова усечены до основ): у копий от "),
      std::string::npos)
      << out;
  EXPECT_NE(out.find(" из 240\n"), std::string::npos) << out;
  EXPECT_NE(out.find("наименьшее "), std::string::npos);
  EXPECT_NE(out.find(", среднее "), std::string::npos);
  const std::string chart = cli.home.Read("chart.svg");
  EXPECT_TRUE(chart.starts_with("<svg ")) << chart.substr(0, 100);
  // The chart must show both limits the run was judged by, the same 50 % and 30 % that the summary
  // names.
  EXPECT_NE(chart.find("порог 50%"), std::string::npos);
  EXPECT_NE(chart.find("не менее 30%"), std::string::npos);
  Lines report = SplitLines(cli.home.Read("r.csv"));
  // The header and one row for each of the 240 copies, rejected ones included. It is an ASSERT
  // because the rows are indexed below.
  ASSERT_EQ(report.size(), 241u);
  EXPECT_EQ(report[0], "copy,similarity,accepted,novelty");
  // Copy 0 has no earlier copy to be measured against, so its similarity is 0, its novelty 100,
  // and it is accepted.
  EXPECT_EQ(report[1], "0,0,1,100");
  size_t accepted = 0;
  // Only accepted copies become articles, so the rows with "1" in the accepted column must number
  // as many as the articles written.
  for (size_t i = 1; i < report.size(); ++i) accepted += ReportField(report[i], 2) == "1" ? 1 : 0;
  EXPECT_EQ(cli.Articles(), accepted);
  EXPECT_FALSE(std::filesystem::exists(cli.home / "profile.txt"));  // the command never writes it

  // The same seed gives the same copies, and the same report, on any number of jobs.
  const std::string first = cli.home.Read("articles/0.txt");
  // Kept before the loop, because the runs in it write the same articles and report again and
  // replace the captured output.
  const std::string firstReport = cli.home.Read("r.csv");
  const std::string firstOut = cli.out.str();
  // The first run gave no --jobs, so its default is compared with one job and with three. Work
  // shared out between jobs must not change which copies are accepted or the order of the rows.
  for (const char* jobs : {"1", "3"}) {
    ASSERT_EQ(cli.Run({"generate", "--seed", "3", "--jobs", jobs, "--report", (cli.home / "r.csv").string(),
                       "--no-history"}),
              0);
    EXPECT_EQ(cli.home.Read("articles/0.txt"), first) << jobs;
    EXPECT_EQ(cli.home.Read("r.csv"), firstReport) << jobs;
    // These runs leave out --chart, which the first run had, so the match also shows that standard
    // output does not depend on a chart being asked for.
    EXPECT_EQ(cli.out.str(), firstOut) << jobs;
  }
}

// A copy whose variant makes a fault where it meets the template is dropped with --proofread, and the
// report says which fault and where; without the flag the same copy is written and the report is as ever.
TEST(CliTest, ProofreadDropsCopiesWithAFaultWhereVariantsMeetTheTemplate) {
  // Both modes get a fresh fixture with the same input, so articles of the first pass cannot be
  // counted in the second.
  for (const bool proofread : {false, true}) {
    Cli cli;
    cli.home.Write("t.txt", W("Сегодня мы расскажем о $a и о чае.\r\n"));
    // The template's "о" fits "книге" and "сказке", but before "авторе" it has to be "об". A
    // sequential macro gives copy k its variant k, so the fault is in copy 1, the middle one of
    // three.
    cli.home.Write("m.tag", W("a|||0|||книге&авторе&сказке\r\n"));
    // A threshold of 100 and a novelty of 0 let through copies however alike, so a copy missing
    // from the articles can only have been dropped by the proofreading.
    std::vector<std::string> run = {"generate",
                                    "--template",
                                    (cli.home / "t.txt").string(),
                                    "--macros",
                                    (cli.home / "m.tag").string(),
                                    "--threshold",
                                    "100",
                                    "--min-novelty",
                                    "0",
                                    "--no-history",
                                    "--report",
                                    (cli.home / "r.csv").string()};
    if (proofread) run.push_back("--proofread");
    ASSERT_EQ(cli.Run(run), 0) << cli.err.str();
    const Lines report = SplitLines(cli.home.Read("r.csv"));
    // Four lines in both modes, a header and three copies: a dropped copy loses its article, not
    // its row.
    ASSERT_EQ(report.size(), 4u);
    if (!proofread) {
      EXPECT_EQ(cli.Articles(), 3u);
      EXPECT_EQ(report[0], "copy,similarity,accepted,novelty");
      EXPECT_EQ(cli.out.str().find("Ошибк"), std::string::npos) << cli.out.str();
      continue;
    }
    // Copies 0 and 2 remain. The one dropped of three is the 33,3% in the summary.
    EXPECT_EQ(cli.Articles(), 2u);
    EXPECT_NE(
        cli.out.str().find("Ошибки в копиях (доля копий): о/об 33,3%; отброшено копий с ошибками: 1 из 3\n"),
        std::string::npos)
        << cli.out.str();
    EXPECT_EQ(report[0], "copy,similarity,accepted,novelty,faults");
    // The faults column is there for each copy once --proofread is given, and stays empty where no
    // fault was found.
    EXPECT_EQ(ReportField(report[1], 4), "");
    // "о авторе" starts at byte 21 of the copy.
    EXPECT_EQ(ReportField(report[2], 2), "0");
    // The offset counts from 0 in Windows-1251 bytes, one to a letter: "Сегодня " takes 8, "мы " 3
    // and "расскажем " 10, which puts "о" at 21.
    EXPECT_EQ(ReportField(report[2], 4), W("о/об 21"));
    EXPECT_EQ(ReportField(report[3], 2), "1");
  }
}

// The first run takes its whole set-up from profile.txt, the second gives flags against the same
// profile. The summary line names the rule in force, so it shows which of the two won.
TEST(CliTest, ProfileSettingsAndFlagsThatOverrideThem) {
  Cli cli;
  cli.home.Write("t.txt", W("один два три четыре пять $w шесть семь восемь девять десять одиннадцать\r\n"));
  cli.home.Write("m.tag", "w|||0|||1&2&3&4\r\n");
  cli.home.Write("profile.txt", "1# " + (cli.home / "t.txt").string() + "\r\n2# " +
                                    (cli.home / "m.tag").string() +
                                    "\r\n9# 100\r\n6# 1\r\n13# 1\r\n21#4\r\n");
  // No flags at all: the template and the macro file are found through the paths in profile.txt,
  // and the limit of 100% and the four-word shingles in the output come from there too.
  ASSERT_EQ(cli.Run({"generate"}), 0) << cli.err.str();
  EXPECT_NE(cli.out.str().find("(не более 100% совпадений по шинглам из 4 слов с каждым вариантом) - 4 из 4"),
            std::string::npos)
      << cli.out.str();
  EXPECT_NE(cli.out.str().find("% (шинглы из 4 слов)\n"), std::string::npos) << cli.out.str();
  EXPECT_EQ(SplitLines(cli.home.Read("articles/articles.txt")).size(), 4u);  // one file, one line each

  // Copies pass even at 0%: the text has twelve words and $w is the sixth, so any ten words in a
  // row hold it, and copies with different digits have no ten-word shingle in common. --max-copies
  // cuts the four copies to three.
  ASSERT_EQ(cli.Run({"generate", "--threshold", "0", "--first-only", "--own-files", "--html", "--max-copies",
                     "3", "--shingle-words", "10"}),
            0);
  EXPECT_NE(cli.out.str().find(
                "Прошло проверку на уникальность (не более 0% совпадений с первым вариантом) - 3 из 3"),
            std::string::npos)
      << cli.out.str();
  // Numbers start at 0, so this is the third and last copy. It has a file of its own because
  // --own-files overrides the single articles.txt that the profile gave.
  EXPECT_TRUE(std::filesystem::exists(cli.home / "articles/2.html"));
}

// A file the program did not write stands among the articles. A plain run must leave it there, and
// only --clear may move it away.
TEST(CliTest, WithoutAProfileOnlyClearDeletesArticles) {
  Cli cli;
  cli.CopyDemo();
  cli.home.Write("articles/mine.txt", "kept");
  ASSERT_EQ(cli.Run({"generate", "--max-copies", "2"}), 0) << cli.err.str();
  EXPECT_EQ(cli.home.Read("articles/mine.txt"), "kept");
  EXPECT_EQ(cli.err.str().find("Прежние статьи"), std::string::npos) << cli.err.str();
  // Cleared, the earlier articles go to the trash, and standard error says where.
  ASSERT_EQ(cli.Run({"generate", "--max-copies", "2", "--clear"}), 0) << cli.err.str();
  EXPECT_FALSE(std::filesystem::exists(cli.home / "articles/mine.txt"));
  // The articles folder goes to the trash under its own name with all it holds. The three files in
  // the message are mine.txt and the two copies of the first run.
  const auto trash = cli.installed / "user/.local/share/Trash/files/articles";
  EXPECT_EQ(cli.installed.Read("user/.local/share/Trash/files/articles/mine.txt"), "kept");
  EXPECT_NE(cli.err.str().find("Прежние статьи (3 файла) перенесены в корзину: «" + trash.string() + "»\n"),
            std::string::npos)
      << cli.err.str();
}

// What would publish nothing, or a file's name, is refused before the folder is touched.
TEST(CliTest, AnEmptyTemplateOrAMissingVariantsFileIsRefusedAndNothingIsCleared) {
  // One file in the articles folder serves as the witness: both runs are given --clear, so it
  // would be gone if clearing came before the checks.
  Cli cli;
  cli.home.Write("articles/mine.txt", "kept");
  cli.home.Write("m.tag", "tea|||0|||/nowhere/teas.txt\r\n");
  // The first template is not zero bytes long but holds only a space and line ends, which counts
  // as empty. Both cases share the macro file, whose variants file does not exist.
  const struct {
    const char* templ;
    const char* says;
  } cases[] = {
      {" \r\n\r\n", "Шаблон пуст: размножать нечего"},
      {"Чай $tea.\r\n", "файл вариантов «/nowhere/teas.txt» не найден"},
  };
  for (const auto& c : cases) {
    cli.home.Write("t.txt", c.templ);
    EXPECT_EQ(cli.Run({"generate", "--template", (cli.home / "t.txt").string(), "--macros",
                       (cli.home / "m.tag").string(), "--clear"}),
              1);
    EXPECT_NE(cli.err.str().find(c.says), std::string::npos) << cli.err.str();
    // The exact list of names shows both that mine.txt was not cleared and that no article was
    // added.
    EXPECT_EQ(cli.home.Names("articles"), std::vector<std::string>{"mine.txt"});
  }
}

// The template has text, but the number of copies comes from the macros, and an empty macro file
// gives none. Such a run is a failure, with status 1, and not a success with no articles.
TEST(CliTest, ARunThatBuildsNoCopySaysWhyAndFails) {
  Cli cli;
  cli.home.Write("t.txt", "text\r\n");
  cli.home.Write("empty.tag", "");
  EXPECT_EQ(cli.Run({"generate", "--template", (cli.home / "t.txt").string(), "--macros",
                     (cli.home / "empty.tag").string()}),
            1);
  // The summary is still printed, as 0 of 0, while the reason goes to standard error. The line
  // saying that articles were written must not appear.
  EXPECT_NE(cli.out.str().find(" - 0 из 0"), std::string::npos) << cli.out.str();
  EXPECT_NE(cli.err.str().find("Набор макросов не дает ни одной копии"), std::string::npos) << cli.err.str();
  EXPECT_EQ(cli.out.str().find("Статьи записаны"), std::string::npos) << cli.out.str();
}

// Two billion copies asked for are not started without --large: how long and how much disk is said first,
// and nothing is cleared or written. A large limit that the macros never reach asks nothing.
TEST(CliTest, ALargeRunIsSaidAndStartsOnlyWhenAskedFor) {
  Cli cli;
  cli.CopyDemo();
  // Two articles from a small run, so that the refused run with --clear has something it could
  // wrongly remove.
  ASSERT_EQ(cli.Run({"generate", "--max-copies", "2"}), 0) << cli.err.str();
  // The largest count the option's range allows, so the estimate of time and disk space has to
  // cope with the top of the range.
  EXPECT_EQ(cli.Run({"generate", "--copies", "2147483647", "--clear"}), 1);
  EXPECT_NE(cli.err.str().find("Размножение не начато: копий 2 147 483 647, это не меньше "),
            std::string::npos)
      << cli.err.str();
  EXPECT_NE(cli.err.str().find("ГБ на диске"), std::string::npos) << cli.err.str();
  EXPECT_NE(cli.err.str().find("--large"), std::string::npos) << cli.err.str();
  EXPECT_EQ(cli.Articles(), 2u) << "nothing cleared";
  // The cap of --max-copies counts here: 20000 copies are asked for but 3 can be built, so the run
  // starts without --large, and clears as told.
  EXPECT_EQ(cli.Run({"generate", "--copies", "20000", "--max-copies", "3", "--clear"}), 0) << cli.err.str();
}

// More copies asked for than sequential macros give: the run builds what they give, and says so.
TEST(CliTest, CopiesPastWhatSequentialMacrosGiveAreSaid) {
  Cli cli;
  cli.home.Write("t.txt", W("Один два $a три\r\n"));
  cli.home.Write("m.tag", "a|||0|||x&y&z\r\n");
  ASSERT_EQ(
      cli.Run({"generate", "--template", (cli.home / "t.txt").string(), "--macros",
               (cli.home / "m.tag").string(), "--copies", "10", "--threshold", "100", "--min-novelty", "0"}),
      0)
      << cli.err.str();
  // Three variants give three copies, not ten. The threshold of 100 and the novelty of 0 keep the
  // uniqueness rule from lowering the number, so the articles count what was built.
  EXPECT_EQ(cli.Articles(), 3u);
  EXPECT_NE(cli.err.str().find("Замечание: Копий: 3 — по самому длинному списку вариантов; задано 10, но без "
                               "случайных макросов"),
            std::string::npos)
      << cli.err.str();
}

// One template and one macro file are checked three times, rewritten in between, so that each run
// shows another outcome: findings, none, and a set with a random macro.
TEST(CliTest, CheckPrintsFindingsAsCompilersDo) {
  Cli cli;
  const auto templ = cli.home.Write("t.txt", "ok $a\r\n<p>$typo</p>\r\n");
  const auto macros = cli.home.Write("m.tag", "a|||0|||1&2\r\nlonely|||0|||x&y\r\n");
  // The findings on standard error, as compilers print them; the summary on standard output.
  EXPECT_EQ(cli.Run({"check", "--template", templ.string(), "--macros", macros.string()}), 1);
  // Line and column count from 1: $typo follows the three characters of "<p>", hence 2:4. A macro
  // nobody refers to is reported by its line alone, and as a warning. The dangling reference is an
  // error and makes the status 1.
  EXPECT_EQ(cli.err.str(),
            templ.string() +
                ":2:4: ошибка: «$typo»: такого макроса нет в наборе, ссылка попадет в копии как есть\n" +
                macros.string() + ":2: предупреждение: макрос «lonely»: на него нет ссылок ни в шаблоне, " +
                "ни в вариантах\n");
  EXPECT_EQ(cli.out.str(),
            "Копий: 2 по самому длинному списку, сочетаний: 2 · 1 ошибка · 1 предупреждение\n");
  // With $typo gone and lonely referred to, both findings vanish and the status is 0. The two
  // sequential macros step together, 1 with x and 2 with y, so there are 2 combinations, not 4.
  cli.home.Write("t.txt", "ok $a $lonely\r\n");
  EXPECT_EQ(cli.Run({"check", "--template", templ.string(), "--macros", macros.string()}), 0);
  EXPECT_EQ(cli.out.str(), "Копий: 2 по самому длинному списку, сочетаний: 2 · замечаний нет\n");
  // More copies than the longest list, where the set has a random macro.
  cli.home.Write("m.tag", "a|||1|||1&2\r\nlonely|||0|||x&y\r\n");
  EXPECT_EQ(cli.Run({"check", "--template", templ.string(), "--macros", macros.string(), "--copies", "50"}),
            0);
  // A random macro is drawn apart from the sequential one, which makes 2 × 2 = 4 combinations.
  // With a random macro in the set, 50 copies are taken as asked, though the longest list has two
  // variants.
  EXPECT_EQ(cli.out.str(), "Копий: 50 (задано), сочетаний: 4 · замечаний нет\n");
}

// With the same seed and the same number of copies, preview has to build the very text that
// generate wrote, and quote the similarity to copy 0 that compare finds between the two files.
TEST(CliTest, PreviewShowsTheCopyThatRunWritesAndWritesNothing) {
  Cli cli;
  cli.CopyDemo();  // random macros among sequential ones
  // The loose limits make sure that none of the eight copies is rejected, so each copy looked at
  // below has its file articles/k.txt.
  ASSERT_EQ(
      cli.Run({"generate", "--seed", "11", "--threshold", "100", "--min-novelty", "0", "--max-copies", "8"}),
      0)
      << cli.err.str();
  // Taken before the previews and compared after them: a rewrite with equal contents would not
  // show in the text, but it would show in the time.
  const auto written = std::filesystem::last_write_time(cli.home / "articles/0.txt");
  for (int k : {0, 5, 7}) {
    ASSERT_EQ(cli.Run({"preview", std::to_string(k), "--seed", "11", "--max-copies", "8"}), 0)
        << cli.err.str();
    const std::string out = cli.out.str();
    // The first line of a preview is the measure, and the copy follows it.
    const std::string text = out.substr(out.find('\n') + 1);
    // The article on disk is Windows-1251 with CR LF, and the preview prints UTF-8 with LF, so the
    // file is brought to that form line by line before the two are compared.
    std::string expected;
    for (const std::string& line :
         ReadTextFile(cli.home / ("articles/" + std::to_string(k) + ".txt"), test::Ignored()).lines)
      expected += ToUtf8(line) + "\n";
    EXPECT_EQ(text, expected) << k;
    const std::string percent = out.substr(out.find("копией №0: ") + std::string("копией №0: ").size());
    ASSERT_EQ(cli.Run({"compare", (cli.home / "articles/0.txt").string(),
                       (cli.home / ("articles/" + std::to_string(k) + ".txt")).string()}),
              0);
    // For copy 0 the measure would be of a text against itself, so the percentage is checked only
    // for copies 5 and 7. There the rest of the preview's first line must be just what compare
    // prints after its own label.
    if (k > 0) {
      EXPECT_EQ(FirstLine(cli.out.str()),
                "Процент совпадений в текстах: " + percent.substr(0, percent.find('\n')) + "\n");
    }
  }
  EXPECT_EQ(std::filesystem::last_write_time(cli.home / "articles/0.txt"), written);
  // Past the last copy is an error that says how many there are.
  EXPECT_EQ(cli.Run({"preview", "99", "--seed", "11", "--max-copies", "8"}), 1);
  // On failure nothing goes to standard output, so a caller that reads the text from there cannot
  // take a message for a copy.
  EXPECT_EQ(cli.out.str(), "");
  EXPECT_EQ(cli.err.str(), "Ошибка: Копии №99 нет: набор макросов дает 8 копий, с №0 по №7\n");
  // Measured with the shingles asked for, as compare measures with them.
  ASSERT_EQ(cli.Run({"preview", "5", "--seed", "11", "--max-copies", "8", "--shingle-words", "3"}), 0);
  const std::string line = cli.out.str().substr(0, cli.out.str().find('\n'));
  ASSERT_TRUE(line.ends_with("% (шинглы из 3 слов)")) << line;
  // Here the preview puts the shingle size after the percentage and compare puts it before, so the
  // number is cut at "%" and set into compare's wording.
  const std::string percent = line.substr(line.find("копией №0: ") + std::string("копией №0: ").size());
  ASSERT_EQ(cli.Run({"compare", (cli.home / "articles/0.txt").string(),
                     (cli.home / "articles/5.txt").string(), "--shingle-words", "3"}),
            0);
  EXPECT_EQ(FirstLine(cli.out.str()), "Процент совпадений в текстах по шинглам из 3 слов: " +
                                          percent.substr(0, percent.find('%')) + "%\n");
}

// Failures while a command works: each must return a status other than 0 and name its cause on
// standard error. Wrong usage, with its own status, has a test of its own.
TEST(CliTest, ErrorsGiveAMessageAndAFailingStatus) {
  Cli cli;
  EXPECT_NE(cli.Run({"generate"}), 0);  // no template anywhere
  EXPECT_NE(cli.err.str().find("Не найден шаблон"), std::string::npos) << cli.err.str();

  cli.home.Write("t.txt", "text\r\n");
  // The second line is a proper macro, but the first is not, and that is enough to refuse the
  // whole file instead of taking the lines that fit.
  cli.home.Write("plain.txt", "just a text\r\nw|||0|||a\r\n");
  EXPECT_NE(cli.Run({"generate", "--template", (cli.home / "t.txt").string(), "--macros",
                     (cli.home / "plain.txt").string()}),
            0);
  EXPECT_NE(cli.err.str().find("неверный файл с макросами"), std::string::npos) << cli.err.str();

  EXPECT_NE(cli.Run({"generate", "--template", (cli.home / "missing.txt").string()}), 0);
  EXPECT_NE(cli.err.str().find("missing.txt"), std::string::npos) << cli.err.str();

  // Help asked for is a success, and goes to standard output where it can be piped.
  EXPECT_EQ(cli.Run({"generate", "--help"}), 0);
  EXPECT_NE(cli.out.str().find("Использование: tavrelo-cli generate"), std::string::npos);
}

// A wrong command line: status 2 and CLI11's message in Russian; help and version succeed.
TEST(CliTest, WrongUsageIsStatusTwoWithARussianMessage) {
  // Only the part that differs is stored, and the loop adds the fixed beginning and the pointer to
  // the help. The numbers lie just outside the ranges or far beyond them: 18446744073709551616 is
  // 2^64, one more than the largest seed, and must be refused, not wrapped to 0. Files such as
  // a.txt need not exist, because the command line is judged before any file is opened.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{},
       "Не указана команда; команды: generate, compare, synonyms, collect, check, preview, spintax, dict, "
       "history"},
      {{"spin"},
       "Неизвестная команда «spin»; команды: generate, compare, synonyms, collect, check, preview, spintax, "
       "dict, history"},
      {{"--bogus"},
       "Неизвестный параметр «--bogus»; команды: generate, compare, synonyms, collect, check, preview, "
       "spintax, dict, history"},
      {{"synonyms"}, "Не указан обязательный параметр --template"},
      // The preview writes nothing: what says where to write is no option of it.
      {{"preview", "1", "--report", "r.csv"}, "Лишние или неизвестные параметры: --report r.csv"},
      {{"preview", "1", "--clear"}, "Лишние или неизвестные параметры: --clear"},
      {{"compare", "a.txt"}, "Не указан обязательный параметр FILE2"},
      {{"generate", "--bogus", "x"}, "Лишние или неизвестные параметры: --bogus x"},
      {{"generate", "--full", "--first-only"}, "Параметры --first-only и --full нельзя указывать вместе"},
      {{"generate", "--max-copies", "abc"},
       "Значение параметра --max-copies должно быть от 0 до 2147483647, а не «abc»"},
      // Every number has its setting's range, however many digits it is given with.
      {{"generate", "--max-copies", "-5"},
       "Значение параметра --max-copies должно быть от 0 до 2147483647, а не «-5»"},
      {{"preview", "--max-copies", "99999999999"},
       "Значение параметра --max-copies должно быть от 0 до 2147483647, а не «99999999999»"},
      {{"check", "--max-nesting", "-1"},
       "Значение параметра --max-nesting должно быть от 1 до 100, а не «-1»"},
      {{"generate", "--threshold", "101"},
       "Значение параметра --threshold должно быть от 0 до 100, а не «101»"},
      {{"generate", "--threshold"}, "Не указано значение параметра --threshold"},
      {{"generate", "--encoding", "koi8-r"}, "--encoding: ожидается windows-1251 или utf-8, а не «koi8-r»"},
      {{"preview", "-1"}, "K: номер копии не бывает меньше 0"},
      {{"dict"}, "Не указана команда; команды: list, add, group, link, unlink, delete, import, export"},
      {{"generate", "--threshold", "150"},
       "Значение параметра --threshold должно быть от 0 до 100, а не «150»"},
      {{"generate", "--jobs", "-1"}, "Значение параметра --jobs должно быть от 0 до 1024, а не «-1»"},
      {{"generate", "--shingle-words", "2"},
       "Значение параметра --shingle-words должно быть от 3 до 10, а не «2»"},
      {{"compare", "a.txt", "b.txt", "--shingle-words", "11"},
       "Значение параметра --shingle-words должно быть от 3 до 10, а не «11»"},
      {{"generate", "--seed", "-1"},
       "Значение параметра --seed должно быть от 0 до 18446744073709551615, а не «-1»"},
      {{"preview", "0", "--seed", "18446744073709551616"},
       "Значение параметра --seed должно быть от 0 до 18446744073709551615, а не «18446744073709551616»"},
      {{"spintax", "export", "--template", "t", "--macros", "m", "o", "--max-nesting", "1001"},
       "Значение параметра --max-nesting должно быть от 1 до 100, а не «1001»"},
      {{"dict", "export", "o.txt", "--encoding", "koi8"},
       "Недопустимое значение «koi8» параметра --encoding; можно: cp1251,utf-8"},
  };
  // The help pointed to is that of the command given: "tavrelo-cli dict add --help".
  const auto helpOf = [](const std::vector<std::string>& args) {
    // The top-level commands. A new command must be added here and in the lists within the
    // messages above, or its cases will expect the help of the bare program.
    const std::set<std::string> commands = {"generate", "compare", "synonyms", "collect", "check",
                                            "preview",  "spintax", "dict",     "history"};
    std::string help = "tavrelo-cli";
    // Without a command, or with a first word that is none, such as "spin" or "--bogus", there is
    // no command whose help could be named.
    if (args.empty() || !commands.contains(args[0])) return help;
    help += " " + args[0];
    // These three have commands of their own, so the second word belongs to the help line:
    // "spintax export ..." gives "tavrelo-cli spintax export". In "preview 1 --clear" the second
    // word is an argument, and the help stays that of preview.
    const bool group = args[0] == "spintax" || args[0] == "dict" || args[0] == "history";
    if (group && args.size() > 1 && !args[1].starts_with("-")) help += " " + args[1];
    return help;
  };
  for (const Case& c : cases) {
    Cli cli;
    // Both the status and the whole of standard error are compared, so no extra text may slip in
    // beside the message.
    EXPECT_EQ(cli.Run(c.args), cli::kExitUsage) << c.message;
    EXPECT_EQ(cli.err.str(), "Ошибка в параметрах командной строки: " + c.message +
                                 "\nПодробнее: " + helpOf(c.args) + " --help\n");
  }
  Cli cli;
  EXPECT_EQ(cli.Run({"--version"}), cli::kExitSuccess);
  // TAVRELO_VERSION has to be a string literal macro, since it is joined to its neighbours when
  // compiled.
  EXPECT_EQ(cli.out.str(), "tavrelo-cli " TAVRELO_VERSION "\n");
  EXPECT_EQ(cli.Run({"generate", "--help"}), cli::kExitSuccess);
  EXPECT_EQ(cli.out.str().find(" in ["), std::string::npos) << cli.out.str();  // no English range texts
  EXPECT_EQ(cli.Run({"--help"}), cli::kExitSuccess);
  EXPECT_NE(cli.out.str().find("Код возврата: 0 - успешно, 1 - ошибка при работе команды, 2 - неверные"),
            std::string::npos)
      << cli.out.str();
  // The command line itself is well formed here and only the file is missing, so this is the
  // status of a failed command, not of wrong usage.
  EXPECT_EQ(cli.Run({"generate", "--template", (cli.home / "missing.txt").string()}), cli::kExitError);
}

// The same project in Windows-1251 and in UTF-8 (template, macro file with a BOM, variants file) gives
// the same copies, accepted and rejected alike, and the same articles.
TEST(CliTest, AUtf8ProjectGivesTheSameCopiesAsAWindows1251One) {
  const std::string templ =
      "<p>Этот $сорт чай собран $где весной, и его листья скручены $как вручную мастерами долины.</p>\r\n"
      "<p>Заваривайте $сорт чай водой $темп градусов $время, и вкус раскроется $как мягко.</p>\r\n";
  // The backslash path names a variants file in the program folder. Only "как" is random, and with
  // one seed it must draw the same variants in both projects.
  const std::string macros =
      "сорт|||0|||зеленый&черный&белый&желтый\r\nгде|||0|||\\где.txt\r\n"
      "как|||1|||плотно&аккуратно&бережно\r\nтемп|||0|||80&85&90\r\nвремя|||0|||две минуты&три минуты\r\n";
  // Three lines for each of the four places, twelve variants in all. This is the longest list, so
  // it sets the number of copies.
  std::string where;
  for (const char* place : {"на склонах гор", "у реки", "в предгорьях Юньнани", "на старых плантациях"}) {
    where += std::string(place) + "\r\n" + place + " востока\r\n" + place + " юга\r\n";
  }
  Cli windows, utf8;
  windows.home.Write("t.txt", W(templ));
  windows.home.Write("m.tag", W(macros));
  // The name of this file is Cyrillic and stands in the macro file in that project's encoding, so
  // the name must be decoded before the file can be found.
  windows.home.Write("где.txt", W(where));
  utf8.home.Write("t.txt", templ);
  // Only the macro file has a BOM. The template and the variants file have none, and must be
  // recognised as UTF-8 all the same.
  utf8.home.Write("m.tag", "\xEF\xBB\xBF" + macros);
  utf8.home.Write("где.txt", where);
  for (Cli* cli : {&windows, &utf8}) {
    // The low threshold of 10 is there to get some copies rejected: the two projects then have to
    // agree on the measure too, and not only on the text.
    ASSERT_EQ(cli->Run({"generate", "--seed", "7", "--threshold", "10", "--template",
                        (cli->home / "t.txt").string(), "--macros", (cli->home / "m.tag").string(),
                        "--report", (cli->home / "r.csv").string()}),
              0)
        << cli->err.str();
    // Nothing on standard error: neither encoding may bring a note or a warning, for instance
    // about characters that could not be kept.
    EXPECT_EQ(cli->err.str(), "");
  }
  const std::string report = windows.home.Read("r.csv");
  EXPECT_EQ(utf8.home.Read("r.csv"), report);
  const Lines rows = SplitLines(report);
  // The header and twelve copies, one for each line of the longest list.
  EXPECT_EQ(rows.size(), 13u);
  // Some copies are rejected, and some after the first accepted.
  EXPECT_TRUE(std::any_of(rows.begin() + 1, rows.end(), [](auto& r) { return ReportField(r, 2) == "0"; }));
  // begin() + 2 skips the header and copy 0, which is accepted with nothing before it, so a later
  // copy has to pass on its own measure.
  EXPECT_TRUE(std::any_of(rows.begin() + 2, rows.end(), [](auto& r) { return ReportField(r, 2) == "1"; }));
  size_t articles = 0;
  // The walk goes over the articles of one project and reads the same name in the other. It would
  // not notice extra files in the second, which is why the counts are compared after it.
  for (const auto& entry : std::filesystem::directory_iterator(windows.home / "articles")) {
    const std::string name = "articles/" + entry.path().filename().string();
    EXPECT_EQ(utf8.home.Read(name), windows.home.Read(name)) << name;
    ++articles;
  }
  EXPECT_EQ(utf8.Articles(), articles);
  // Ten bytes are ten characters only in Windows-1251, so this shows the encoding of the articles,
  // which is the same for the UTF-8 project. "зе" begins "зеленый", the first variant of the first
  // macro.
  EXPECT_EQ(windows.home.Read("articles/0.txt").substr(0, 10), W("<p>Этот зе"));
}

// Goes through the sources of the setting in turn: the default, a flag, the profile, and a flag
// against the profile.
TEST(CliTest, EncodingOfArticlesFromTheProfileOrTheCommandLine) {
  Cli cli;
  const auto templ = cli.home.Write("t.txt", W("<p>Чай $a</p>\r\n"));
  const auto tags = cli.home.Write("m.tag", "a|||0|||1&2\r\n");
  const std::vector<std::string> files = {"--template", templ.string(), "--macros", tags.string(), "--html"};
  // Runs generate with the common files and the given flags, and returns the page of the second
  // copy, whose variant is "2". The check inside is an EXPECT because gtest's ASSERT returns
  // without a value and would not compile in a lambda that returns a string.
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"generate", "--no-history"};
    args.insert(args.end(), files.begin(), files.end());
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(cli.Run(args), 0) << cli.err.str();
    return cli.home.Read("articles/1.html");
  };
  EXPECT_NE(run({}).find(W("charset=windows-1251\">")), std::string::npos);
  // The name is accepted in capitals too, while the page states it in lower case.
  EXPECT_NE(run({"--encoding", "UTF-8"}).find("charset=utf-8\">"), std::string::npos);
  cli.home.Write("profile.txt", "20#1\r\n");
  // No flag this time, so UTF-8 can only come from the profile. The expected text is the plain
  // literal, without W, and so matches UTF-8 bytes alone.
  const std::string page = run({});
  EXPECT_NE(page.find("<body>\r\n<p>Чай 2</p>\r\n"), std::string::npos) << page;
  // The profile still says UTF-8, and the flag overrides it for this run.
  EXPECT_NE(run({"--encoding", "windows-1251"}).find(W("<p>Чай 2</p>")), std::string::npos);
}

// The example is laid out as an installation has it, in share beside the bin folder of the
// executable. The home folder named does not exist yet, so the run has to make it, fill it and
// then generate from it.
TEST(CliTest, AFreshProgramFolderGetsTheShippedExample) {
  Cli cli;
  cli.installed.Write("share/tavrelo/demo/text.txt", "<p>$a</p>\r\n");
  cli.installed.Write("share/tavrelo/demo/tags.tag", "a|||0|||x&y\r\n");
  const auto home = cli.home / "new";
  // RunCli is called directly so that the test chooses the home folder and the folder of the
  // executable itself.
  ASSERT_EQ(cli::RunCli({"generate", "--home", home.string()}, cli.in, cli.out, cli.err,
                        {.executableFolder = cli.installed / "bin"}),
            0)
      << cli.err.str();
  EXPECT_EQ(cli.home.Read("new/demo/tags.tag"), "a|||0|||x&y\r\n");
  // The second copy, with the variant y of the shipped macro: the example was not only copied but
  // also used as the project of this same run.
  EXPECT_EQ(cli.home.Read("new/articles/1.txt"), "<p>y</p>\r\n");
}

// compare reads two files and nothing else: the program folder is neither chosen nor made.
TEST(CliTest, CompareLeavesTheProgramFolderAlone) {
  Cli cli;
  // The example is in place, so a command that did set up the program folder would find all it
  // needs and would leave the folder behind.
  cli.installed.Write("share/tavrelo/demo/text.txt", "<p>$a</p>\r\n");
  const std::string text = cli.home.Write("a.txt", "text\r\n").string();
  const auto home = cli.home / "new";
  // The home folder is offered through tavreloHome, the way a command that needs one would find
  // it. Comparing a file with itself keeps the files aside and leaves only the folder to look at.
  EXPECT_EQ(cli::RunCli({"compare", text, text}, cli.in, cli.out, cli.err,
                        {.executableFolder = cli.installed / "bin", .tavreloHome = home.string()}),
            0)
      << cli.err.str();
  EXPECT_FALSE(std::filesystem::exists(home));
}

// Takes one pair of sentences through the options, where the percentages can be worked out by
// hand. The second sentence differs from the first in three words: "Коты", "сидели" and
// "смотрели".
TEST(CliTest, ComparesTwoFiles) {
  Cli cli;
  const std::string a =
      W("<p>Кот сидел на окне и смотрел, как падает снег на тихую улицу старого города.</p>");
  const std::string b =
      W("<p>Коты сидели на окне и смотрели, как падает снег на тихую улицу старого города.</p>");
  cli.home.Write("a.html", a);
  cli.home.Write("b.html", b);
  cli.home.Write("empty.txt", "");
  const std::string fa = (cli.home / "a.html").string();
  const std::string fb = (cli.home / "b.html").string();
  // Stop words are dropped as a run drops them: ten words are left, one shingle, so it says so.
  EXPECT_EQ(cli.Run({"compare", fa, fa}), 0);
  EXPECT_EQ(
      cli.out.str(),
      "Процент совпадений в текстах: 100% (в тексте не больше 10 слов: он сравнивается целиком, "
      "поэтому только 0% или 100%)\nНового текста во втором тексте: 0% (шинглы из 4 слов, без служебных "
      "слов, слова усечены до основ)\n");
  EXPECT_EQ(cli.Run({"compare", fa, fb, "--keep-stop-words"}), 0);
  // Fourteen words, four shingles: lemmatised, only "кот"/"коты" differ and spoil the first shingle.
  EXPECT_EQ(FirstLine(cli.out.str()), "Процент совпадений в текстах: 75%\n");
  // Without lemmatising, "смотрел" and "смотрели" differ too. It is the sixth word, and the four
  // shingles start at words 1 to 4 and are ten words long, so each of them holds it and none
  // matches.
  EXPECT_EQ(cli.Run({"compare", fa, fb, "--no-lemmatize", "--keep-stop-words"}), 0);
  EXPECT_EQ(FirstLine(cli.out.str()), "Процент совпадений в текстах: 0%\n");
  // Four-word shingles: ten of them, and "кот"/"коты" spoil only the first.
  EXPECT_EQ(cli.Run({"compare", fa, fb, "--keep-stop-words", "--shingle-words", "4"}), 0);
  // Nine shingles of ten still match, 90%. The shorter the shingle, the fewer of them one changed
  // word can spoil, so the percentage rises from 75.
  EXPECT_EQ(FirstLine(cli.out.str()), "Процент совпадений в текстах по шинглам из 4 слов: 90%\n");
  EXPECT_EQ(cli.Run({"compare", fa, fa, "--shingle-words", "10"}), 0);
  EXPECT_NE(cli.out.str().find("(в тексте не больше 10 слов"), std::string::npos) << cli.out.str();
  // An empty file is an error on standard error that names it; a text of one word compares.
  EXPECT_EQ(cli.Run({"compare", fa, (cli.home / "empty.txt").string(), "--shingle-words", "3"}), 1);
  // The failed run prints no percentage, so an empty file cannot be mistaken for a text with 0% in
  // common.
  EXPECT_EQ(cli.out.str(), "");
  EXPECT_EQ(cli.err.str(),
            "Ошибка: Сравнивать нечего: файл «" + (cli.home / "empty.txt").string() + "» пуст\n");
  cli.home.Write("one.txt", "слово\r\n");
  EXPECT_EQ(cli.Run({"compare", (cli.home / "one.txt").string(), (cli.home / "one.txt").string()}), 0);
}

// The similarity in the report of a run and the one that compare works out from the written files
// must be the same number, though one is measured while the copies are built and the other after
// reading them back.
TEST(CliTest, CompareMeasuresAsTheRunDoes) {
  // Ten and four words are both tried, because the wording of compare differs between them and the
  // measure must agree in each.
  for (const std::string words : {"10", "4"}) {
    Cli cli;
    cli.CopyDemo();
    // --first-only makes the similarity in the report the one to copy 0, which is what compare is
    // given below. Against all the earlier copies the number could be that of another pair. The
    // loose limits keep all six articles on disk.
    ASSERT_EQ(
        cli.Run({"generate", "--seed", "5", "--first-only", "--threshold", "100", "--min-novelty", "0",
                 "--max-copies", "6", "--report", (cli.home / "r.csv").string(), "--shingle-words", words}),
        0)
        << cli.err.str();
    const Lines report = SplitLines(cli.home.Read("r.csv"));
    for (int k = 1; k <= 5; ++k) {
      // Row 0 is the header, so copy k stands in row k + 1.
      const std::string similarity = ReportField(report[k + 1], 1);
      ASSERT_EQ(cli.Run({"compare", (cli.home / "articles/0.txt").string(),
                         (cli.home / ("articles/" + std::to_string(k) + ".txt")).string(), "--shingle-words",
                         words}),
                0);
      // For shingles of ten words the output does not mention the size, for other sizes it does.
      const std::string measure = words == "10" ? "" : " по шинглам из " + words + " слов";
      EXPECT_EQ(FirstLine(cli.out.str()),
                "Процент совпадений в текстах" + measure + ": " + similarity + "%\n")
          << k;
    }
  }
}

// Builds a dictionary of one linked pair and lets synonyms work on templates in place, into other
// files, on markup and in UTF-8. The later steps use the macro file that the earlier ones wrote.
TEST(CliTest, SynonymsRewriteTheTemplateAndAddMacros) {
  Cli cli;
  SynonymDictionary dict;
  for (const char* text : {"чай", "напиток"}) {
    DictionaryEntry word;
    word.SetText(W(text));
    dict.AddWord(word, true);
  }
  // Linked both ways, as sure a pair as the finder's usual confidence takes.
  dict.WordAt(0).AddLink(1);
  // AddLink goes one way only, so the pair needs a call on each entry. Entries are numbered in the
  // order they were added: 0 is "чай", 1 is "напиток".
  dict.WordAt(1).AddLink(0);
  dict.SaveToFile(cli.home / "base.dic");
  // Kept to show below that the command only reads the dictionary and does not save it again.
  const std::string dictBytes = cli.home.Read("base.dic");
  const auto templ = cli.home.Write("t.txt", W("Чай и чай\r\n"));
  const auto tags = cli.home / "t.tag";

  EXPECT_NE(cli.Run({"synonyms", "--template", templ.string()}), 0);  // nowhere to put the macros
  ASSERT_EQ(cli.Run({"synonyms", "--template", templ.string(), "--macros", tags.string()}), 0)
      << cli.err.str();
  // Two words but one macro: "Чай" and "чай" differ only in case and refer to the same entry.
  EXPECT_EQ(cli.out.str(), "Заменено слов на ссылки: 2, добавлено макросов: 1\n");
  // The reference keeps the capital of the word it replaces, while the macro is stored in lower
  // case. Names are matched without regard to case, so both references lead to it.
  EXPECT_EQ(cli.home.Read("t.txt"), W("$Чай_0 и $чай_0\r\n"));
  EXPECT_EQ(cli.home.Read("t.tag"), W("чай_0|||1|||чай&напиток\r\n"));
  EXPECT_EQ(cli.home.Read("base.dic"), dictBytes);

  ASSERT_EQ(cli.Run({"synonyms", "--template", templ.string(), "--macros", tags.string(), "--out-template",
                     (cli.home / "o.txt").string(), "--out-macros", (cli.home / "o.tag").string()}),
            0);
  // The template was rewritten by the run before, and references are not words to replace, so a
  // second run finds nothing. The output files are written even so, the template unchanged.
  EXPECT_EQ(cli.out.str(), "Заменено слов на ссылки: 0, добавлено макросов: 0\n");
  EXPECT_EQ(cli.home.Read("o.txt"), cli.home.Read("t.txt"));

  // Markup stays as it is unless --all-text says otherwise.
  const auto page = cli.home.Write("p.html", W("<img alt=\"чай\"> чай\r\n"));
  ASSERT_EQ(cli.Run({"synonyms", "--template", page.string(), "--macros", tags.string()}), 0);
  EXPECT_EQ(cli.home.Read("p.html"), W("<img alt=\"чай\"> $чай_0\r\n"));
  // The page was rewritten in place by the last run, so it is put back before --all-text is tried
  // on the same text.
  cli.home.Write("p.html", W("<img alt=\"чай\"> чай\r\n"));
  ASSERT_EQ(cli.Run({"synonyms", "--template", page.string(), "--macros", tags.string(), "--all-text"}), 0);
  EXPECT_EQ(cli.home.Read("p.html"), W("<img alt=\"$чай_0\"> $чай_0\r\n"));
  // Files read in UTF-8 are written back in UTF-8; a new macro file is Windows-1251.
  cli.home.Write("u.txt", "\xEF\xBB\xBFЧай\r\n");
  ASSERT_EQ(cli.Run({"synonyms", "--template", (cli.home / "u.txt").string(), "--macros",
                     (cli.home / "new.tag").string()}),
            0);
  // The BOM is kept and the reference comes after it, so the file is still recognised as UTF-8.
  EXPECT_EQ(cli.home.Read("u.txt"), "\xEF\xBB\xBF$Чай_0\r\n");
  EXPECT_EQ(cli.home.Read("new.tag"), W("чай_0|||1|||чай&напиток\r\n"));

  // An empty dictionary finds nothing, and says how to fill it, as the window does.
  Cli empty;
  const auto text = empty.home.Write("t.txt", W("Чай\r\n"));
  // An empty dictionary is no error: the status stays 0, and the advice comes as a note on
  // standard error.
  ASSERT_EQ(empty.Run({"synonyms", "--template", text.string(), "--macros", (empty.home / "m.tag").string()}),
            0);
  EXPECT_TRUE(empty.err.str().starts_with("Замечание: Словарь синонимов пуст: ")) << empty.err.str();
}

// One text, "Воды и вода", shows what each flag adds: "Воды" is another form of an entry and "и"
// is a stop word, so with no flags only "вода" is replaced.
TEST(CliTest, SynonymsInOtherFormsAndStopWords) {
  Cli cli;
  // Two linked pairs: "вода" with "влага", and "и" with "да". The number in a macro's name follows
  // the entry, so "вода" gives вода_0 and "и", the third entry, gives и_2.
  test::DictionaryOf({"вода", "влага", "и", "да"}, {{0, 1}, {2, 3}}).SaveToFile(cli.home / "base.dic");
  const auto folder = test::WriteHunspellFixture(cli.home);
  const auto templ = cli.home / "t.txt";
  const auto tags = cli.home / "t.tag";
  // The flags of a case, then the expected output, template and macro file. With word forms the
  // variants are put in the form found in the text, "воды" with "влаги", and get a macro apart
  // from that of "вода".
  struct Case {
    std::vector<std::string> flags;
    const char* out;
    const char* text;
    const char* macros;
  } cases[] = {
      {{},
       "Заменено слов на ссылки: 1, добавлено макросов: 1\n",
       "Воды и $вода_0\r\n",
       "вода_0|||1|||вода&влага\r\n"},
      {{"--with-stop-words"},
       "Заменено слов на ссылки: 2, добавлено макросов: 2\n",
       "Воды $и_2 $вода_0\r\n",
       "вода_0|||1|||вода&влага\r\nи_2|||1|||и&да\r\n"},
      {{"--word-forms", "--hunspell-dir", folder.string()},
       "Заменено слов на ссылки: 2 (из них в другой форме: 1), добавлено макросов: 2\n",
       "$Воды_0 и $вода_0\r\n",
       "вода_0|||1|||вода&влага\r\nводы_0|||1|||воды&влаги\r\n"},
  };
  for (const Case& c : cases) {
    // Each run rewrites the template and adds to the macro file, so both are reset here. Otherwise
    // a later case would find references in place of words, and macros of the case before.
    cli.home.Write("t.txt", W("Воды и вода\r\n"));
    std::filesystem::remove(tags);
    std::vector<std::string> args = {"synonyms",    "--template",   templ.string(), "--macros",
                                     tags.string(), "--confidence", "bold"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    ASSERT_EQ(cli.Run(args), 0) << cli.err.str();
    EXPECT_EQ(cli.out.str(), c.out);
    EXPECT_EQ(cli.home.Read("t.txt"), W(c.text));
    EXPECT_EQ(cli.home.Read("t.tag"), W(c.macros));
  }

  // Without the dictionary nothing is written, and the message says what to install.
  cli.home.Write("t.txt", W("Воды\r\n"));
  EXPECT_NE(cli.Run({"synonyms", "--template", templ.string(), "--macros", tags.string(), "--word-forms",
                     "--hunspell-dir", (cli.home / "none").string()}),
            0);
  // --word-forms cannot work without the Hunspell dictionary, and the command stops instead of
  // going on with plain matching. The template below must still be as it was.
  EXPECT_NE(cli.err.str().find("hunspell-ru"), std::string::npos) << cli.err.str();
  EXPECT_EQ(cli.home.Read("t.txt"), W("Воды\r\n"));
}

// Each reference that has no macro yet gets one with its own name as the only variant, so a
// project can be started from the template and filled in later.
TEST(CliTest, CollectFromTemplateAndVariants) {
  Cli cli;
  const auto templ = cli.home.Write("t.txt", "$h1 $H1 $two\r\n");
  const auto tags = cli.home / "m.tag";
  ASSERT_EQ(cli.Run({"collect", "--template", templ.string(), "--macros", tags.string()}), 0)
      << cli.err.str();
  // Three references but two macros, since $h1 and $H1 differ only in case.
  EXPECT_EQ(cli.out.str(), "Добавлено макросов: 2\n");
  EXPECT_EQ(cli.home.Read("m.tag"), "h1|||0|||h1\r\ntwo|||0|||two\r\n");

  cli.home.Write("m.tag", "a|||0|||x $b&y\r\n");
  ASSERT_EQ(cli.Run({"collect", "--macros", tags.string(), "--from-variants"}), 0) << cli.err.str();
  // $b is found within a variant of a. The macro that was there stays untouched, and the new one
  // is added after it.
  EXPECT_EQ(cli.home.Read("m.tag"), "a|||0|||x $b&y\r\nb|||0|||b\r\n");
  // A file of LF line ends keeps them.
  cli.home.Write("m.tag", "a|||0|||x $c&y\n");
  ASSERT_EQ(cli.Run({"collect", "--macros", tags.string(), "--from-variants"}), 0) << cli.err.str();
  EXPECT_EQ(cli.home.Read("m.tag"), "a|||0|||x $c&y\nc|||0|||c\n");
  EXPECT_NE(cli.Run({"collect", "--macros", tags.string()}), 0);  // no template to collect from
}

// Takes spintax apart into a template, macros and a variants file, then exports it back, so that a
// loss in either direction shows in the text.
TEST(CliTest, SpintaxImportWritesTemplateMacrosAndVariantsFiles) {
  Cli cli;
  // UTF-8 in, Windows-1251 with CR LF out; a group whose variants hold the separator goes to a file; the
  // macros join those of the macro file, whose "цена" is taken.
  const auto spintax = cli.home.Write("in.txt", "{Цена|Стоимость}: {5&6|7}\n{a|b\\\\|}");
  // This macro takes the name that the first group would get from its first variant, "Цена" in
  // lower case, so the import must pick another one, цена2.
  const auto tags = cli.home.Write("m.tag", W("цена|||0|||x\r\n"));
  const std::string templ = (cli.home / "t.txt").string();
  ASSERT_EQ(cli.Run({"spintax", "import", spintax.string(), "--template", templ, "--macros", tags.string(),
                     "--random"}),
            0)
      << cli.err.str();
  EXPECT_EQ(cli.out.str(),
            "Создано макросов: 3, файлов вариантов: 1 (в «" + (cli.home / "spintax").string() + "»)\n");
  EXPECT_EQ(cli.err.str(), "");
  // Each group became a reference named after its first variant: цена2, 5 and a. The LF of the
  // source is CR LF here, and the last line has got a line end it did not have.
  EXPECT_EQ(cli.home.Read("t.txt"), W("$цена2: $5\r\n$a\r\n"));
  // The macro that was there stays first. The new ones are random because of --random. The third
  // group has three variants, "a", "b" with a backslash, and an empty one, hence the separator at
  // the end of its line.
  EXPECT_EQ(cli.home.Read("m.tag"),
            W("цена|||0|||x\r\nцена2|||1|||Цена&Стоимость\r\n5|||1|||\\spintax\\5.txt\r\n"
              "a|||1|||a&b\\&\r\n"));
  // "5&6" holds the separator of variants and could not be told from two variants in the macro
  // file. In a file with one variant to a line it stays whole.
  EXPECT_EQ(cli.home.Read("spintax/5.txt"), "5&6\r\n7\r\n");

  // Exported again, the template gives the spintax back, escapes and all.
  const std::string out = (cli.home / "out.txt").string();
  ASSERT_EQ(cli.Run({"spintax", "export", "--template", templ, "--macros", tags.string(), out}), 0)
      << cli.err.str();
  EXPECT_EQ(cli.out.str(), "Спинтакс записан в «" + out + "»: групп в фигурных скобках 3\n");
  // The backslash is doubled again as spintax needs it, and the variants "5&6" and "7" come back
  // from their file. The macro "цена" that was there before has no reference in the template, so
  // it leaves no trace.
  EXPECT_EQ(cli.home.Read("out.txt"), W("{Цена|Стоимость}: {5&6|7}\r\n{a|b\\\\|}\r\n"));
}

// Two outputs that are one file, however named, are refused before either is written.
TEST(CliTest, TwoOutputsThatAreOneFileAreRefused) {
  Cli cli;
  const auto spintax = cli.home.Write("offer.txt", "{a|b}");
  const auto x = cli.home.Write("x", "mine");
  // The target is relative to the folder of the link, so both names lead to the file x. Comparing
  // the paths as text would miss this.
  std::filesystem::create_symlink("x", cli.home / "link-to-x");
  cli.home.Write("t.txt", W("Хороший чай.\r\n"));
  // The first and the last case use the link, the second gives the same path twice. The last has
  // no template at all, and still the clash of the two outputs is what gets reported.
  const struct {
    std::vector<std::string> args;
    const char* names;
  } cases[] = {
      {{"spintax", "import", spintax.string(), "--template", x.string(), "--macros",
        (cli.home / "link-to-x").string()},
       "Шаблон и файл макросов указывают на один файл"},
      {{"synonyms", "--template", (cli.home / "t.txt").string(), "--out-template", x.string(), "--out-macros",
        x.string()},
       "Шаблон и файл макросов указывают на один файл"},
      {{"generate", "--report", x.string(), "--chart", (cli.home / "link-to-x").string()},
       "Отчет (--report) и диаграмма (--chart) указывают на один файл"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cli.Run(c.args), 1) << c.args[0];
    EXPECT_NE(cli.err.str().find(c.names), std::string::npos) << cli.err.str();
    // The text of x must survive each refusal, since the check comes before either output is
    // opened.
    EXPECT_EQ(cli.home.Read("x"), "mine") << c.args[0];
  }
  EXPECT_EQ(cli.home.Read("t.txt"), W("Хороший чай.\r\n"));
}

// Covers refusals, which must write no file, and warnings, which let the import go on but are said
// on standard error.
TEST(CliTest, SpintaxErrorsAndWarnings) {
  Cli cli;
  const std::string templ = (cli.home / "t.txt").string();
  const std::string tags = (cli.home / "m.tag").string();
  const auto open = cli.home.Write("open.txt", "ok\r\n{a|{b}");
  EXPECT_EQ(cli.Run({"spintax", "import", open.string(), "--template", templ, "--macros", tags}), 1);
  EXPECT_EQ(cli.err.str(), "Ошибка: " + open.string() + ":2:1: Скобка «{» не закрыта\n");
  EXPECT_FALSE(std::filesystem::exists(templ));
  EXPECT_FALSE(std::filesystem::exists(tags));

  // Deeper than the profile's nesting, and a character Windows-1251 has no form for.
  cli.home.Write("profile.txt", "18#2\r\n");
  // Three groups, one within another, need a nesting of 3 where the profile allows 2. Ω is the one
  // character counted in the warning.
  const auto deep = cli.home.Write("deep.txt", "{a|{b|{c|Ω}}}");
  // The import succeeds in spite of both warnings: the files are written, and the export below
  // reads them.
  ASSERT_EQ(cli.Run({"spintax", "import", deep.string(), "--template", templ, "--macros", tags}), 0);
  EXPECT_NE(cli.err.str().find("»: 1 символ"), std::string::npos) << cli.err.str();
  EXPECT_NE(cli.err.str().find("Предупреждение: Шаблону нужна вложенность макросов 3, а в настройках 2"),
            std::string::npos)
      << cli.err.str();
  EXPECT_EQ(
      cli.Run({"spintax", "export", "--template", templ, "--macros", tags, (cli.home / "o.txt").string()}),
      1);
  // Two levels of replacement open a and b and leave the reference to c in the text. The export
  // refuses this, because the result would be spintax with a macro name in it.
  EXPECT_NE(cli.err.str().find("Макрос «c» остается в тексте после 2 уровней вложенности"), std::string::npos)
      << cli.err.str();
  EXPECT_FALSE(std::filesystem::exists(cli.home / "o.txt"));

  EXPECT_NE(cli.Run({"spintax", "export", "--template", templ, (cli.home / "o.txt").string()}), 0);
  EXPECT_NE(cli.err.str().find("--macros"), std::string::npos) << cli.err.str();
  EXPECT_EQ(cli.Run({"spintax", "--help"}), 0);
  EXPECT_NE(cli.out.str().find("import"), std::string::npos) << cli.out.str();
}

// The steps form one story on one dictionary: each works on the entries and links that the earlier
// ones left, so a step put in or moved changes what the later ones must expect.
TEST(CliTest, DictCommandsChangeAndListTheDictionary) {
  Cli cli;
  const std::string home = cli.home.path().string();
  // A list line holds the number of the entry, its text, its morphology and its links. "link"
  // counts directions, hence 2 for a pair and 1 with --one-way. Texts are found without regard to
  // case and also by number. When two entries share a text, only the number tells them apart.
  struct Step {
    std::vector<std::string> args;
    int status;
    std::string out;  // the whole output, or for a failure a part of the error message
  } steps[] = {
      {{"dict", "add", "кот", "--home", home, "--morphology", "1"}, 0, "Добавлена запись 0 (кот)\n"},
      {{"dict", "group", "кошка", "", "котяра"}, 0, "Добавлена связка: 1 (кошка) 2 (котяра)\n"},
      {{"dict", "link", "кот", "Кошка"}, 0, "Добавлено связей: 2\n"},
      {{"dict", "link", "0", "1"}, 0, "Связь уже есть\n"},
      {{"dict", "link", "кот", "котяра", "--one-way"}, 0, "Добавлено связей: 1\n"},
      {{"dict", "list"}, 0, "0\tкот\t1\tкошка|котяра\n1\tкошка\t0\tкотяра|кот\n2\tкотяра\t0\tкошка\n"},
      {{"dict", "list", "котами"}, 0, "0\tкот\t1\tкошка|котяра\n"},
      {{"dict", "unlink", "кот", "кошка", "--one-way"}, 0, "Удалено связей: 1\n"},
      {{"dict", "unlink", "кот", "кошка", "--one-way"}, 1, "Записи 0 (кот) и 1 (кошка) не связаны"},
      {{"dict", "add", "Кот"}, 1, "«Кот» уже есть в словаре: запись 0 (кот). Вторую запись с тем же текстом"},
      {{"dict", "add", "кот", "--duplicate"}, 0, "Добавлена запись 3 (кот)\n"},
      {{"dict", "delete", "кот"},
       1,
       "«кот» называет несколько записей: 0 (кот), 3 (кот); укажите номер записи"},
      {{"dict", "delete", "3"}, 0, "Удалена запись 3 (кот)\n"},
      {{"dict", "delete", "пёс"}, 1, "В словаре нет записи «пёс»"},
      {{"dict", "link", "кот", "кот"}, 1, "не связывается сама с собой"},
      {{"dict", "add", "Ωмега"}, 1, "символы, которых нет в Windows-1251"},
      {{"dict", "add", "x", "--morphology", "4"}, 2, "Значение параметра --morphology должно быть от 0 до 3"},
      {{"dict", "list"}, 0, "0\tкот\t1\tкотяра\n1\tкошка\t0\tкотяра|кот\n2\tкотяра\t0\tкошка\n"},
  };
  for (const Step& step : steps) {
    const int status = cli.Run(step.args);
    EXPECT_EQ(status, step.status) << step.args[1] << " " << cli.err.str();
    // Output of a success is compared whole, as it is short and fixed. For a failure a part of the
    // message is enough, and this also serves the step that ends with the usage status 2.
    if (step.status == 0) {
      EXPECT_EQ(cli.out.str(), step.out) << step.args[1];
    } else {
      EXPECT_NE(cli.err.str().find(step.out), std::string::npos) << cli.err.str();
    }
  }
  // The entries are in base.dic as the dictionary page would have saved them.
  SynonymDictionary dict;
  dict.LoadFromFile(cli.home / "base.dic");
  ASSERT_EQ(dict.Count(), 3);
  // Four entries were added, numbered 0 to 3. Deleting entry 3 does not give its number back, so
  // the next one is 4.
  EXPECT_EQ(dict.NextID, 4);
  EXPECT_EQ(dict.WordAt(0).Morphology, 1);
}

// Imports a plain list and a thesaurus into one dictionary and exports it in both encodings. The
// saved base.dic is compared as bytes to show which commands change it.
TEST(CliTest, DictImportAndExport) {
  Cli cli;
  const auto list = cli.home.Write("list.txt", W("кот, кошка\r\nпёс|собака|\r\n"));
  ASSERT_EQ(cli.Run({"dict", "import", list.string()}), 0) << cli.err.str();
  // The two lines use different separators, a comma and a bar. Two pairs linked both ways make
  // four links, and the bar at the end of the second line leaves one empty text, which is skipped
  // and counted.
  EXPECT_EQ(cli.out.str(),
            "Список синонимов: добавлено записей: 4, использовано имевшихся: 0, добавлено связей: 4\n"
            "Пропущено текстов: 1 (пустых — 1)\n");
  const std::string saved = cli.home.Read("base.dic");

  ASSERT_EQ(cli.Run({"dict", "export", (cli.home / "out.txt").string(), "--encoding", "utf-8"}), 0);
  EXPECT_EQ(cli.out.str(), "Записано строк: 4\n");
  // One line for each entry with its links after it, so a pair linked both ways appears twice,
  // once from either side.
  EXPECT_EQ(cli.home.Read("out.txt"), "кот|кошка\r\nкошка|кот\r\nпёс|собака\r\nсобака|пёс\r\n");
  ASSERT_EQ(cli.Run({"dict", "export", (cli.home / "out.txt").string()}), 0);
  EXPECT_EQ(cli.home.Read("out.txt"), W("кот|кошка\r\nкошка|кот\r\nпёс|собака\r\nсобака|пёс\r\n"));
  EXPECT_NE(cli.Run({"dict", "export", "x.txt", "--encoding", "koi8-r"}), 0);

  // A thesaurus that does not parse names its line and changes nothing; --with-similar takes similar terms.
  const auto thesaurus = cli.home.Write("th.dat", "KOI8-R\nkot|2\n(x)|a\n");
  // The second line promises two lines of meanings and only one follows, so the import is refused
  // as a whole, and not cut short with what was read.
  EXPECT_EQ(cli.Run({"dict", "import", thesaurus.string()}), 1);
  EXPECT_NE(cli.err.str().find("th.dat», строка 2: значений указано 2, а строк до конца файла 1"),
            std::string::npos)
      << cli.err.str();
  EXPECT_EQ(cli.home.Read("base.dic"), saved);
  cli.home.Write("th.dat", "UTF-8\nкот|1\n(сходный термин)|котофей\n");
  // The only term is marked as a similar one. Without --with-similar it is passed over, which is a
  // success that leaves the dictionary as it was.
  ASSERT_EQ(cli.Run({"dict", "import", thesaurus.string()}), 0);
  EXPECT_EQ(cli.home.Read("base.dic"), saved);
  ASSERT_EQ(cli.Run({"dict", "import", thesaurus.string(), "--with-similar"}), 0);
  // "котофей" is the entry added and "кот" the one already there. The thesaurus gives one link,
  // from "кот" to "котофей", and none back.
  EXPECT_EQ(cli.out.str(),
            "Тезаурус: добавлено записей: 1, использовано имевшихся: 1, добавлено связей: 1\n"
            "Пропущенных текстов нет\n");

  // A save that fails leaves base.dic whole and says why.
  const std::string before = cli.home.Read("base.dic");
  // The fault is not tied to the fixture and stays set until it is cleared two lines on. The check
  // in between is an EXPECT, so a failure there cannot leave the test early and make later saves
  // fail too.
  SetReplaceFaultForTesting([](ReplaceStep step) { return step == ReplaceStep::kWrite; });
  EXPECT_EQ(cli.Run({"dict", "add", "ёж"}), 1);
  SetReplaceFaultForTesting({});
  EXPECT_NE(cli.err.str().find("base.dic"), std::string::npos) << cli.err.str();
  // The new contents could not be written, and the earlier file must still be there byte for byte,
  // not emptied or half replaced.
  EXPECT_EQ(cli.home.Read("base.dic"), before);
}

// Depends on a package of the system, so it is skipped where the thesaurus is not installed and
// does not fail there.
TEST(CliTest, DictImportsTheInstalledThesaurus) {
  if (InstalledThesaurus().empty()) GTEST_SKIP() << "mythes-ru is not installed";
  Cli cli;
  // With no file named, import takes the installed thesaurus.
  ASSERT_EQ(cli.Run({"dict", "import"}), 0) << cli.err.str();
  EXPECT_NE(cli.out.str().find("Тезаурус: добавлено записей: "), std::string::npos);
  ASSERT_EQ(cli.Run({"dict", "list", "абзац"}), 0);
  // The search starts at the tab after the entry's number, because the number depends on the
  // thesaurus that is installed.
  EXPECT_NE(cli.out.str().find("\tабзац\t0\tотступ\n"), std::string::npos) << cli.out.str();
}

}  // namespace
}  // namespace tavrelo
