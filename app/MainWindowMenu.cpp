// The main window's menu bar: every command of the toolbars, the panels and the editor's context menu,
// with the desktop's usual keys. The toolbar buttons call the same handlers.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>

#include "app/MainWindow.h"
#include "app/Qt1251.h"
#include "app/editor/EditorPane.h"
#include "app/editor/MacroPanel.h"
#include "app/pages/ComparisonPage.h"
#include "project/RecentFiles.h"

namespace tavrelo {

QMenuBar* MainWindow::BuildMenuBar() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("menuBar"));
  // A command of the editor page; "keys" are the action's own shortcut.
  auto command = [this](QMenu* menu, const char* name, const QString& text, auto handler,
                        QKeySequence keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, handler);
    editorCommands_ << action;
    return action;
  };

  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  command(file, "newTemplateAction", QStringLiteral("Новый шаблон"), &MainWindow::ClearText,
          QKeySequence::New);
  command(file, "openTemplateAction", QStringLiteral("Открыть…"), &MainWindow::OpenTextFile,
          QKeySequence::Open);
  command(file, "saveTemplateAction", QStringLiteral("Сохранить"), &MainWindow::SaveText, QKeySequence::Save);
  command(file, "saveTemplateAsAction", QStringLiteral("Сохранить как…"), &MainWindow::SaveTextAs,
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addSeparator();
  command(file, "openMacrosAction", QStringLiteral("Открыть макросы…"), &MainWindow::OpenMacroFile);
  command(file, "saveMacrosAction", QStringLiteral("Сохранить макросы"), &MainWindow::SaveMacros);
  command(file, "saveMacrosAsAction", QStringLiteral("Сохранить макросы как…"), &MainWindow::SaveMacrosAs);
  file->addSeparator();
  recentMenu_ = file->addMenu(QStringLiteral("Последние"));
  recentMenu_->setObjectName(QStringLiteral("recentMenu"));
  editorCommands_ << recentMenu_->menuAction();
  connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
  file->addSeparator();
  command(file, "importSpintaxMenuAction", QStringLiteral("Импорт спинтакса…"),
          &MainWindow::ImportSpintaxFile);
  command(file, "exportSpintaxMenuAction", QStringLiteral("Экспорт спинтакса…"),
          &MainWindow::ExportSpintaxFile);
  file->addSeparator();
  QAction* quit =
      file->addAction(QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
  quit->setObjectName(QStringLiteral("quitAction"));

  QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
  // Ctrl+Z and Ctrl+Y wherever the focus is on the editor page, the tabs included, walk the one history
  // of the editor's document, which holds the macro set's steps too; a field with a history of its own
  // (the editor itself, a macro field, a text of the comparison page) keeps its keys.
  // (A function, not a member function pointer: GCC 12's address and undefined behaviour sanitizers
  // together misread a call through one in a slot.)
  auto history = [this](const char* name, const QString& text, QList<QKeySequence> keys,
                        std::function<void()> walk) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, walk = std::move(walk)] {
      if (pageStack_->currentWidget() == workPage_ && workTabs_->currentWidget() == editorPage_) walk();
    });
    addAction(action);
    return action;
  };
  QAction* undo = history("undoAction", QStringLiteral("Отменить"),
                          QKeySequence::keyBindings(QKeySequence::Undo), [this] { editor_->Undo(); });
  // Ctrl+Y wherever the desktop's own keys for redo are others (Ctrl+Shift+Z): the editor leaves it to
  // the window.
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
  QAction* redo = history("redoAction", QStringLiteral("Повторить"), redoKeys, [this] { editor_->Redo(); });
  edit->addAction(undo);
  edit->addAction(redo);
  editorCommands_ << undo << redo;
  edit->addSeparator();
  // The editor keeps its own keys for these (a field with the focus keeps them too): the menu names them.
  command(edit, "cutMenuAction", QStringLiteral("Вырезать\tCtrl+X"), [this] { editor_->Cut(); });
  command(edit, "copyMenuAction", QStringLiteral("Копировать\tCtrl+C"), [this] { editor_->Copy(); });
  command(edit, "pasteMenuAction", QStringLiteral("Вставить\tCtrl+V"), [this] { editor_->Paste(); });
  command(edit, "selectAllMenuAction", QStringLiteral("Выделить все\tCtrl+A"),
          [this] { editor_->SelectAll(); });
  edit->addSeparator();
  command(
      edit, "findAction", QStringLiteral("Найти…"), [this] { editor_->ShowFindBar(); }, QKeySequence::Find);
  command(
      edit, "findNextAction", QStringLiteral("Найти следующее"), [this] { editor_->FindNext(); },
      QKeySequence(Qt::Key_F3));
  command(
      edit, "findPreviousAction", QStringLiteral("Найти предыдущее"), [this] { editor_->FindPrevious(); },
      QKeySequence(Qt::SHIFT | Qt::Key_F3));
  command(
      edit, "replaceAction", QStringLiteral("Заменить…"), [this] { editor_->ShowReplaceBar(); },
      QKeySequence(Qt::CTRL | Qt::Key_H));
  edit->addSeparator();
  command(edit, "clearTextMenuAction", QStringLiteral("Очистить текст"), &MainWindow::ClearText);
  edit->addSeparator();
  command(edit, "optionsAction", QStringLiteral("Настройки…"), &MainWindow::ShowOptionsPage);

  QMenu* macros = bar->addMenu(QStringLiteral("&Макросы"));
  command(macros, "collectTemplateMacrosAction", QStringLiteral("Собрать метки из текста"),
          &MainWindow::CollectTemplateMacros, QKeySequence(Qt::CTRL | Qt::Key_T));
  command(macros, "collectVariantMacrosAction", QStringLiteral("Собрать метки из вариантов"),
          &MainWindow::CollectVariantMacros);
  command(macros, "deleteMacrosAction", QStringLiteral("Удалить выбранные макросы\tDel"),
          [this] { panel_->DeleteSelectedMacros(); });
  command(macros, "clearMacrosAction", QStringLiteral("Очистить макросы"), &MainWindow::ClearMacros);

  QMenu* run = bar->addMenu(QStringLiteral("&Размножение"));
  command(run, "runAction", QStringLiteral("Размножить"), &MainWindow::StartRun,
          QKeySequence(Qt::CTRL | Qt::Key_R));
  command(run, "checkAction", QStringLiteral("Проверить шаблон"), &MainWindow::CheckAndShowFindings,
          QKeySequence(Qt::Key_F7));
  // A run whose new text counts against a folder of published texts too: the folder is asked for, then
  // the run starts.
  command(run, "runAgainstFolderAction", QStringLiteral("Сравнивать также с папкой…"),
          &MainWindow::StartRunAgainstFolder)
      ->setToolTip(QStringLiteral("Размножить, считая новый текст и против опубликованных текстов папки"));
  command(run, "previewAction", QStringLiteral("Просмотр копии…"), &MainWindow::ShowPreview,
          QKeySequence(Qt::CTRL | Qt::Key_P));
  command(run, "openArticlesAction", QStringLiteral("Открыть папку статей"), &MainWindow::OpenArticlesFolder);
  command(run, "compareAction", QStringLiteral("Сравнение текстов"),
          [this] { workTabs_->setCurrentWidget(comparison_); });

  QMenu* dictionary = bar->addMenu(QStringLiteral("&Словарь"));
  command(dictionary, "findSynonymsAction", QStringLiteral("Найти Синонимы"),
          &MainWindow::FindSynonymsInTemplate);
  command(dictionary, "dictionaryAction", QStringLiteral("Словарь синонимов"), &MainWindow::ShowDictionary);

  QMenu* help = bar->addMenu(QStringLiteral("Спр&авка"));
  help->addAction(QStringLiteral("Справка"), QKeySequence::HelpContents, this, &MainWindow::OpenHelp)
      ->setObjectName(QStringLiteral("helpAction"));
  help->addAction(QStringLiteral("О программе"), this, &MainWindow::ShowAbout)
      ->setObjectName(QStringLiteral("aboutAction"));
  return bar;
}

