// Renders the main window's pages to PNG files, for looking at them: the editor page at the initial size
// and maximised, the run page after a run of the example project, and the save-changes dialog.
// Usage: tavrelo_screenshots OUTPUT_FOLDER PROGRAM_FOLDER

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/DialogForm.h"
#include "app/MainWindow.h"
#include "app/UiServices.h"
#include "tests/app/Widgets.h"

namespace {

class SilentServices : public tavrelo::UiServices {
 public:
  int AskSave(QWidget*, const QString&) override { return 0; }
};

void Save(QWidget* widget, const QString& folder, const char* name) {
  widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  const QString out = QString::fromLocal8Bit(argv[1]);
  SilentServices services;
  tavrelo::MainWindow window(argv[2], services);
  auto* pages = tavrelo::Find<QStackedWidget>(window, "Pages");
  auto* tabs = tavrelo::Find<QTabWidget>(window, "Page1");
  window.show();
  QTest::qWait(500);  // the template check reports beside the window's thread
  Save(&window, out, "editor.png");
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  Save(&window, out, "comparison.png");
  window.Label20Click();
  tabs->setCurrentIndex(2);
  QApplication::processEvents();
  Save(&window, out, "dictionary.png");
  tabs->setCurrentIndex(0);
  window.bOptionsClick();
  QApplication::processEvents();
  Save(&window, out, "options.png");
  pages->setCurrentIndex(0);

  window.resize(1920, 1050);
  QApplication::processEvents();
  Save(&window, out, "editor-large.png");
  for (int tab : {1, 2}) {
    tabs->setCurrentIndex(tab);
    QApplication::processEvents();
    Save(&window, out, tab == 1 ? "comparison-large.png" : "dictionary-large.png");
  }
  tabs->setCurrentIndex(0);
  window.bOptionsClick();
  QApplication::processEvents();
  Save(&window, out, "options-large.png");
  pages->setCurrentIndex(0);
  window.resize(994, 810);
  QApplication::processEvents();

  tavrelo::RunAndWait(window);
  QApplication::processEvents();
  Save(&window, out, "run.png");

  tavrelo::DialogForm dialog(&window);
  QTimer::singleShot(200, &dialog, [&] {
    Save(&dialog, out, "dialog.png");
    dialog.reject();
  });
  dialog.Ask(QStringLiteral("Вы внесли изменения в текст, сохранить?"));
  window.workspace().macros.SetChanged(false);
  return 0;
}
