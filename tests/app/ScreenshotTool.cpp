// Renders the main window's pages to PNG files, for looking at them: the editor page at the initial size
// and maximised, the run page after a run of the example project, and the save-changes dialog.
// Usage: xvfb-run -a -s "-screen 0 1280x1024x24" tavrelo_screenshots OUTPUT_FOLDER PROGRAM_FOLDER

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/SaveQuestionDialog.h"
#include "app/UiServices.h"
#include "tests/app/Widgets.h"

namespace {

class SilentServices : public tavrelo::UiServices {
 public:
  tavrelo::SaveAnswer AskSave(QWidget*, const QString&) override { return tavrelo::SaveAnswer::kDontSave; }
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
  auto* pages = tavrelo::Find<QStackedWidget>(window, "pageStack");
  auto* tabs = tavrelo::Find<QTabWidget>(window, "workTabs");
  window.show();
  QTest::qWait(500);  // the template check reports beside the window's thread
  Save(&window, out, "editor.png");

  // The check's findings and the copy preview are windows of their own: the whole screen shows them with
  // the main window (run it on a virtual screen larger than the window).
  auto screen = [&](const char* name) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QLatin1Char('/') + QLatin1String(name));
  };
  auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("templateEditor"));
  QTextCursor end(editor->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("\n<p>$опечатка и $Intro</p>"));
  QTest::qWait(800);
  tavrelo::Find<QToolButton>(window, "checkStatus")->click();
  QTest::qWait(300);
  screen("check.png");
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  editor->undo();
  tavrelo::Find<QToolButton>(window, "previewButton")->click();
  QTest::qWait(800);
  tavrelo::Find<QSpinBox>(window, "previewCopy")->setValue(5);
  QTest::qWait(800);
  screen("preview.png");
  tavrelo::Find<QDialog>(window, "copyPreview")->close();
  tavrelo::MarkTemplateUnchanged(window);
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  Save(&window, out, "comparison.png");
  window.RevealDictionary();
  tabs->setCurrentIndex(2);
  QApplication::processEvents();
  Save(&window, out, "dictionary.png");
  tabs->setCurrentIndex(0);
  window.ShowOptionsPage();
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
  window.ShowOptionsPage();
  QApplication::processEvents();
  Save(&window, out, "options-large.png");
  pages->setCurrentIndex(0);
  window.resize(994, 810);
  QApplication::processEvents();

  tavrelo::RunAndWait(window);
  QApplication::processEvents();
  Save(&window, out, "run.png");

  tavrelo::SaveQuestionDialog dialog(&window);
  QTimer::singleShot(200, &dialog, [&] {
    Save(&dialog, out, "dialog.png");
    dialog.reject();
  });
  dialog.Ask(QStringLiteral("Вы внесли изменения в текст, сохранить?"));
  tavrelo::MarkMacrosSaved(window.workspace());
  return 0;
}