void MainWindow::FillRecentMenu() {
  std::vector<std::string> gone = ForgetMissingFiles(ws_.recent.Templates);
  for (std::string& file : ForgetMissingFiles(ws_.recent.MacroFiles)) gone.push_back(std::move(file));
  if (!gone.empty()) {
    QStringList names;
    for (const std::string& file : gone) names << QString::fromStdString(file);
    editor_->ShowNote(QStringLiteral("Убрано из последних файлов, которых больше нет: %1").arg(gone.size()),
                      names.join(QLatin1Char('\n')));
  }
  recentMenu_->clear();
  auto add = [this](const std::vector<std::string>& files) {
    for (const std::string& file : files) {
      const QString name = QString::fromStdString(file);
      // "&" would make the next letter a mnemonic.
      QAction* action = recentMenu_->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
      connect(action, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
    }
  };
  add(ws_.recent.Templates);
  if (!ws_.recent.Templates.empty() && !ws_.recent.MacroFiles.empty()) recentMenu_->addSeparator();
  add(ws_.recent.MacroFiles);
  if (recentMenu_->isEmpty()) recentMenu_->addAction(QStringLiteral("(пусто)"))->setEnabled(false);
}

void MainWindow::EnableEditorCommands(bool enabled) {
  for (QAction* action : editorCommands_) action->setEnabled(enabled);
}

}  // namespace tavrelo
