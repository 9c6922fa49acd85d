// tavrelo-cli and the conventions of the command line: "-" for standard input and output, findings and
// warnings on standard error, output that cannot be written, and input that is no fit.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <streambuf>

#include "base/Cp1251.h"
#include "base/FileReplace.h"
#include "base/TextFile.h"
#include "dictionary/Dictionary.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Standard output on a full disk: nothing written gets there.
class FullBuffer : public std::streambuf {
 protected:
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CliConventionsTest, OutputThatCannotBeWrittenIsAnError) {
  Cli cli;
  cli.CopyDemo();
  const std::vector<std::vector<std::string>> commands = {
      {"--help"}, {"dict", "list"}, {"preview", "1", "--seed", "1"}, {"check"}};
  cli.Run({"dict", "add", "кот"});
  for (const auto& args : commands) {
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(cli::RunCli(args, cli.in, out, err, {.tavreloHome = cli.home.path()}), cli::kExitError)
        << args[0];
    EXPECT_TRUE(Has(err.str(), "Ошибка: не удалось вывести результат на стандартный вывод")) << err.str();
  }
}

// A file written to "-" that cannot get there fails before the command says it is written, with the cause,
// and the file written with it stays as it was.
TEST(CliConventionsTest, AFailedWriteToStandardOutputChangesNothingAndSaysWhy) {
  Cli cli;
  cli.home.Write("offer.txt", "{Привет|Здравствуй}, мир!");
  cli.home.Write("m.tag", "old|||0|||a&b\r\n");
  const std::vector<std::vector<std::string>> commands = {
      {"spintax", "import", "offer.txt", "--template", "-", "--macros", "m.tag"},
      {"spintax", "export", "--template", "offer.txt", "--macros", "m.tag", "-"}};
  for (const auto& args : commands) {
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    std::vector<std::string> inHome = args;
    for (std::string& arg : inHome) {
      if (arg.ends_with(".txt") || arg.ends_with(".tag")) arg = (cli.home / arg).string();
    }
    EXPECT_EQ(cli::RunCli(inHome, cli.in, out, err, {.tavreloHome = cli.home.path()}), cli::kExitError);
    EXPECT_TRUE(Has(err.str(), "Ошибка: Не удалось записать в стандартный вывод")) << err.str();
    EXPECT_FALSE(Has(err.str(), "записан")) << err.str();
    EXPECT_FALSE(Has(err.str(), "Создано макросов")) << err.str();
    EXPECT_FALSE(Has(err.str(), "не удалось вывести результат")) << "said twice: " << err.str();
    EXPECT_EQ(cli.home.Read("m.tag"), "old|||0|||a&b\r\n") << args[1];
  }
}

// Help that goes to no terminal is wrapped at 80 columns, the options' descriptions under one another.
TEST(CliConventionsTest, HelpIsWrappedToEightyColumns) {
  if (::isatty(STDOUT_FILENO)) GTEST_SKIP() << "the help is as wide as this terminal";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"generate", "--help"}, {"synonyms", "--help"}, {"dict", "import", "--help"}}) {
    Cli cli;
    ASSERT_EQ(cli.Run(args), 0);
    std::istringstream lines(cli.out.str());
    size_t longest = 0;
    for (std::string line; std::getline(lines, line);) longest = std::max(longest, FromUtf8(line).size());
    EXPECT_LE(longest, 80u) << args[0];
    EXPECT_GT(longest, 60u) << args[0] << ": the lines are filled";
  }
}

// The program itself, its standard output a pipe that nobody reads any more: a failed write, told on
// standard error and ended with status 1, not a silent death by SIGPIPE.
TEST(CliConventionsTest, AClosedPipeIsAFailedWriteWithStatusOne) {
  int out[2], err[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(err), 0);
  ::close(out[0]);  // the reader is gone
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::execl(TAVRELO_CLI_PROGRAM, TAVRELO_CLI_PROGRAM, "--help", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<size_t>(n));
  ::close(err[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), cli::kExitError);
  EXPECT_TRUE(Has(said, "не удалось вывести результат на стандартный вывод")) << said;
}

