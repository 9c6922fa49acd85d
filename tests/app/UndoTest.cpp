// The window's one undo history: every command that changes the template or the macro set is one step that
// one Ctrl+Z takes back whole, text and macros together, wherever the focus is on the editor page.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "tests/app/FakeServices.h"
#include "tests/app/Widgets.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Ctrl+Z or Ctrl+Y pressed where the focus is, as the keyboard would.
void Press(const MainWindow& w, Qt::Key key) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : const_cast<MainWindow*>(&w), key, Qt::ControlModifier);
}

QString PathShown(const MainWindow& w) {
  return Find<QLabel>(w, "pathLabel")->text();
}

}  // namespace

class UndoTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private:
  // A project remembered by the profile: its text and its macros, shown and active.
  MainWindow& OpenProject() {
    home().Write("t.txt", W("<p>$a и $b</p>\r\n"));
    home().Write("m.tag", W("a|||0|||один&два\r\nb|||1|||x&y\r\n"));
    home().Write("profile.txt",
                 "1# " + (home() / "t.txt").string() + "\r\n2# " + (home() / "m.tag").string() + "\r\n");
    return OpenActiveWindow();
  }

 private slots:
  void init() { ResetFixture(); }

  void clearingTheTextIsOneStepThatCtrlZTakesBack() {
    MainWindow& w = OpenProject();
    QTest::mouseClick(Find<QToolButton>(w, "clearTextButton"), Qt::LeftButton);
    QVERIFY(Editor(w)->toPlainText().isEmpty());
    QCOMPARE(PathShown(w), QStringLiteral("*"));
    QVERIFY(!w.isTemplateModified());  // a new, empty template: nothing to save
    QCOMPARE(Find<QLabel>(w, "noteLabel")->text(), QStringLiteral("Текст очищен: Ctrl+Z вернет его"));
    QVERIFY(!Find<QLabel>(w, "noteLabel")->isHidden());
    Editor(w)->setFocus();
    Press(w, Qt::Key_Z);
    QVERIFY(Find<QLabel>(w, "noteLabel")->isHidden());  // no longer true once undone
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<p>$a и $b</p>"));
    QCOMPARE(PathShown(w), Path(home() / "t.txt"));
    QCOMPARE(w.workspace().templateFile.path, (home() / "t.txt").string());
    QVERIFY(!w.isTemplateModified());
    QVERIFY(!w.isWindowModified());
    Press(w, Qt::Key_Y);
    QVERIFY(Editor(w)->toPlainText().isEmpty());
    QCOMPARE(PathShown(w), QStringLiteral("*"));
    // The menu's "Очистить" keeps the file, and is an edit like any other.
    Press(w, Qt::Key_Z);
    Find<QAction>(w, "clearAction")->trigger();
    QVERIFY(Editor(w)->toPlainText().isEmpty());
    QCOMPARE(PathShown(w), Path(home() / "t.txt"));
    QVERIFY(w.isTemplateModified());
    Press(w, Qt::Key_Z);
    QVERIFY(!w.isTemplateModified());
  }

  void clearingTheMacrosIsOneStepThatCtrlZTakesBack() {
    MainWindow& w = OpenProject();
    auto* clear = Find<QPushButton>(w, "clearMacrosButton");
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(GridNames(w).isEmpty());
    QVERIFY(w.workspace().macroFile.path.empty());
    QVERIFY(!MacrosChanged(w.workspace()));
    QCOMPARE(Find<QLabel>(w, "noteLabel")->text(), QStringLiteral("Макросы очищены: Ctrl+Z вернет их"));
    // The focus stays on the button, outside the editor: the page's Ctrl+Z still reaches the history.
    QCOMPARE(QApplication::focusWidget(), clear);
    Press(w, Qt::Key_Z);
    QCOMPARE(GridNames(w), (QStringList{"a", "b"}));
    QCOMPARE(w.workspace().macroFile.path, (home() / "m.tag").string());
    QCOMPARE(Find<QLineEdit>(w, "macroNameEdit")->text(), QStringLiteral("a"));
    QVERIFY(!MacrosChanged(w.workspace()));
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<p>$a и $b</p>"));  // the text was no part of it
    Press(w, Qt::Key_Y);
    QVERIFY(GridNames(w).isEmpty());
  }

  // The title's "*" follows the macro set as it follows the text, back to clean on undo.
  void theTitleMarksChangesOfTheMacroSet() {
    MainWindow& w = OpenProject();
    QVERIFY(!w.isWindowModified());
    auto* name = Find<QLineEdit>(w, "macroNameEdit");
    name->clear();
    QTest::keyClicks(name, QStringLiteral("c"));
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("p&q"));
    QTest::mouseClick(Find<QPushButton>(w, "applyMacroButton"), Qt::LeftButton);
    QCOMPARE(GridNames(w), (QStringList{"a", "b", "c"}));
    QVERIFY(MacrosChanged(w.workspace()));
    QVERIFY(!w.isTemplateModified());
    QVERIFY(w.isWindowModified());
    Press(w, Qt::Key_Z);
    QCOMPARE(GridNames(w), (QStringList{"a", "b"}));
    QVERIFY(!w.isWindowModified());
    // Deleting is a step too.
    Find<QTableWidget>(w, "macroGrid")->setCurrentCell(0, 0);
    QTest::mouseClick(Find<QPushButton>(w, "deleteMacroButton"), Qt::LeftButton);
    QCOMPARE(GridNames(w), QStringList{"b"});
    QVERIFY(w.isWindowModified());
    Press(w, Qt::Key_Z);
    QCOMPARE(GridNames(w), (QStringList{"a", "b"}));
    QVERIFY(!w.isWindowModified());
    // Saved, the set is clean; an undo past the save marks it again, for the file holds the newer set.
    Press(w, Qt::Key_Y);
    ui().saveFiles << Path(home() / "m.tag");
    QVERIFY(w.SaveMacros());
    QVERIFY(!w.isWindowModified());
    Press(w, Qt::Key_Z);
    QVERIFY(w.isWindowModified());
  }

  // Into a template that holds text the import asks where its text goes; either way one Ctrl+Z takes back
  // the text and the macros it added, and importing the same spintax again adds no copies of them.
  void aSpintaxImportAsksAndIsOneStep() {
    MainWindow& w = OpenProject();
    const QString offer =
        Path(home().Write("offer.txt", "{Привет|Здравствуйте}, {друг|{коллега|читатель}}!"));
    const QString before = Editor(w)->toPlainText();

    // "Отмена": nothing happens.
    ui().openFiles << offer;
    ui().chosen << -1;
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(ui().choices, QStringList{QStringLiteral("Шаблон не пуст. Куда поместить текст из спинтакса?")});
    QCOMPARE(ui().choiceAnswers[0],
             (QStringList{QStringLiteral("Вставить у курсора"),
                          QStringLiteral("Заменить шаблон (станет новым, без файла)")}));
    QCOMPARE(Editor(w)->toPlainText(), before);
    QCOMPARE(GridNames(w), (QStringList{"a", "b"}));

    // At the caret: the file stays the template's.
    QTextCursor caret = Editor(w)->textCursor();
    caret.setPosition(3);
    Editor(w)->setTextCursor(caret);
    ui().openFiles << offer;
    ui().chosen << 0;
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<p>$привет, $друг!$a и $b</p>"));
    QCOMPARE(GridNames(w), (QStringList{"a", "b", "привет", "друг", "коллега"}));
    QCOMPARE(PathShown(w), Path(home() / "t.txt"));
    Press(w, Qt::Key_Z);
    QCOMPARE(Editor(w)->toPlainText(), before);
    QCOMPARE(GridNames(w), (QStringList{"a", "b"}));
    QVERIFY(!w.isWindowModified());
    QCOMPARE(Editor(w)->textCursor().position(), 3);  // the caret goes back where the import found it

    // In its place: a new template of no file, so that "Сохранить" cannot overwrite the old one.
    ui().openFiles << offer;
    ui().chosen << 1;
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("$привет, $друг!"));
    QCOMPARE(PathShown(w), QStringLiteral("*"));
    QVERIFY(w.workspace().templateFile.path.empty());
    QVERIFY(w.isTemplateModified());
    ui().saveFiles << QString();
    QVERIFY(!w.SaveText());
    QCOMPARE(ui().saveProposals.last(), Path(home().path()));
    // Again: the macros the first import added serve the second.
    ui().openFiles << offer;
    ui().chosen << 1;
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("$привет, $друг!"));
    QCOMPARE(GridNames(w), (QStringList{"a", "b", "привет", "друг", "коллега"}));
    // One Ctrl+Z for each import: the first brings back the old template, its file and the set.
    Press(w, Qt::Key_Z);
    Press(w, Qt::Key_Z);
    QCOMPARE(Editor(w)->toPlainText(), before);
    QCOMPARE(PathShown(w), Path(home() / "t.txt"));
    QCOMPARE(GridNames(w), (QStringList{"a", "b"}));
    QVERIFY(!w.isWindowModified());

    // Into an empty template there is nothing to ask.
    w.ClearText();
    ui().openFiles << offer;
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(ui().choices.size(), 4);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("$привет, $друг!"));
  }

  // A paste of characters Windows-1251 cannot hold is one step like any other: Ctrl+Z takes it back and
  // Ctrl+Y brings it again, the characters with it.
  void aPasteOfCharactersWindows1251CannotHoldIsOneStep() {
    MainWindow& w = OpenProject();
    w.ClearText();
    Editor(w)->setFocus();
    QTest::keyClick(Editor(w), Qt::Key_Return);
    QApplication::clipboard()->setText(QStringLiteral("Проба 中文 🎉"));
    Press(w, Qt::Key_V);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("\nПроба 中文 🎉"));
    Press(w, Qt::Key_Z);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("\n"));
    Press(w, Qt::Key_Y);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("\nПроба 中文 🎉"));
    // Ctrl+Y redoes also where the desktop's own key for it is Ctrl+Shift+Z.
    QVERIFY(Find<QAction>(w, "redoAction")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    QCOMPARE(Editor(w)->textCursor().position(), Editor(w)->toPlainText().size());
  }
};

}  // namespace tavrelo

QTEST_MAIN(tavrelo::UndoTest)
#include "UndoTest.moc"
