#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <istream>
#include <ostream>

#include "base/Errors.h"
#include "cli/CheckCommand.h"
#include "cli/CollectCommand.h"
#include "cli/Command.h"
#include "cli/CommandSupport.h"
#include "cli/CompareCommand.h"
#include "cli/DictCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/HistoryCommand.h"
#include "cli/ParseMessages.h"
#include "cli/PreviewCommand.h"
#include "cli/RussianHelp.h"
#include "cli/SpintaxCommand.h"
#include "cli/SynonymsCommand.h"

namespace tavrelo::cli {
namespace {

// The commands of tavrelo-cli, in the order that --help lists them.
constexpr CommandEntry kCommands[] = {
    {"generate", "Размножить шаблон: построить копии, проверить уникальность и записать принятые в articles",
     Make<GenerateCommand>},
    {"compare", "Сравнить два текста методом шинглов и вывести процент совпадений", Make<CompareCommand>},
    {"synonyms",
     "Найти синонимы: заменить слова шаблона, у которых есть синонимы в base.dic, ссылками на макросы",
     Make<SynonymsCommand>},
    {"collect", "Собрать метки: добавить в файл макросов все макросы шаблона или вариантов",
     Make<CollectCommand>},
    {"check",
     "Проверить шаблон: неизвестные и неразрешимые ссылки, лишние макросы, пустые файлы вариантов, число "
     "копий",
     Make<CheckCommand>},
    {"preview",
     "Показать копию K так, как ее построит размножение (со --seed — как этот запуск), ничего не записывая",
     Make<PreviewCommand>},
    {"spintax", "Спинтакс {a|b|{c|d}}: перевести в шаблон с макросами или шаблон с макросами в спинтакс",
     Make<SpintaxCommand>},
    {"dict", "Словарь синонимов base.dic: просмотр, правка, импорт тезауруса или списка, экспорт",
     Make<DictCommand>},
    {"history",
     "История принятых копий и опубликованных текстов, против которых считается новый текст: просмотр, "
     "пополнение, очистка",
     Make<HistoryCommand>},
};

// One paragraph a line: the help wraps them to the terminal.
constexpr const char* kFooter =
    "Папка программы (profile.txt, base.dic, articles/, demo/): --home, иначе переменная TAVRELO_HOME, "
    "иначе папка tavrelo-cli, если в ней есть profile.txt или demo/, иначе ~/.local/share/tavrelo "
    "($XDG_DATA_HOME/tavrelo). Шаблоны, файлы макросов и вариантов читаются в Windows-1251 или UTF-8.\n"
    "Файл «-» - стандартный ввод для файла, который читается, и стандартный вывод для файла, который "
    "записывается. Результаты - на стандартный вывод, ошибки, предупреждения и замечания проверки - на "
    "стандартный вывод ошибок.\n"
    "\n"
    "Код возврата: 0 - успешно, 1 - ошибка при работе команды, 2 - неверные параметры командной строки. "
    "Ошибка записи на стандартный вывод (диск полон, канал закрыт) - тоже ошибка, код 1.\n";

// The status, unless what was written to "out" did not get there: output cut short is no success.
int Finish(int status, std::ostream& out, std::ostream& err) {
  errno = 0;
  out.flush();
  // A command that failed has said why; a write to "-" that failed among them.
  if (out || status != kExitSuccess) return status;
  err << "Ошибка: не удалось вывести результат на стандартный вывод"
      << (errno != 0 ? ": " + ErrorCause(errno) : "") << "\n";
  return kExitError;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Installation& installation, bool progressBar) {
  CLI::App app("Tavrelo: размножение статей по шаблону с макросами и проверкой уникальности.", "tavrelo-cli");
  UseRussianHelp(app);
  app.set_version_flag("--version", "tavrelo-cli " TAVRELO_VERSION, "Показать версию и выйти");
  app.footer(kFooter);
  app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
    return "Ошибка в параметрах командной строки: " + RussianParseMessage(e, *failed) +
           "\nПодробнее: " + CommandGiven(*failed) + " --help\n";
  });
  // After the footer and the failure message, which the commands take from "app".
  CommandGroup program(kCommands);
  program.AddOptions(app);

  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Help and version print on "out" and succeed; every other parse error is a wrong command line.
    return app.exit(e, out, err) == 0 ? kExitSuccess : kExitUsage;
  }

  const Console console{
      .in = in, .out = out, .err = err, .progressBar = progressBar, .trash = TrashPlacesOf(installation)};
  int status = kExitError;
  try {
    // The program folder of a command that has one: chosen, created, and given the example project at the
    // first start.
    if (std::filesystem::path* home = program.ProgramFolder()) {
      *home = OpenProgramFolder(*home, installation, console.diagnostics);
    }
    status = program.Run(console);
    PrintDiagnostics(err, console.diagnostics);
  } catch (const Error& e) {
    // What the command told before it failed comes first.
    PrintDiagnostics(err, console.diagnostics);
    err << "Ошибка: " << e.what() << "\n";
  }
  return status;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const Installation& installation, bool progressBar) {
  return Finish(Run(args, in, out, err, installation, progressBar), out, err);
}

}  // namespace tavrelo::cli