// generate publishes no reference as written unless told to: the check's errors on standard error, and
// nothing written.
TEST(CliConventionsTest, GenerateRefusesReferencesThatWouldStayInTheCopies) {
  struct Case {
    const char* name;
    std::string templ;
    std::vector<std::string> extra;
    const char* finding;
  } cases[] = {
      {"an unknown name", "Hello $nope and $a here.\r\n", {}, ":1:7: ошибка: «$nope»: такого макроса нет"},
      {"too little nesting",
       "Hello $a.\r\n",
       {"--max-nesting", "1"},
       ":1:7: ошибка: «$a»: после 1 уровня вложенности в копии может остаться «$b»"},
  };
  for (const Case& c : cases) {
    Cli cli;
    const auto templ = cli.home.Write("t.txt", c.templ);
    const auto tags = cli.home.Write("m.tag", "a|||0|||one&two $b\r\nb|||0|||x\r\n");
    // Every copy accepted, the identical ones too.
    std::vector<std::string> args = {"generate",
                                     "--template",
                                     templ.string(),
                                     "--macros",
                                     tags.string(),
                                     "--report",
                                     (cli.home / "r.csv").string(),
                                     "--threshold",
                                     "100",
                                     "--min-novelty",
                                     "0"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(cli.Run(args), 1) << c.name;
    EXPECT_TRUE(Has(cli.err.str(), templ.string() + c.finding)) << cli.err.str();
    EXPECT_TRUE(Has(cli.err.str(), "Ошибка: Копии не записаны")) << cli.err.str();
    EXPECT_TRUE(Has(cli.err.str(), "--keep-unresolved")) << cli.err.str();
    EXPECT_FALSE(std::filesystem::exists(cli.home / "articles")) << c.name;
    EXPECT_FALSE(std::filesystem::exists(cli.home / "r.csv")) << c.name;

    args.push_back("--keep-unresolved");
    EXPECT_EQ(cli.Run(args), 0) << c.name << cli.err.str();
    EXPECT_TRUE(Has(cli.err.str(), templ.string() + c.finding)) << cli.err.str();
    EXPECT_EQ(cli.Articles(), 2u) << c.name;
  }
}

// "-" is standard input for a file to read and standard output for the one file a command writes; the
// messages then go to standard error.
TEST(CliConventionsTest, DashIsStandardInputAndOutput) {
  Cli cli;
  const std::string home = cli.home.path().string();
  const auto templ = cli.home.Write("t.txt", "$a\r\n");
  const auto tags = cli.home.Write("m.tag", "a|||0|||x&y\r\n");
  const std::string words = W("один два три четыре пять шесть семь восемь девять десять одиннадцать\r\n");
  cli.home.Write("words.txt", words);
  struct Case {
    std::vector<std::string> args;
    std::string in;
    std::string out;  // standard output, whole
    std::string err;  // a part of standard error
  } cases[] = {
      {{"check", "--template", "-", "--macros", tags.string()},
       "$a $typo\n",
       "Копий: 2 по самому длинному списку, сочетаний: 2 · 1 ошибка\n",
       "стандартный ввод:1:4: ошибка: «$typo»"},
      {{"compare", (cli.home / "words.txt").string(), "-"}, words, "Процент совпадений в текстах: 100%", ""},
      {{"spintax", "import", "-", "--template", "-", "--macros", (cli.home / "s.tag").string()},
       "{a|b} c\n",
       "$a c\r\n",
       "Создано макросов: 1"},
      {{"spintax", "export", "--template", templ.string(), "--macros", "-", "-"},
       "a|||0|||p&q\r\n",
       "{p|q}\r\n",
       "Спинтакс записан в «стандартный вывод»"},
      {{"dict", "import", "-"}, W("кот|кошка\r\n"), "", ""},
      {{"dict", "export", "-"}, "", W("кот|кошка\r\nкошка|кот\r\n"), "Записано строк: 2"},
      {{"generate", "--template", templ.string(), "--macros", tags.string(), "--report", "-", "--seed", "1"},
       "",
       "copy,similarity,accepted,novelty\r\n0,0,1,100\r\n1,0,1,",
       "Статьи записаны"},
  };
  for (const Case& c : cases) {
    cli.in.clear();
    cli.in.str(c.in);
    const int status = cli.Run(c.args);
    EXPECT_LE(status, 1) << c.args[0] << " " << cli.err.str();
    EXPECT_TRUE(c.args[0] == "check" ? status == 1 : status == 0) << c.args[0] << " " << cli.err.str();
    EXPECT_TRUE(cli.out.str().starts_with(c.out)) << c.args[0] << ": " << cli.out.str();
    EXPECT_TRUE(Has(cli.err.str(), c.err)) << c.args[0] << ": " << cli.err.str();
  }
  EXPECT_EQ(cli.Run({"dict", "list"}), 0);
  EXPECT_EQ(cli.out.str(), "0\tкот\t0\tкошка\n1\tкошка\t0\tкот\n");  // "dict import -" read standard input

  // Standard input is read once, and standard output takes one file.
  EXPECT_EQ(cli.Run({"compare", "-", "-"}), 1);
  EXPECT_TRUE(Has(cli.err.str(), "Стандартный ввод («-») можно указать только для одного файла"));
  EXPECT_EQ(cli.Run({"generate", "--report", "-", "--chart", "-"}), 1);
  EXPECT_TRUE(Has(cli.err.str(), "Стандартный вывод («-») можно указать только для одного файла"));
}

// Every command that reads a variants file says what it lost, in one line on standard error.
TEST(CliConventionsTest, LostCharactersOfAVariantsFileAreToldByEveryCommand) {
  Cli cli;
  const auto templ = cli.home.Write("t.txt", "Сопротивление $r\r\n");
  const auto tags = cli.home.Write("m.tag", "r|||0|||\\r.txt\r\n");
  const auto variants = cli.home.Write("r.txt", "5 Ω\r\n7 кΩ\r\n");
  const std::string warning = "Предупреждение: Файл «" + variants.string() + "»: 2 символа без кодировки";
  const std::vector<std::string> files = {"--template", templ.string(), "--macros", tags.string()};
  for (std::vector<std::string> args : {std::vector<std::string>{"generate"},
                                        {"check"},
                                        {"preview", "1"},
                                        {"spintax", "export", (cli.home / "o.txt").string()}}) {
    args.insert(args.begin() + (args[0] == "spintax" ? 2 : 1), files.begin(), files.end());
    EXPECT_EQ(cli.Run(args), 0) << args[0] << " " << cli.err.str();
    EXPECT_TRUE(Has(cli.err.str(), warning)) << args[0] << ": " << cli.err.str();
    if (args[0] == "generate") {
      // The whole line, and the copies with "?" in place of what was lost.
      EXPECT_EQ(cli.err.str(), warning + " Windows-1251 заменены на «?» (первый: строка 1, столбец 3)\n");
      EXPECT_EQ(cli.home.Read("articles/1.txt"), W("Сопротивление 7 к?\r\n"));
    }
  }
}

// A macro file that cannot be read as one is named, with the line, by every command that reads it.
TEST(CliConventionsTest, AWrongMacroFileIsNamedWithItsLine) {
  Cli cli;
  const auto templ = cli.home.Write("t.txt", "$a\r\n");
  const auto prose = cli.home.Write("prose.tag", "Just a text line\r\na|||0|||x\r\n");
  const auto order = cli.home.Write("order.tag", "a|||0|||x\r\nb|||x|||y\r\n");
  const auto spintax = cli.home.Write("s.txt", "{a|b}");
  for (const auto& [file, expected] :
       {std::pair{prose, "Файл «" + prose.string() + "», строка 1."},
        std::pair{order, "Файл «" + order.string() + "», строка 2: не строка макроса «b|||x|||y»"}}) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"generate", "--template", templ.string(), "--macros", file.string()},
             {"check", "--template", templ.string(), "--macros", file.string()},
             {"collect", "--template", templ.string(), "--macros", file.string()},
             {"spintax", "import", spintax.string(), "--template", templ.string(), "--macros", file.string()},
             {"spintax", "export", "--template", templ.string(), "--macros", file.string(), "o.txt"}}) {
      EXPECT_EQ(cli.Run(args), 1) << args[0];
      EXPECT_TRUE(Has(cli.err.str(), expected)) << args[0] << ": " << cli.err.str();
    }
  }
}

