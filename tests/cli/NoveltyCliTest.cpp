// New text on the command line: the run's minimum and profile, the history between runs and its commands,
// and a folder of published texts.

#include <gtest/gtest.h>

#include "tests/cli/CliFixture.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The same copies a second time are new against nothing but the history; taking the run out of it again
// makes them new again. Without the history the runs know nothing of each other.
TEST(NoveltyCliTest, TheHistoryRemembersAcceptedCopiesBetweenRuns) {
  Cli cli;
  cli.CopyDemo();
  const std::vector<std::string> run = {"generate", "--seed",      "4",   "--max-copies",
                                        "30",       "--threshold", "100", "--min-novelty",
                                        "20",       "--clear"};
  ASSERT_EQ(cli.Run(run), 0) << cli.err.str();
  ASSERT_TRUE(Has(cli.out.str(), "В историю добавлено копий: ")) << cli.out.str();
  const size_t firstAccepted = cli.Articles();
  ASSERT_GT(firstAccepted, 0u);
  EXPECT_EQ(cli.Run({"history", "show"}), 0);
  EXPECT_TRUE(cli.out.str().starts_with("Копий: " + std::to_string(firstAccepted) + " из 1 запуска"))
      << cli.out.str();

  ASSERT_EQ(cli.Run(run), 0) << cli.err.str();
  EXPECT_TRUE(Has(cli.out.str(), ") - 0 из 30\n")) << cli.out.str();
  EXPECT_EQ(cli.Articles(), 0u);
  std::vector<std::string> noHistory = run;
  noHistory.push_back("--no-history");
  ASSERT_EQ(cli.Run(noHistory), 0);
  EXPECT_EQ(cli.Articles(), firstAccepted);
  EXPECT_FALSE(Has(cli.out.str(), "В историю"));

  // Taking a run out asks first, as clearing does.
  EXPECT_EQ(cli.Run({"history", "forget-last"}), 1);
  EXPECT_TRUE(Has(cli.err.str(), "Убрать из истории копии запуска ")) << cli.err.str();
  cli.in.clear();
  cli.in.str("да\n");
  EXPECT_EQ(cli.Run({"history", "forget-last"}), 0);
  EXPECT_TRUE(cli.out.str().starts_with("Убрано из истории: копии запуска ")) << cli.out.str();
  EXPECT_TRUE(cli.out.str().ends_with(" (" + std::to_string(firstAccepted) + ")\n")) << cli.out.str();
  EXPECT_EQ(cli.Run({"history", "show"}), 0);
  EXPECT_EQ(cli.out.str(), "История пуста\n");
}

// Clearing asks first: a "no", or no answer at all, keeps the history.
TEST(NoveltyCliTest, ClearingTheHistoryAsksFirst) {
  Cli cli;
  cli.CopyDemo();
  ASSERT_EQ(cli.Run({"generate", "--max-copies", "5", "--threshold", "100", "--min-novelty", "0"}), 0)
      << cli.err.str();
  for (const char* answer : {"н\n", ""}) {
    cli.in.clear();
    cli.in.str(answer);
    EXPECT_EQ(cli.Run({"history", "clear"}), 1);
    EXPECT_TRUE(Has(cli.err.str(), "Удалить историю? Копий: 5 из 1 запуска")) << cli.err.str();
    EXPECT_TRUE(Has(cli.err.str(), "История не удалена")) << cli.err.str();
  }
  cli.in.clear();
  cli.in.str("д\n");
  EXPECT_EQ(cli.Run({"history", "clear"}), 0);
  EXPECT_EQ(cli.out.str(), "История удалена\n");
  EXPECT_EQ(cli.Run({"history", "clear", "--yes"}), 0);
  EXPECT_EQ(cli.out.str(), "История пуста\n");
}

// A folder of published pages counts for one run with --against, and for every run once added to the
// history; what cannot be read is a warning, a folder that is not there an error.
TEST(NoveltyCliTest, PublishedTextsPerRunAndInTheHistory) {
  Cli cli;
  cli.CopyDemo();
  const std::vector<std::string> base = {"generate", "--seed",       "2",        "--max-copies",
                                         "1",        "--threshold",  "100",      "--min-novelty",
                                         "0",        "--no-history", "--report", "-"};
  auto firstNovelty = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(cli.Run(args), 0) << cli.err.str();
    const std::string report = cli.out.str();
    const std::string row = report.substr(report.find("\r\n0,") + 2);
    return std::stoi(row.substr(row.rfind(',', row.find('\r')) + 1));
  };
  EXPECT_EQ(firstNovelty({}), 100);
  // The site: the first copy itself, as a page in a folder of its own, beside a file that is no page.
  ASSERT_EQ(cli.Run({"preview", "0", "--seed", "2", "--max-copies", "1"}), 0);
  const std::string copy = cli.out.str().substr(cli.out.str().find('\n') + 1);
  cli.home.Write("site/blog/page.html", "<html><body>" + copy + "</body></html>");
  cli.home.Write("site/notes.md", copy);
  cli.home.Write("site/broken.txt", "");
  std::filesystem::permissions(cli.home / "site/broken.txt", std::filesystem::perms::none);
  EXPECT_LT(firstNovelty({"--against", (cli.home / "site").string()}), 10);
  EXPECT_EQ(cli.Run({"generate", "--against", (cli.home / "nowhere").string()}), 1);
  EXPECT_TRUE(Has(cli.err.str(), "Папка опубликованных текстов")) << cli.err.str();

  EXPECT_EQ(cli.Run({"history", "add", (cli.home / "site").string()}), 0) << cli.err.str();
  const bool root = ::geteuid() == 0;  // root reads any file
  EXPECT_EQ(cli.out.str(),
            std::string("Добавлено в историю текстов: ") + (root ? "2" : "1") + " из 2 файлов\n");
  if (!root) {
    EXPECT_TRUE(Has(cli.err.str(), "broken.txt")) << cli.err.str();
  }
  std::vector<std::string> withHistory = base;
  withHistory.erase(std::find(withHistory.begin(), withHistory.end(), "--no-history"));
  EXPECT_EQ(cli.Run(withHistory), 0);
  EXPECT_TRUE(Has(cli.out.str(), "\r\n0,0,1,")) << cli.out.str();
  EXPECT_FALSE(Has(cli.out.str(), "\r\n0,0,1,100")) << cli.out.str();
}

// The profile's flags change how new text is counted, and say so; wrong values are refused.
TEST(NoveltyCliTest, ProfileFlags) {
  Cli cli;
  cli.CopyDemo();
  ASSERT_EQ(cli.Run({"generate", "--max-copies", "3", "--no-history", "--novelty-words", "6",
                     "--novelty-stop-words", "classic", "--novelty-forms", "written"}),
            0)
      << cli.err.str();
  EXPECT_TRUE(Has(cli.out.str(), "Новый текст (шинглы из 6 слов, без 14 стоп-слов, слова как написаны): "))
      << cli.out.str();
  EXPECT_EQ(cli.Run({"generate", "--novelty-forms", "lemmas"}), 2);
  EXPECT_EQ(cli.Run({"generate", "--min-novelty", "101"}), 2);
  EXPECT_EQ(cli.Run({"check", "--novelty-words", "10"}), 0) << cli.err.str();
  EXPECT_TRUE(Has(cli.out.str(), "нового текста не больше")) << cli.out.str();
}

}  // namespace
}  // namespace tavrelo
