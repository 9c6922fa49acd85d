// The desktop program driven through its real widgets, with the desktop's dialogs answered by a fake.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/Qt1251.h"
#include "app/UiServices.h"
#include "app/editor/MacroPanel.h"
#include "app/editor/TemplateEditor.h"
#include "app/pages/ProgressPage.h"
#include "base/TextFile.h"
#include "tests/app/FakeServices.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// A variants file that makes a run long enough to be stopped or closed in the middle.
void WriteManyVariants(const test::TempHome& home) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "v" + std::to_string(i) + "\r\n";
  home.Write("many.txt", lines);
}

QStringList GridNames(MainWindow& w) {
  QStringList names;
  for (int r = 0; r < w.panel->eTemplates->rowCount(); ++r) names << w.panel->eTemplates->item(r, 0)->text();
  return names;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void firstStartWithoutExampleLoadsTheSample() {
    test::TempHome home;
    FakeServices ui;
    {
      MainWindow w(home.path(), ui);
      QCOMPARE(GridNames(w), (QStringList{"h1", "1", "2", "3"}));
      QCOMPARE(w.eText->toPlainText(), QStringLiteral("<h1>Качественное Размножение $h1</h1>\n"
                                                      "<p>Программа <b>Tavrelo</b> $1 для $2 $3.</p>"));
      QVERIFY(!w.textChanged());
      QVERIFY(!w.workspace().macros.Changed());
      QVERIFY(ui.errors.isEmpty());
      QCOMPARE(w.Pages->currentIndex(), 0);
      QVERIFY(w.panel->bGo->isEnabled());
      QVERIFY(w.close());
    }
    QVERIFY(ui.questions.isEmpty());
    QVERIFY(std::filesystem::exists(home / "profile.txt"));
    QVERIFY(home.Read("profile.txt").find("9# 50\r\n") != std::string::npos);
  }

  void firstStartOpensTheExampleProject() {
    test::TempHome home;
    home.Write("demo/text.txt", W("<p>Пример $a</p>\r\n"));
    home.Write("demo/tags.tag", "a|||0|||x&y\r\n");
    FakeServices ui;
    MainWindow w(home.path(), ui);
    QCOMPARE(w.eText->toPlainText(), QStringLiteral("<p>Пример $a</p>"));
    QCOMPARE(GridNames(w), QStringList{"a"});
    QCOMPARE(w.sLT->text(), Path(home / "demo/text.txt"));
    QVERIFY(!w.textChanged());
    QVERIFY(!w.workspace().macros.Changed());
    w.workspace().macros.SetChanged(false);
  }

  void runOnTheSampleWritesTheCopiesAndTheResultLine() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    w.panel->bGo->click();
    QCOMPARE(w.Pages->currentIndex(), 1);
    QCOMPARE(
        w.progress->sNumTexts->text(),
        QStringLiteral(
            "Прошло полную проверку на уникальность (не более 50% совпадений с каждым вариантом) - 3 из 3"));
    QCOMPARE(w.progress->sText1->text(), QStringLiteral("Размножение статей завершено."));
    QCOMPARE(w.progress->bOK->text(), QStringLiteral("OK"));
    QCOMPARE(w.progress->sNum->text(), QStringLiteral("3/3"));
    QCOMPARE(
        home.Read("articles/0.txt"),
        W("<h1>Качественное Размножение Статей</h1>\r\n<p>Программа <b>Tavrelo</b> сделана для размножения "
          "текста.</p>\r\n"));
    QVERIFY(std::filesystem::exists(home / "articles/2.txt"));
    QVERIFY(w.progress->eSample->toPlainText().startsWith(
        QStringLiteral("<h1>Качественное Размножение Статей</h1>")));
    w.progress->bOK->click();
    QCOMPARE(w.Pages->currentIndex(), 0);
  }

  void stopEndsTheRunAfterTheCopyInHand() {
    test::TempHome home;
    WriteManyVariants(home);
    home.Write("profile.txt", "9# 100\r\n");
    FakeServices ui;
    MainWindow w(home.path(), ui);
    w.eText->SetTextUnchanged(QStringLiteral("$m один два три четыре пять шесть семь восемь девять десять"));
    w.workspace().macros.SetLines({"m|||0|||\\many.txt"});
    QTimer::singleShot(1, w.progress->bOK, &QPushButton::click);
    w.panel->bGo->click();
    const QString result = w.progress->sNumTexts->text();
    QVERIFY2(
        result.startsWith(QStringLiteral("Прошло полную проверку на уникальность (не более 100% совпадений с "
                                         "каждым вариантом) - ")),
        qPrintable(result));
    const int built = result.section(QLatin1Char(' '), -1).toInt();
    QVERIFY2(built > 0 && built < 20000, qPrintable(result));
    QCOMPARE(result.section(QLatin1Char(' '), -3, -3).toInt(), built);
  }

  void closingDuringARunStopsItThenAsks() {
    test::TempHome home;
    WriteManyVariants(home);
    FakeServices ui;
    MainWindow w(home.path(), ui);
    w.eText->SetTextUnchanged(QStringLiteral("$m один два три четыре пять шесть семь восемь девять десять"));
    w.workspace().macros.SetLines({"m|||0|||\\many.txt"});
    w.workspace().macros.SetChanged(true);
    w.show();
    bool closedDuringRun = true;
    QTimer::singleShot(1, &w, [&] { closedDuringRun = w.close(); });
    w.panel->bGo->click();
    QVERIFY(!closedDuringRun);  // the first close only stops the run
    const int built = w.progress->sNumTexts->text().section(QLatin1Char(' '), -1).toInt();
    QVERIFY(built > 0 && built < 20000);
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(ui.questions, QStringList{QStringLiteral("Вы внесли изменения в макросы, сохранить?")});
  }

  void macroFieldsAddApplyAndDelete() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    MacroPanel& p = *w.panel;
    // Typing the name of an existing macro selects it and loads it.
    p.eTemplates->setCurrentCell(2, 0);
    p.eKey->clear();
    QTest::keyClicks(p.eKey, QStringLiteral("H1"));
    QCOMPARE(p.eKey->text(), QStringLiteral("h1"));
    QCOMPARE(p.eValue->text(), QStringLiteral("Статей&Текстов"));
    QCOMPARE(p.bApplyTag->text(), QStringLiteral("Применить"));
    QVERIFY(p.bDelTag->isEnabled());
    QCOMPARE(p.eTemplates->currentRow(), 0);
    // Applying to a row that is not the last moves on to the next one.
    p.eValue->setText(QStringLiteral("А&Б"));
    p.bApplyTag->click();
    QCOMPARE(w.workspace().macros.Line(0), W("h1|||0|||А&Б"));
    QCOMPARE(p.eTemplates->currentRow(), 1);
    QCOMPARE(p.eKey->text(), QStringLiteral("1"));
    // A new name is added at the end and selected, stored in lower case.
    p.eKey->setText(QStringLiteral("Foo"));
    QCOMPARE(p.bApplyTag->text(), QStringLiteral("Добавить"));
    QVERIFY(!p.bDelTag->isEnabled());
    p.eValue->setText(QStringLiteral("x&y"));
    QTest::keyClick(p.eValue, Qt::Key_Return);
    QCOMPARE(GridNames(w).last(), QStringLiteral("foo"));
    QCOMPARE(p.eKey->text(), QStringLiteral("foo"));
    QCOMPARE(p.bApplyTag->text(), QStringLiteral("Применить"));
    // Applying to the last row stays there.
    p.bApplyTag->click();
    QCOMPARE(p.eTemplates->currentRow(), 4);
    QVERIFY(w.workspace().macros.Changed());
    // Enter with an empty name changes nothing.
    p.eKey->clear();
    QVERIFY(!p.bApplyTag->isEnabled());
    QTest::keyClick(p.eValue, Qt::Key_Return);
    QCOMPARE(w.workspace().macros.Count(), 5);
    // Delete takes the current row's macro; the next one moves into its row.
    p.eTemplates->setCurrentCell(0, 0);
    p.bDelTag->click();
    QCOMPARE(GridNames(w), (QStringList{"1", "2", "3", "foo"}));
    QCOMPARE(p.eKey->text(), QStringLiteral("1"));
    // Deleting the only macro empties the grid and keeps the fields.
    w.workspace().macros.SetLines({"only|||1|||v"});
    p.RefreshMacroGrid();
    p.eTemplatesClick();
    QCOMPARE(p.eVariant->currentIndex(), 1);
    p.bDelTag->click();
    QCOMPARE(p.eTemplates->rowCount(), 0);
    QCOMPARE(p.eKey->text(), QStringLiteral("only"));
    QCOMPARE(p.bApplyTag->text(), QStringLiteral("Добавить"));
    QVERIFY(!p.bDelTag->isEnabled());
  }

  void typingInTheGridGoesOnInTheVariantsField() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    MacroPanel& p = *w.panel;
    p.eValue->setText(QStringLiteral("ab"));
    w.show();
    p.eTemplates->setFocus();
    QTest::keyClicks(p.eTemplates, QStringLiteral("c"));
    QCOMPARE(p.eValue->text(), QStringLiteral("abc"));
    QCOMPARE(p.eTemplates->currentRow(), 0);
    w.workspace().macros.SetChanged(false);
  }

  void variantsFromFileAndTheEditorButton() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    MacroPanel& p = *w.panel;
    ui.openFiles << QStringLiteral("/tmp/list.txt");
    p.bTagFile->click();
    QCOMPARE(w.workspace().macros.ReadMacro(0).Variants, std::string("/tmp/list.txt"));
    p.eValue->setText(QStringLiteral("\\lists\\a.txt"));
    p.bNotepad->click();
    p.eValue->setText(QStringLiteral("abc.txt"));
    p.bNotepad->click();
    QCOMPARE(ui.opened, QStringList{Path(home / "lists/a.txt")});
    // With an empty set only the field changes.
    w.bTempClearClick();
    ui.openFiles << QStringLiteral("/tmp/other.txt");
    p.bTagFile->click();
    QCOMPARE(p.eValue->text(), QStringLiteral("/tmp/other.txt"));
    QCOMPARE(w.workspace().macros.Count(), 0);
    w.workspace().macros.SetChanged(false);
  }

  void collectsMacrosFromTextAndVariants() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    w.bTempClearClick();
    w.eText->setPlainText(QStringLiteral("$Заголовок и $b\n$b"));
    w.bGetTagsClick();
    QCOMPARE(GridNames(w), (QStringList{"заголовок", "b"}));
    w.workspace().macros.SetLines({"a|||0|||x $c&y"});
    w.panel->RefreshMacroGrid();
    w.bGetTags2Click();
    QCOMPARE(GridNames(w), (QStringList{"a", "c"}));
    w.eText->document()->setModified(false);
    w.workspace().macros.SetChanged(false);
  }

  void textAndMacroFiles() {
    test::TempHome home;
    home.Write("in.txt", W("Первая $x\r\nвторая\r\n"));
    home.Write("in.tag", "x|||1|||p&q\r\n");
    home.Write("prose.txt", "just text\r\n");
    FakeServices ui;
    MainWindow w(home.path(), ui);
    ui.openFiles << Path(home / "in.txt") << Path(home / "in.tag");
    w.bTextLoad->click();
    QCOMPARE(w.eText->toPlainText(), QStringLiteral("Первая $x\nвторая"));
    QCOMPARE(w.sLT->text(), Path(home / "in.txt"));
    QVERIFY(!w.textChanged());
    w.panel->bTempLoad->click();
    QCOMPARE(GridNames(w), QStringList{"x"});
    QCOMPARE(ui.filters, (QList<FileFilter>{FileFilter::kText, FileFilter::kMacros}));

    QTest::keyClicks(w.eText, QStringLiteral("!"));
    QVERIFY(w.textChanged());
    ui.saveFiles << Path(home / "out.txt");
    QTest::keyClick(w.eText, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.textChanged());
    QCOMPARE(home.Read("out.txt").substr(0, 1), std::string("!"));
    QTest::keyClick(w.eText, Qt::Key_Right);  // navigation is no change
    QVERIFY(!w.textChanged());

    w.workspace().macros.AddMacro("y", "1", 0);
    ui.saveFiles << Path(home / "out.tag");
    w.panel->bTempSave->click();
    QCOMPARE(home.Read("out.tag"), std::string("x|||1|||p&q\r\ny|||0|||1\r\n"));
    QVERIFY(!w.workspace().macros.Changed());

    // A file that is not a macro file: the message, an empty set, the path forgotten.
    ui.openFiles << Path(home / "prose.txt");
    w.panel->bTempLoad->click();
    QCOMPARE(ui.errors.size(), 1);
    QVERIFY(ui.errors[0].startsWith(QStringLiteral("Программой был загружен неверный файл с макросами.")));
    QCOMPARE(w.panel->eTemplates->rowCount(), 0);
    QVERIFY(w.workspace().config.MacroPath.empty());

    w.bTextClearClick();
    QVERIFY(w.eText->toPlainText().isEmpty());
    QCOMPARE(w.sLT->text(), QStringLiteral("*"));
    QVERIFY(!w.textChanged());
    // Cancelled dialogs change nothing.
    w.bTextLoadClick();
    QVERIFY(!w.bTextSaveClick());
  }

  void closeQuestions_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    QTest::newRow("cancel text, don't save macros: stays open") << QList<int>{2, 0} << false << 2;
    QTest::newRow("don't save either: closes") << QList<int>{0, 0} << true << 2;
    QTest::newRow("save, then cancel the file dialog: closes, nothing saved")
        << QList<int>{1, 1} << true << 2;
    QTest::newRow("don't save text, cancel macros: stays open") << QList<int>{0, 2} << false << 2;
  }

  void closeQuestions() {
    QFETCH(QList<int>, answers);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    QTest::keyClicks(w.eText, QStringLiteral("x"));
    w.workspace().macros.AddMacro("new", "v", 0);
    ui.answers = answers;
    QCOMPARE(w.close(), closes);
    QCOMPARE(ui.questions.size(), questions);
    QCOMPARE(ui.questions[0], QStringLiteral("Вы внесли изменения в текст, сохранить?"));
    QCOMPARE(ui.questions[1], QStringLiteral("Вы внесли изменения в макросы, сохранить?"));
    QCOMPARE(std::filesystem::exists(home / "profile.txt"), closes);
    if (!closes) {
      w.eText->document()->setModified(false);
      w.workspace().macros.SetChanged(false);
    }
  }

  void profileIsWrittenAtExitAndReadAtTheNextStart() {
    test::TempHome home;
    FakeServices ui;
    {
      MainWindow w(home.path(), ui);
      w.workspace().config.Threshold = 33;
      w.workspace().config.MaxCopies = 7;
      w.panel->setNameColumnWidth(120);
      ui.openFiles << Path(home / "t.txt");
      home.Write("t.txt", "$h1 text\r\n");
      w.bTextLoadClick();
      QVERIFY(w.close());
    }
    const std::string profile = home.Read("profile.txt");
    QVERIFY(profile.find("9# 33\r\n") != std::string::npos);
    QVERIFY(profile.find("12#120\r\n") != std::string::npos);
    QVERIFY(profile.find("1# " + (home / "t.txt").string() + "\r\n") != std::string::npos);
    MainWindow again(home.path(), ui);
    QCOMPARE(again.workspace().config.MaxCopies, 7);
    QCOMPARE(again.panel->nameColumnWidth(), 120);
    QCOMPARE(again.eText->toPlainText(), QStringLiteral("$h1 text"));
    // A remembered text file: no sample, and no macro file was remembered.
    QCOMPARE(again.panel->eTemplates->rowCount(), 0);
  }

  void bannerDotRevealsTheDictionaryTab() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    QVERIFY(!w.Page1->isTabVisible(2));
    w.Label20Click();
    QVERIFY(w.Page1->isTabVisible(2));
    w.Label20Click();
    QVERIFY(w.Page1->isTabVisible(2));
    w.Image1Click();
    QCOMPARE(ui.opened.size(), 1);
    QVERIFY(ui.opened[0].endsWith(QStringLiteral("/README.md")));
  }
};

}  // namespace tavrelo

QTEST_MAIN(tavrelo::MainWindowTest)
#include "MainWindowTest.moc"