// A first start on a full disk names the cause beside what is then missing.
TEST(CliConventionsTest, AFirstStartOnAFullDiskSaysWhy) {
  Cli cli;
  cli.installed.Write("share/tavrelo/demo/text.txt", "<p>$a</p>\r\n");
  cli.installed.Write("share/tavrelo/demo/tags.tag", "a|||0|||x&y\r\n");
  const Installation installation{.executableFolder = cli.installed / "bin", .tavreloHome = cli.home.path()};
  SetReplaceFaultForTesting([](ReplaceStep step) { return step == ReplaceStep::kWrite; });
  EXPECT_EQ(cli::RunCli({"generate"}, cli.in, cli.out, cli.err, installation), 1);
  SetReplaceFaultForTesting({});
  EXPECT_TRUE(Has(cli.err.str(), "Пример проекта не скопирован")) << cli.err.str();
  EXPECT_TRUE(Has(cli.err.str(), "на диске нет места")) << cli.err.str();
  EXPECT_FALSE(std::filesystem::exists(cli.home / "demo"));
  cli.err.str("");
  EXPECT_EQ(cli::RunCli({"generate"}, cli.in, cli.out, cli.err, installation), 0) << cli.err.str();
}

TEST(CliConventionsTest, HostileInputIsRefusedAndChangesNothing) {
  Cli cli;
  ASSERT_EQ(cli.Run({"dict", "add", "кот"}), 0);
  const std::string dictionary = cli.home.Read("base.dic");
  std::string junk(4096, '\0');
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 7919 % 251);
  const auto file = cli.home.Write("junk.bin", junk);
  EXPECT_EQ(cli.Run({"dict", "import", file.string()}), 1);
  EXPECT_TRUE(Has(cli.err.str(), "не похож ни на тезаурус, ни на список синонимов")) << cli.err.str();
  EXPECT_EQ(cli.home.Read("base.dic"), dictionary);
}

