// What a desktop user reaches for: the menu bar and its keys, the find bar, recent files, files dropped on
// the window, the editor's context menu, several macros deleted at once, the articles folder, the help.

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QTextCursor>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/UiServices.h"
#include "app/editor/EditorPane.h"
#include "tests/app/FakeServices.h"
#include "tests/app/Widgets.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// The title as the desktop shows it: Qt's "[*]" is "*" while the window is modified.
QString ShownTitle(const QWidget& w) {
  return w.windowTitle().replace(QStringLiteral("[*]"),
                                 w.isWindowModified() ? QStringLiteral("*") : QString());
}

// Drops "files" on "target" as a file manager does: a drag that enters, then the drop.
void DropFiles(QWidget* target, const QStringList& files) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& file : files) urls << QUrl::fromLocalFile(file);
  data.setUrls(urls);
  data.setText(urls.first().toString());  // file managers offer the URL as text too
  const QPointF at(10, 10);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
}

}  // namespace

class DesktopTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { ResetFixture(); }

  void theMenuBarHoldsTheCommandsWithTheDesktopsKeys() {
    MainWindow& w = OpenActiveWindow();
    QStringList titles;
    for (QAction* menu : Find<QMenuBar>(w, "menuBar")->actions())
      titles << menu->text().remove(QLatin1Char('&'));
    QCOMPARE(titles, (QStringList{"Файл", "Правка", "Макросы", "Размножение", "Словарь", "Справка"}));
    const struct {
      const char* action;
      QKeySequence keys;
    } keys[] = {
        {"newTemplateAction", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"openTemplateAction", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"saveTemplateAction", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"saveTemplateAsAction", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"quitAction", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {"undoAction", QKeySequence(QStringLiteral("Ctrl+Z"))},
        {"findAction", QKeySequence(QStringLiteral("Ctrl+F"))},
        {"runAction", QKeySequence(QStringLiteral("Ctrl+R"))},
        {"previewAction", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"helpAction", QKeySequence(QStringLiteral("F1"))},
    };
    for (const auto& k : keys) QCOMPARE(Find<QAction>(w, k.action)->shortcut(), k.keys);
    QVERIFY(Find<QAction>(w, "redoAction")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));

    // Real keys: Ctrl+O opens, Ctrl+Shift+S asks for a name, Ctrl+Q closes.
    const auto file = home().Write("a.html", "<p>$x</p>\r\n");
    ui().openFiles << Path(file);
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<p>$x</p>"));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ui().saveProposals, QStringList{Path(file)});
    // F1 with no help file beside the program says so.
    QTest::keyClick(&w, Qt::Key_F1);
    QCOMPARE(ui().warnings.size(), 1);
    // While the run page shows, the editor's commands rest; the window still closes.
    QSignalSpy finished(&w, &MainWindow::runFinished);
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(finished.wait());
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 1);
    QVERIFY(!Find<QAction>(w, "openTemplateAction")->isEnabled());
    QVERIFY(Find<QAction>(w, "quitAction")->isEnabled());
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!w.isVisible());
  }

  void theFindBarFindsNextPreviousAndMatchesCase() {
    MainWindow& w = OpenActiveWindow();
    SetTemplateUnchanged(w, QStringLiteral("Кот и кот\nи КОТ"));
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    auto* edit = Find<QLineEdit>(w, "findEdit");
    QVERIFY(Find<QWidget>(w, "findBar")->isVisible());
    QTRY_VERIFY(edit->hasFocus());
    Type(edit, QStringLiteral("кот"));
    auto found = [&] { return Editor(w)->textCursor().selectionStart(); };
    QCOMPARE(found(), 0);
    const int expected[] = {6, 12, 0};  // the next ones, then round to the first
    for (int place : expected) {
      QTest::keyClick(edit, Qt::Key_Return);
      QCOMPARE(found(), place);
    }
    Find<QCheckBox>(w, "matchCaseBox")->setChecked(true);
    QCOMPARE(found(), 6);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);  // the only one: round to itself
    QCOMPARE(found(), 6);
    edit->setText(QStringLiteral("пёс"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(Find<QLabel>(w, "findStatus")->text(), QStringLiteral("Не найдено"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!Find<QWidget>(w, "findBar")->isVisible());
    QTRY_VERIFY(Editor(w)->hasFocus());
  }

  // Ctrl+H: the place found replaced and the next one found; every place replaced as one undo step.
  void theReplaceRowReplacesOneOrAllInOneUndoStep() {
    MainWindow& w = OpenActiveWindow();
    SetTemplateUnchanged(w, QStringLiteral("Кот и кот\nи КОТ"));
    QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(Find<QWidget>(w, "replaceEdit")->isVisible());
    Find<QLineEdit>(w, "findEdit")->setText(QStringLiteral("кот"));
    Find<QLineEdit>(w, "replaceEdit")->setText(QStringLiteral("пёс, кот"));
    QTest::keyClick(Find<QLineEdit>(w, "findEdit"), Qt::Key_Return);
    QTest::keyClick(Find<QLineEdit>(w, "replaceEdit"), Qt::Key_Return);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("пёс, кот и кот\nи КОТ"));
    Find<QPushButton>(w, "replaceAllButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("пёс, пёс, кот и пёс, кот\nи пёс, кот"));
    QCOMPARE(Find<QLabel>(w, "findStatus")->text(), QStringLiteral("Заменено: 3"));
    Find<QAction>(w, "undoAction")->trigger();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("пёс, кот и кот\nи КОТ"));
    QVERIFY(Find<QLabel>(w, "findStatus")->text().isEmpty());  // no longer true
    // Escape closes the bar from its buttons too.
    Find<QPushButton>(w, "replaceAllButton")->setFocus();
    QTest::keyClick(Find<QPushButton>(w, "replaceAllButton"), Qt::Key_Escape);
    QVERIFY(!Find<QWidget>(w, "findBar")->isVisible());
    QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
    // Ctrl+F alone shows no replace row.
    QTest::keyClick(Find<QLineEdit>(w, "findEdit"), Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!Find<QWidget>(w, "replaceEdit")->isVisible());
  }

  // The title names the template and the macro file, each with "*" while it holds unsaved changes; files
  // read with LF are written back with LF, the others with CR LF; an emoji is one "?" in the copies.
  void theTitleNamesTheFilesAndSavesKeepTheirLineEnds() {
    const auto text = home().Write("garden.html", "<p>$x</p>\n<p>сад</p>\n");
    const auto tags = home().Write("tags.tag", "x|||0|||a&b\n");
    MainWindow& w = OpenWindow();
    w.OpenFile(text);
    w.OpenFile(tags);
    QCOMPARE(ShownTitle(w), QStringLiteral("garden.html · tags.tag — Tavrelo"));
    QVERIFY(!w.isWindowModified());
    Editor(w)->moveCursor(QTextCursor::End);
    Editor(w)->insertPlainText(QStringLiteral(" 🍵"));
    QCOMPARE(ShownTitle(w), QStringLiteral("garden.html* · tags.tag — Tavrelo"));
    QVERIFY(w.isWindowModified());
    QCOMPARE(QByteArray::fromStdString(w.findChild<EditorPane*>()->TemplateTextForCopies()),
             QByteArray::fromStdString(test::W("<p>$x</p>\r\n<p>сад</p> ?\r\n")));
    Find<QLineEdit>(w, "macroNameEdit")->setText(QStringLiteral("y"));
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("c&d"));
    Find<QPushButton>(w, "applyMacroButton")->click();
    QCOMPARE(ShownTitle(w), QStringLiteral("garden.html* · tags.tag* — Tavrelo"));
    ui().chosen << 0;  // the emoji kept: in UTF-8
    QVERIFY(w.SaveText());
    QVERIFY(w.SaveMacros());
    QCOMPARE(ShownTitle(w), QStringLiteral("garden.html · tags.tag — Tavrelo"));
    QCOMPARE(home().Read("garden.html"), std::string("<p>$x</p>\n<p>сад</p> 🍵\n"));
    QCOMPARE(home().Read("tags.tag"), std::string("x|||0|||a&b\ny|||0|||c&d\n"));
    // A new template is written with CR LF.
    w.ClearText();
    Type(Editor(w), QStringLiteral("новый"));
    ui().saveFiles << Path(home() / "new.txt");
    QVERIFY(w.SaveText());
    QCOMPARE(home().Read("new.txt"), test::W("новый\r\n"));
  }

  // The save dialog, accepted as it opens, gives back the file it proposed, extension and all (a filter
  // chosen after the name used to make "garden.html" "garden.txt").
  void theSaveDialogProposesTheFilesOwnName() {
    const QString file = Path(home() / "garden.html");
    UiServices services;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
        QMetaObject::invokeMethod(dialog, "accept");
    });
    answer.start(20);
    QCOMPARE(services.SaveFileName(nullptr, FileFilter::kText, file), file);
  }

  void recentFilesAreKeptAndTheMissingOnesGo() {
    const auto text = home().Write("project/статья.txt", "$x\r\n");
    const auto gone = home().Write("project/старая.txt", "old\r\n");
    const auto macros = home().Write("project/m.tag", "x|||0|||a&b\r\n");
    {
      MainWindow& w = OpenWindow();
      w.OpenFile(gone);
      w.OpenFile(text);
      w.OpenFile(macros);
      QCOMPARE(w.workspace().recent.Templates, (std::vector<std::string>{text.string(), gone.string()}));
      QVERIFY(w.close());
    }
    MainWindow& w = ReopenWindow();
    std::filesystem::remove(gone);
    auto* recent = Find<QMenu>(w, "recentMenu");
    emit recent->aboutToShow();
    QStringList shown;
    for (QAction* action : recent->actions()) {
      if (!action->isSeparator()) shown << action->text();
    }
    QCOMPARE(shown, (QStringList{Path(text), Path(macros)}));
    QVERIFY(Find<QLabel>(w, "noteLabel")->text().startsWith(QStringLiteral("Убрано из последних")));
    // Choosing one asks about unsaved changes first.
    QTest::keyClicks(Editor(w), QStringLiteral("edit"));
    ui().answers << SaveAnswer::kCancel;
    recent->actions().first()->trigger();
    QVERIFY(Editor(w)->toPlainText().startsWith(QStringLiteral("edit")));
    ui().answers << SaveAnswer::kDontSave;
    recent->actions().first()->trigger();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("$x"));
  }

  void droppedFilesOpenAndTheirNamesAreNotInserted() {
    const auto text = home().Write("dropped.htm", "<h1>$h1</h1>\r\n");
    const auto macros = home().Write("dropped.tag", "h1|||0|||A&B\r\n");
    MainWindow& w = OpenWindow();
    QTest::keyClicks(Editor(w), QStringLiteral("unsaved"));
    ui().answers << SaveAnswer::kCancel;
    DropFiles(Editor(w)->viewport(), {Path(text)});
    QVERIFY(Editor(w)->toPlainText().startsWith(QStringLiteral("unsaved")));
    QVERIFY(!Editor(w)->toPlainText().contains(QStringLiteral("file://")));
    ui().answers << SaveAnswer::kDontSave;
    DropFiles(Editor(w)->viewport(), {Path(text), Path(macros)});
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<h1>$h1</h1>"));
    QCOMPARE(GridNames(w), QStringList{"h1"});
    // Onto the macro panel too: the window takes the drop.
    MarkMacrosSaved(w.workspace());
    DropFiles(&w, {Path(home().Write("other.tag", "z|||0|||1&2\r\n"))});
    QCOMPARE(GridNames(w), QStringList{"z"});
  }

  void theEditorsMenuHasTheEditingCommands() {
    MainWindow& w = OpenWindow();
    QStringList items;
    for (QAction* action : Find<QMenu>(w, "editorMenu")->actions())
      items << action->text().section('\t', 0, 0);
    for (const char* item : {"Отменить", "Повторить", "Вырезать", "Скопировать", "Вставить", "Выделить все"})
      QVERIFY2(items.contains(QString::fromUtf8(item)), item);
    SetTemplateUnchanged(w, QStringLiteral("режь"));
    Editor(w)->selectAll();
    QVERIFY(Find<QAction>(w, "cutAction")->isEnabled());
    Find<QAction>(w, "cutAction")->trigger();
    QVERIFY(Editor(w)->toPlainText().isEmpty());
  }

  void severalMacrosGoWithOneDeleteAndComeBackWithOneUndo() {
    MainWindow& w = OpenWindow();
    w.workspace().macros.SetLines({"a|||0|||1&2", "b|||0|||1&2", "c|||0|||1&2", "d|||0|||1&2"});
    Panel(w).RefreshMacroGrid();
    auto* grid = Find<QTableWidget>(w, "macroGrid");
    grid->setCurrentCell(0, 0);
    grid->selectionModel()->select(grid->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(GridNames(w), (QStringList{"b", "d"}));
    Find<QAction>(w, "undoAction")->trigger();
    QCOMPARE(GridNames(w), (QStringList{"a", "b", "c", "d"}));
    // The menu's command does the same for the rows at the end, and leaves no macro current.
    grid->setCurrentCell(2, 0);
    grid->selectionModel()->select(grid->model()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Find<QAction>(w, "deleteMacrosAction")->trigger();
    QCOMPARE(GridNames(w), (QStringList{"a", "b"}));
    QCOMPARE(grid->currentRow(), -1);
    QVERIFY(!Find<QPushButton>(w, "deleteMacroButton")->isEnabled());
  }

  void theArticlesFolderOpensAfterARun() {
    MainWindow& w = OpenWindow();
    std::filesystem::remove_all(home() / "articles");
    Find<QAction>(w, "openArticlesAction")->trigger();
    QVERIFY(ui().opened.isEmpty());
    QVERIFY(ui().warnings.last().startsWith(QStringLiteral("Папки статей")));
    auto* button = Find<QPushButton>(w, "openArticlesButton");
    QVERIFY(RunAndWait(w));
    QVERIFY(button->isVisibleTo(&w));
    button->click();
    QCOMPARE(ui().opened, QStringList{Path(home() / "articles")});
  }

  void dialogsOfferHtmlAndANewProfileWrapsLines() {
    const QString text = FileFilterEntry(FileFilter::kText);
    QVERIFY2(text.contains(QStringLiteral("*.txt")) && text.contains(QStringLiteral("*.html")) &&
                 text.contains(QStringLiteral("*.htm)")),
             qPrintable(text));
    QVERIFY(FileFilterEntry(FileFilter::kMacros).contains(QStringLiteral("*.tag")));
    MainWindow& w = OpenWindow();
    QCOMPARE(Editor(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  }
};

}  // namespace tavrelo

QTEST_MAIN(tavrelo::DesktopTest)
#include "DesktopTest.moc"
