#include <chrono>
#include <iomanip>
#include <sstream>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/TextFile.h"
#include "cli/Commands.h"
#include "generation/ArticleWriter.h"
#include "generation/GenerationRun.h"
#include "macros/MacroFile.h"
#include "macros/MacroRowsCheck.h"
#include "project/Profile.h"
#include "project/Sample.h"

namespace tavrelo::cli {
namespace {

void AddSwitch(CLI::App& command, const std::string& on, const std::string& off, std::optional<bool>& target,
               const std::string& onHelp, const std::string& offHelp) {
  CLI::Option* onOption = command.add_flag_callback(
      on, [&target] { target = true; }, onHelp);
  CLI::Option* offOption = command.add_flag_callback(
      off, [&target] { target = false; }, offHelp);
  onOption->excludes(offOption);
}

// The file given on the command line, else the one the profile remembers, else the example project's.
std::filesystem::path ChooseFile(const std::string& given, const std::string& remembered,
                                 const std::filesystem::path& example, const char* what) {
  if (!given.empty()) return given;
  if (IsRegularFile(remembered)) return remembered;
  if (IsRegularFile(example)) return example;
  throw Error(std::string("Не найден ") + what + ": укажите его параметром или положите пример в «" +
              DisplayName(example.parent_path()) + "»");
}

// A bar on standard error, redrawn at most ten times a second.
class ProgressBar {
 public:
  ProgressBar(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
  void Show(const RunStatus& status, bool force = false) {
    if (!enabled_ || status.total == 0) return;
    auto now = std::chrono::steady_clock::now();
    if (!force && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    constexpr int kWidth = 30;
    const auto done = static_cast<int>((status.copy + 1) * kWidth / status.total);
    err_ << "\r[" << std::string(done, '#') << std::string(kWidth - done, '.') << "] "
         << CopyNumberText(status.copy, status.total) << ", принято " << status.accepted << std::flush;
    shown_ = true;
  }
  void Finish() {
    if (shown_) err_ << "\n";
  }

 private:
  std::ostream& err_;
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace

void AddGenerateOptions(CLI::App& command, GenerateOptions& o) {
  command
      .add_option("--home", o.home,
                  "Папка программы (profile.txt, demo/, articles/); по умолчанию папка tavrelo-cli")
      ->type_name("ПАПКА");
  command
      .add_option("--template", o.templatePath, "Файл шаблона; по умолчанию из profile.txt или demo/text.txt")
      ->type_name("ФАЙЛ");
  command
      .add_option("--macros", o.macrosPath,
                  "Файл макросов (.tag); по умолчанию из profile.txt или demo/tags.tag")
      ->type_name("ФАЙЛ");
  command.add_option("--seed", o.seed,
                     "Начальное число генератора случайных вариантов (для повторяемых запусков)");
  command
      .add_option("--report", o.reportPath, "Записать CSV-отчет: copy,similarity,accepted по каждой копии")
      ->type_name("ФАЙЛ");
  command.add_option("--threshold", o.threshold, "Не принимать копии с процентом совпадений выше этого");
  command.add_option("--max-copies", o.maxCopies, "Ограничить кол-во копий (0 - без ограничений)");
  command.add_option("--max-nesting", o.maxNesting, "Максимальная вложенность макросов");
  AddSwitch(command, "--first-only", "--full", o.firstOnly, "Сравнивать копии только с первой",
            "Сравнивать каждую копию со всеми принятыми");
  AddSwitch(command, "--lemmatize", "--no-lemmatize", o.lemmatize, "Эмулировать лемматизацию",
            "Не эмулировать лемматизацию");
  AddSwitch(command, "--html", "--text", o.html, "Сохранять в HTML", "Сохранять простым текстом");
  AddSwitch(command, "--one-file", "--own-files", o.oneFile, "Все копии в один файл",
            "Каждую копию в свой файл");
  AddSwitch(command, "--one-line", "--lines", o.oneLine, "Каждую статью одной строкой",
            "Сохранять строки как в шаблоне");
  AddSwitch(command, "--clear", "--no-clear", o.clear,
            "Удалить файлы из папки articles перед записью (без profile.txt папка очищается только так)",
            "Не очищать папку articles");
}

int RunGenerate(const GenerateOptions& o, std::ostream& out, std::ostream& err, bool progressBar) {
  TmyConfig config;
  if (!LoadProfile(o.home, config)) {
    FirstStart(o.home, config);
    // The desktop program's first start clears the articles folder before each run; here nobody has
    // asked for that yet, so only --clear deletes files.
    config.ClearFolder = false;
  }
  if (o.threshold) config.Threshold = *o.threshold;
  if (o.maxCopies) config.MaxCopies = *o.maxCopies;
  if (o.maxNesting) config.MaxNesting = *o.maxNesting;
  if (o.firstOnly) config.FirstOnly = *o.firstOnly;
  if (o.lemmatize) config.Lemmatize = *o.lemmatize;
  if (o.html) config.SaveHtml = *o.html;
  if (o.oneFile) config.SaveOne = *o.oneFile;
  if (o.oneLine) config.OneLine = *o.oneLine;
  if (o.clear) config.ClearFolder = *o.clear;

  const auto templatePath = ChooseFile(o.templatePath, config.TextPath, ExampleTextPath(o.home), "шаблон");
  const std::string templ = JoinLines(ReadTextLines(templatePath));
  const auto macrosPath =
      ChooseFile(o.macrosPath, config.MacroPath, ExampleMacrosPath(o.home), "файл макросов");
  MacroSet macros;
  LoadMacroFile(macrosPath, macros, config);
  CheckMacroRows(macros, config);
  out << "Шаблон: " << DisplayName(templatePath) << "\n";
  out << "Макросы: " << DisplayName(macrosPath) << "\n";

  if (config.ClearFolder) {
    // Cleared here rather than by the run, to say how many files went.
    const size_t removed = ClearArticlesFolder(o.home / kArticlesFolderName);
    out << "Удалено файлов из " << DisplayName(o.home / kArticlesFolderName) << ": " << removed << "\n";
    config.ClearFolder = false;
  }

  Random seeded(o.seed.value_or(0));
  Random& random = o.seed ? seeded : ProcessRandom();
  GenerationRun run(templ, macros, config, o.home, random);

  std::string report = "copy,similarity,accepted\r\n";
  int64_t measured = 0;
  int64_t similaritySum = 0;
  ProgressBar bar(err, progressBar);
  RunObserver observer;
  observer.tested = [&](const RunStatus& status) {
    report += std::to_string(status.copy) + "," + std::to_string(status.similarity) + "," +
              (status.copyAccepted ? "1" : "0") + "\r\n";
    if (status.copy > 0) {
      ++measured;
      similaritySum += status.similarity;
    }
    bar.Show(status, status.copy + 1 == status.total);
  };
  RunResult result;
  try {
    result = run.Run(observer);
  } catch (...) {
    bar.Finish();
    throw;
  }
  bar.Finish();
  if (!o.reportPath.empty()) ReplaceFile(o.reportPath, report);

  out << ResultText(config.FirstOnly, config.Threshold, result.accepted, result.built) << "\n";
  if (result.built == 0) throw Error(std::string(kNoCopiesText));
  if (measured > 0) {
    std::ostringstream mean;
    mean << std::fixed << std::setprecision(1)
         << static_cast<double>(similaritySum) / static_cast<double>(measured);
    out << "Совпадения копий со второй по последнюю: наименьшее " << result.minimum << "%, среднее "
        << mean.str() << "%, наибольшее " << result.maximum << "%\n";
  }
  out << "Статьи записаны в " << DisplayName(o.home / kArticlesFolderName) << "\n";
  return 0;
}

}  // namespace tavrelo::cli