// dict add takes a text as an entry can hold it; "#5" and --id name an entry by its ID, also when
// another entry's text is that number.
TEST(CliConventionsTest, DictTextsAndIds) {
  Cli cli;
  struct Step {
    std::vector<std::string> args;
    int status;
    std::string out;  // the whole output, or for a failure a part of the error message
  } steps[] = {
      {{"dict", "add", ""}, 1, "Текст записи пуст"},
      {{"dict", "add", " \t "}, 1, "Текст записи пуст"},
      {{"dict", "add", std::string(300, 'x')}, 1, "длиннее 255 символов (в нем 300)"},
      {{"dict", "add", "  кот  "}, 0, "Добавлена запись 0 (кот)\n"},
      {{"dict", "add", "1"}, 0, "Добавлена запись 1 (1)\n"},
      {{"dict", "add", "0"}, 0, "Добавлена запись 2 (0)\n"},
      {{"dict", "link", "0", "кот"},
       1,
       "«0» называет несколько записей: 0 (кот), 2 (0); укажите номер записи "
       "со знаком #, например #0"},
      {{"dict", "link", "#0", "#1"}, 0, "Добавлено связей: 2\n"},
      {{"dict", "unlink", "0", "1", "--id"}, 0, "Удалено связей: 2\n"},
      {{"dict", "delete", "#7"}, 1, "В словаре нет записи с номером 7"},
      {{"dict", "delete", "кот", "--id"}, 1, "«кот» — не номер записи"},
      {{"dict", "delete", "#2"}, 0, "Удалена запись 2 (0)\n"},
      {{"dict", "list"}, 0, "0\tкот\t0\t\n1\t1\t0\t\n"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(cli.Run(step.args), step.status) << step.args[1] << " " << cli.err.str();
    EXPECT_TRUE(step.status == 0 ? cli.out.str() == step.out : Has(cli.err.str(), step.out))
        << step.args[1] << ": " << cli.out.str() << cli.err.str();
  }
}

// spintax export takes --max-nesting as generate does, and says what spintax cannot; import says which
// references of the text the set will substitute.
TEST(CliConventionsTest, SpintaxNestingAndWarnings) {
  Cli cli;
  cli.home.Write("profile.txt", "18#2\r\n");
  const std::string templ = (cli.home / "t.txt").string();
  const std::string tags = (cli.home / "m.tag").string();
  const std::string out = (cli.home / "o.txt").string();
  const auto deep = cli.home.Write("deep.txt", "{a|{b|{c|d}}} costs 5$tea");
  cli.home.Write("m.tag", "tea|||0|||green&black\r\n");
  ASSERT_EQ(cli.Run({"spintax", "import", deep.string(), "--template", templ, "--macros", tags}), 0);
  EXPECT_TRUE(Has(cli.err.str(), "Предупреждение: «$tea» (строка 1, столбец 22): в наборе есть макрос «tea»"))
      << cli.err.str();
  EXPECT_EQ(cli.Run({"spintax", "export", "--template", templ, "--macros", tags, out}), 1);
  ASSERT_EQ(cli.Run({"spintax", "export", "--template", templ, "--macros", tags, out, "--max-nesting", "3"}),
            0)
      << cli.err.str();
  EXPECT_EQ(cli.home.Read("o.txt"), "{a|{b|{c|d}}} costs 5{green|black}\r\n");

  cli.home.Write("t.txt", "$tea and $tea\r\n");
  ASSERT_EQ(cli.Run({"spintax", "export", "--template", templ, "--macros", tags, out}), 0);
  EXPECT_TRUE(Has(cli.err.str(),
                  "Предупреждение: Макрос «tea» с последовательной подстановкой стал группой в "
                  "2 местах (строка 1, столбец 1; строка 1, столбец 10)"))
      << cli.err.str();
}

}  // namespace
}  // namespace tavrelo
