/*
 * Builds copies from a template, writes them as articles and tells how they came out. AddOptions
 * fills options_; a switch that is not given stays empty there, so that the profile can decide.
 * Run opens the project with those changes, checks the template and estimates the size of the run,
 * and may refuse at either step before a copy is built. Generation then reports back through
 * callbacks that draw two bars on standard error, one for reading and one for copies. The report,
 * the chart and the closing messages are made from its outcome afterwards.
 */
#include "cli/GenerateCommand.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <chrono>
#include <limits>
#include <string_view>

#include "base/Errors.h"
#include "base/Plural.h"
#include "base/ProgramFolder.h"
#include "base/TextEncoding.h"
#include "cli/CommandSupport.h"
#include "commands/Generate.h"
#include "commands/RunEstimate.h"

namespace tavrelo::cli {
namespace {

// The encoding that --encoding names: "windows-1251" or "cp1251", "utf-8" or "utf8", in any case.
std::optional<TextEncoding> ArticleEncodingNamed(std::string_view name) {
  std::string lower;
  // The cast matters for bytes above 127, such as those of Cyrillic letters: where char is signed
  // they are negative, and tolower is undefined for such values.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "windows-1251" || lower == "cp1251") return TextEncoding::kCp1251;
  if (lower == "utf-8" || lower == "utf8") return TextEncoding::kUtf8;
  // An empty result marks an unknown name; the check on --encoding turns it into an error message.
  return std::nullopt;
}

// Adds two flags that exclude each other and share a target with three states: true, false, or
// empty when neither is given. The callbacks keep a reference to the target, so it has to outlive
// the parse.
void AddSwitch(CLI::App& command, const std::string& on, const std::string& off, std::optional<bool>& target,
               const std::string& onHelp, const std::string& offHelp) {
  CLI::Option* onOption = command.add_flag_callback(
      on, [&target] { target = true; }, onHelp);
  CLI::Option* offOption = command.add_flag_callback(
      off, [&target] { target = false; }, offHelp);
  onOption->excludes(offOption);
}

// A bar on standard error, redrawn at most ten times a second.
class ProgressBar {
 public:
  ProgressBar(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
  void Show(const RunStatus& status, bool force = false) {
    // A total of zero would be a division by zero below.
    if (!enabled_ || status.total == 0) return;
    auto now = std::chrono::steady_clock::now();
    // Redraws that come too soon are dropped; force lets one through regardless, so that the bar
    // can end on its final state.
    if (!force && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    constexpr int kWidth = 30;
    // Copies count from 0, hence the + 1: copy 4 of 10 gives 5 * 30 / 10 = 15 marks, and copy 9
    // gives the full 30. The copy must stay below the total, or the count of dots below would go
    // negative.
    const auto done = static_cast<int>((status.copy + 1) * kWidth / status.total);
    // The carriage return draws over the previous bar, and the line stays open until Finish ends
    // it.
    err_ << "\r[" << std::string(done, '#') << std::string(kWidth - done, '.') << "] "
         << CopyNumberText(status.copy, status.total) << ", принято " << status.accepted << std::flush;
    shown_ = true;
  }
  void Finish() {
    // Prints nothing if no bar was drawn, so that no empty line appears.
    if (shown_) err_ << "\n";
  }

 private:
  std::ostream& err_;
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

// What is read before the copies, on one line of standard error.
class ReadingBar {
 public:
  ReadingBar(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
  void Finish() {
    if (shown_) err_ << "\n";
    // Cleared because Finish can be called twice in one run, when the copies start and again when
    // an exception is caught; the second call must not add an empty line.
    shown_ = false;
  }
  void Show(std::string_view what, int64_t done, int64_t total) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The last step, with done equal to total, is shown however soon it comes, so the line does
    // not stop short of the end.
    if (done != total && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    err_ << "\rЧтение: " << what << ", " << done << " из " << total << std::flush;
    shown_ = true;
  }

 private:
  std::ostream& err_;
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace

// Stands outside the unnamed namespace, so another command can offer the same options without
// those of AddWritingOptions. The options keep references to fields of o, which has to outlive the
// parse.
void AddGenerateOptions(CLI::App& command, GenerateOptions& o) {
  AddProjectOptions(command, o);
  command
      .add_option("--seed", o.seed,
                  "Начальное число генератора случайных вариантов, от 0 до 18446744073709551615 (для "
                  "повторяемых запусков)")
      ->type_name("N")
      // Checked as written: a conversion would take -1 or 2^64 as some other number without a word.
      ->check(CLI::Validator(
          [](const std::string& value) {
            uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // All of the text must be used up: "12x" stops at the x and is refused, and
            // 18446744073709551616 is refused because from_chars reports it as out of range.
            if (!value.empty() && value[0] != '-' && ec == std::errc() && end == value.data() + value.size())
              return std::string();
            return "Value " + value + " not in range 0 to " +
                   std::to_string(std::numeric_limits<uint64_t>::max());
          },
          ""));
  command
      .add_option("--threshold", o.changes.threshold,
                  "Не принимать копии с процентом совпадений выше этого, " + RangeText(kPercentRange))
      ->check(InRange(kPercentRange))
      ->type_name("N");
  AddShingleWordsOption(command, o.changes.shingleWords, true);
  command
      .add_option("--min-novelty", o.changes.minNovelty,
                  "Не принимать копии, в которых нового текста меньше N % (0 - принимать любые; по умолчанию "
                  "из profile.txt или 30 в новой папке программы)")
      ->check(InRange(kPercentRange))
      ->type_name("N");
  AddCheckerOptions(command, o.changes.checker, true);
  AddSwitch(command, "--first-only", "--full", o.changes.firstOnly, "Сравнивать копии только с первой",
            "Сравнивать каждую копию со всеми принятыми");
  AddSwitch(command, "--lemmatize", "--no-lemmatize", o.changes.lemmatize, "Эмулировать лемматизацию",
            "Не эмулировать лемматизацию");
  AddSwitch(command, "--html", "--text", o.changes.html, "Сохранять в HTML", "Сохранять простым текстом");
  AddSwitch(command, "--one-line", "--lines", o.changes.oneLine, "Каждую статью одной строкой",
            "Сохранять строки как в шаблоне");
}

namespace {

// What only a run that writes takes: where its articles, report and chart go, and its threads.
void AddWritingOptions(CLI::App& command, GenerateOptions& o) {
  command
      .add_option(
          "--report", o.reportPath,
          "Записать CSV-отчет: copy,similarity,accepted,novelty по каждой копии («-» - на стандартный "
          "вывод)")
      ->type_name("ФАЙЛ");
  command
      .add_option(
          "--chart", o.chartPath,
          "Записать гистограммы совпадений и нового текста копий (SVG): принятые и отброшенные, порог, "
          "среднее («-» - на стандартный вывод)")
      ->type_name("ФАЙЛ.svg");
  command
      .add_option("--jobs", o.jobs,
                  "Сколько потоков занять (0 - все ядра, не больше 1024); копии и отчет от этого не зависят")
      ->check(InRange(0, 1024))
      ->type_name("N");
  AddSwitch(command, "--proofread", "--no-proofread", o.changes.proofread,
            "Отбрасывать копии с ошибками: проверять каждую копию там, где встречаются варианты и шаблон "
            "(повтор слова, двойной пробел или знак, строчная или заглавная буква, о/об, в/во, с/со, "
            "согласование), и не записывать копии с ними; в отчете - столбец faults; по умолчанию из "
            "profile.txt",
            "Не вычитывать копии");
  AddSwitch(command, "--one-file", "--own-files", o.changes.oneFile, "Все копии в один файл",
            "Каждую копию в свой файл");
  AddSwitch(command, "--clear", "--no-clear", o.changes.clearFolder,
            "Убрать прежние файлы из папки articles в корзину перед записью (без profile.txt папка очищается "
            "только так)",
            "Не очищать папку articles");
  command
      .add_option_function<std::string>(
          "--encoding",
          [&o](const std::string& name) { o.changes.articleEncoding = ArticleEncodingNamed(name); },
          "Кодировка статей: windows-1251 (по умолчанию) или utf-8; по умолчанию из profile.txt")
      ->type_name("КОДИРОВКА")
      ->check(CLI::Validator(
          [](std::string& name) {
            // For CLI11 an empty string means that the value is accepted; any other text is the
            // error shown to the user.
            return ArticleEncodingNamed(name) ? std::string()
                                              : "ожидается windows-1251 или utf-8, а не «" + name + "»";
          },
          ""));
}

}  // namespace

void GenerateCommand::AddOptions(CLI::App& command) {
  AddGenerateOptions(command, options_);
  AddWritingOptions(command, options_);
  // This flag and --large each lift one of the two refusals that Run makes before it starts
  // generating.
  command.add_flag("--keep-unresolved", options_.keepUnresolved,
                   "Записать копии, даже если в них останутся ссылки на макросы (ошибки проверки шаблона)");
  command.add_flag("--large", options_.large,
                   "Начать и большое размножение: дольше часа или больше 10 ГБ на диске (без этого флага "
                   "такое размножение не начинается)");
  AddSwitch(command, "--history", "--no-history", options_.changes.useHistory,
            "Считать новый текст и против копий прошлых запусков, и добавить в историю принятые копии (по "
            "умолчанию из profile.txt; в новой папке программы - так)",
            "Не учитывать прошлые запуски и не пополнять историю");
  command
      .add_option("--against", options_.against,
                  "Считать новый текст и против опубликованных текстов папки (.txt, .html, .htm во всех ее "
                  "папках), например сохраненной копии сайта")
      ->type_name("ПАПКА");
}

int GenerateCommand::Run(const Console& console) {
  const GenerateOptions& o = options_;
  ConsoleFiles files(console);
  Diagnostics& diagnostics = console.diagnostics;
  // With the report or the chart on standard output, what the run says goes to standard error.
  std::ostream& out = MessageStream(console, {o.reportPath.string(), o.chartPath.string()});
  // Checked before the project is opened, so that a clash of the two outputs costs no work and
  // neither overwrites the other.
  RefuseOneFileForTwoOutputs(o.reportPath, "Отчет (--report)", o.chartPath, "диаграмма (--chart)");
  ProjectToRun project =
      OpenProjectToRun(o.home, o.templatePath, o.macrosPath, o.changes, files, diagnostics);
  // Has to be set before project.run is copied into the options of Generation below.
  project.run.trash = console.trash;
  out << "Шаблон: " << project.project.templateName << "\n";
  out << "Макросы: " << project.project.macrosName << "\n";

  // Takes over project.project, which is why the names are printed above; after this only the
  // other members of project are read. The report is asked for only when there is a path to write
  // it to.
  Generation generation(std::move(project.project), {.run = project.run,
                                                     .seed = o.seed,
                                                     .jobs = o.jobs,
                                                     .report = !o.reportPath.empty(),
                                                     .proofread = project.proofread,
                                                     .history = project.useHistory,
                                                     .published = o.against});
  // What the window asks about before a run, the command line says, and refuses unless told otherwise.
  const TemplateCheck check = generation.Check(FindingsTold::kErrorsOnly, diagnostics);
  if (check.Errors() > 0 && !o.keepUnresolved) {
    throw Error("Копии не записаны: проверка шаблона нашла то, что попадет в копии как есть (" +
                CountOf(static_cast<int64_t>(check.Errors()), "ошибка", "ошибки", "ошибок") +
                " выше). Исправьте шаблон или макросы, или укажите --keep-unresolved, чтобы записать копии "
                "так");
  }
  // With --large nothing is estimated, and a default RunEstimate takes its place; this relies on
  // its "large" being false by default. Otherwise the number of copies comes from the check above,
  // so the check has to run first.
  if (const RunEstimate estimate = o.large ? RunEstimate{} : EstimateRun(generation, check.copies);
      estimate.large) {
    throw Error("Размножение не начато: " + RunEstimateText(estimate) +
                ". Если так и задумано, добавьте --large; иначе уменьшите --copies или задайте --max-copies");
  }

  const std::filesystem::path articles = o.home / kArticlesFolderName;
  ProgressBar bar(console.err, console.progressBar);
  RunObserver observer;
  observer.cleared = [&](const MovedFiles& moved) {
    // Goes to standard error, like the bars, so it does not mix with a report or chart on standard
    // output.
    if (moved.files > 0) console.err << MovedFilesText(moved) << "\n";
  };
  ReadingBar reading(console.err, console.progressBar);
  observer.started = [&](const CopyCount& count) {
    // Ends the reading line before anything else is shown; otherwise the note or the first copy
    // bar would be drawn on the same line.
    reading.Finish();
    // The window shows how the number came about on its run page; here it is worth a word when fewer
    // copies are built than asked for.
    if (count.askedWithoutRandom) diagnostics.Note(CopyCountExplanation(count));
  };
  // The last copy forces a redraw: with 10 copies that is copy 9, since 9 + 1 == 10.
  observer.tested = [&](const RunStatus& status) { bar.Show(status, status.copy + 1 == status.total); };
  try {
    generation.Run(observer, diagnostics, [&](std::string_view what, int64_t done, int64_t total) {
      reading.Show(what, done, total);
    });
  } catch (...) {
    // Ends whichever line is still open, so that the error message starts on its own line, and
    // passes the exception on unchanged.
    reading.Finish();
    bar.Finish();
    throw;
  }
  bar.Finish();
  const GenerationOutcome& outcome = generation.outcome();
  // Written before the test for zero copies below, so a run that built none still leaves the
  // report and the chart that were asked for.
  if (!o.reportPath.empty()) files.Write(o.reportPath, outcome.report);
  const RunOptions& run = generation.options().run;
  if (!o.chartPath.empty()) {
    // Pairs each histogram with its limit. The limits are taken from the options of the run, not
    // from o.changes, where an option that was not given is empty.
    files.Write(o.chartPath, RunChartSvg({{&outcome.histogram, run.threshold},
                                          {&outcome.noveltyHistogram, run.novelty.minimum}}));
  }

  out << outcome.resultText << "\n";
  // Thrown after resultText is printed, so the user sees the outcome of the run as well as the
  // failure.
  if (outcome.result.built == 0) throw Error(std::string(kNoCopiesText));
  // The first copy has no earlier one to be compared with, so the statistics start at the second;
  // with no copies measured, the line is left out.
  if (outcome.histogram.copies > 0) {
    out << "Совпадения копий со второй по последнюю: " << PercentStatistics(outcome.histogram) << "\n";
  }
  out << outcome.noveltyText << "\n";
  if (!outcome.faultsText.empty()) out << outcome.faultsText << "\n";
  // Printed only when copies were added to the history, as the command it suggests would otherwise
  // remove those of an earlier run.
  if (outcome.historyCopies > 0) {
    out << "В историю добавлено копий: " << outcome.historyCopies
        << " (убрать их: tavrelo-cli history forget-last)\n";
  }
  out << "Статьи записаны в " << DisplayName(articles) << "\n";
  return 0;
}

}  // namespace tavrelo::cli
