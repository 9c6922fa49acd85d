#include <QApplication>
#include <QCommandLineParser>

#include "app/MainWindow.h"
#include "app/UiServices.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavrelo"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tavrelo: размножение статей по шаблону"));
  parser.addHelpOption();
  QCommandLineOption homeOption(QStringLiteral("home"),
                                QStringLiteral("Папка программы (profile.txt, base.dic, articles, demo)."),
                                QStringLiteral("ПАПКА"));
  parser.addOption(homeOption);
  parser.process(app);

  // The program folder: --home, else TAVRELO_HOME, else the folder of the executable.
  QString home = parser.value(homeOption);
  if (home.isEmpty()) home = qEnvironmentVariable("TAVRELO_HOME");
  if (home.isEmpty()) home = QCoreApplication::applicationDirPath();

  tavrelo::UiServices services;
  tavrelo::MainWindow window(home.toStdString(), services);
  if (window.workspace().config.Maximized) {
    window.showMaximized();
  } else {
    window.show();
  }
  return app.exec();
}
