/*
 * Starts the program: reads the command line, opens the program folder, builds the main window on
 * that folder and runs the event loop. The order matters: wrong arguments end the run before the
 * folder is opened, and the window is built only once the folder is known. A file named on the
 * command line is opened last, in a window already shown.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/QtTranslations.h"
#include "app/UiServices.h"
#include "base/Errors.h"
#include "commands/ProgramFolder.h"

namespace {

// The exit status, as --help states it.
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavrelo"));
  QApplication::setApplicationVersion(QStringLiteral(TAVRELO_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tavrelo"));
  tavrelo::InstallQtTranslations(app);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Tavrelo: размножение статей по шаблону.\n\n"
      "Папка программы (profile.txt, base.dic, articles, demo): --home, иначе переменная TAVRELO_HOME,\n"
      "иначе папка программы, если в ней есть profile.txt или demo, иначе ~/.local/share/tavrelo.\n"
      "Код возврата: 0 - успешно, 1 - ошибка, 2 - неверные параметры командной строки."));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption homeOption(QStringLiteral("home"),
                                QStringLiteral("Папка программы (profile.txt, base.dic, articles, demo)."),
                                QStringLiteral("ПАПКА"));
  parser.addOption(homeOption);
  parser.addPositionalArgument(QStringLiteral("ФАЙЛ"),
                               QStringLiteral("Шаблон или файл макросов (.tag), который открыть."),
                               QStringLiteral("[ФАЙЛ]"));
  // parse() only reports an error, where process() would end the program with a status of its own;
  // this way a wrong command line returns kExitUsage. With two file names parse() succeeds and
  // errorText() is empty, so the fixed message is printed.
  if (!parser.parse(QApplication::arguments()) || parser.positionalArguments().size() > 1) {
    const QString error =
        parser.errorText().isEmpty() ? QStringLiteral("Лишние аргументы.") : parser.errorText();
    std::fprintf(stderr, "%s\n", qUtf8Printable(error));
    return kExitUsage;
  }
  // Both calls print their text and end the process, so nothing below runs for them.
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

  const tavrelo::Installation installation = tavrelo::Installation::OfThisProcess();
  tavrelo::UiServices services;
  tavrelo::Diagnostics diagnostics;
  std::filesystem::path home;
  // "home" is set only if the folder opens; without it there is nothing to build the window on,
  // and the run ends with kExitError.
  if (!services.Attempt(nullptr, [&] {
        home = tavrelo::OpenProgramFolder(parser.value(homeOption).toStdString(), installation, diagnostics);
      })) {
    return kExitError;
  }
  services.ShowDiagnostics(nullptr, diagnostics);

  tavrelo::MainWindow window(home, services);
  window.SetHelpFile(tavrelo::ShippedDataFolder(installation) / "guide.ru.md");
  window.SetTrash(tavrelo::TrashPlacesOf(installation));
  if (window.workspace().window.Maximized) {
    window.showMaximized();
  } else {
    window.show();
  }
  if (!parser.positionalArguments().isEmpty())
    window.OpenFile(parser.positionalArguments().front().toStdString());
  return app.exec();
}
