// The desktop program driven through its real widgets, with the desktop's dialogs answered by a fake.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/Qt1251.h"
#include "app/QtTranslations.h"
#include "app/SaveQuestionDialog.h"
#include "app/UiServices.h"
#include "base/TextFile.h"
#include "project/History.h"
#include "tests/app/FakeServices.h"
#include "tests/app/Widgets.h"
#include "tests/app/WindowFixture.h"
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

}  // namespace

class MainWindowTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { ResetFixture(); }

  void firstStartWithoutExampleLoadsTheSample() {
    {
      MainWindow w(home().path(), ui());
      QCOMPARE(w.windowTitle(), QStringLiteral("Без имени — Tavrelo"));
      QCOMPARE(GridNames(w), (QStringList{"h1", "1", "2", "3"}));
      QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<h1>Качественное Размножение $h1</h1>\n"
                                                        "<p>Программа <b>Tavrelo</b> $1 для $2 $3.</p>"));
      QVERIFY(!w.isTemplateModified());
      QVERIFY(!MacrosChanged(w.workspace()));
      QVERIFY(ui().errors.isEmpty());
      QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
      QVERIFY(Find<QPushButton>(w, "runButton")->isEnabled());
      QVERIFY(w.close());
    }
    QVERIFY(ui().questions.isEmpty());
    QVERIFY(std::filesystem::exists(home() / "profile.txt"));
    QVERIFY(home().Read("profile.txt").find("9# 50\r\n") != std::string::npos);
  }

  void firstStartOpensTheExampleProject() {
    home().Write("demo/text.txt", W("<p>Пример $a</p>\r\n"));
    home().Write("demo/tags.tag", "a|||0|||x&y\r\n");
    MainWindow& w = OpenWindow();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<p>Пример $a</p>"));
    QCOMPARE(GridNames(w), QStringList{"a"});
    QCOMPARE(Find<QLabel>(w, "pathLabel")->text(), Path(home() / "demo/text.txt"));
    QVERIFY(!w.isTemplateModified());
    QVERIFY(!MacrosChanged(w.workspace()));
    MarkMacrosSaved(w.workspace());
  }

  // A macro file with a broken line is refused whole at start-up, named with the line, and forgotten; with
  // no file left to open, the sample comes in its place.
  void aBrokenMacroLineAtStartUpIsReportedOnce() {
    home().Write("m.tag", "a|||0|||x\r\nb|||zz|||y\r\n");
    home().Write("profile.txt", "2# " + (home() / "m.tag").string() + "\r\n");
    MainWindow& w = OpenWindow();
    QCOMPARE(ui().errors.size(), 1);
    QVERIFY2(
        ui().errors[0].contains(
            QStringLiteral("«%1», строка 2: не строка макроса «b|||zz|||y»").arg(Path(home() / "m.tag"))),
        qPrintable(ui().errors[0]));
    QCOMPARE(GridNames(w), (QStringList{"h1", "1", "2", "3"}));
    QVERIFY(w.workspace().macroFile.path.empty());
  }

  // Loading a macro file with a line that is no macro line refuses it whole: the set, the grid and the path
  // stay, and no row without a name appears.
  void aMacroFileWithABadLineIsRefusedWhole() {
    const auto bad = home().Write("bad.tag", "a|||0|||x\r\nb|||1|||y\r\nне макрос\r\nc|||0|||z\r\n");
    MainWindow& w = OpenWindow();
    const std::vector<std::string> before = w.workspace().macros.Lines();
    ui().openFiles << Path(bad);
    Find<QPushButton>(w, "loadMacrosButton")->click();
    QCOMPARE(ui().errors.size(), 1);
    QVERIFY2(
        ui().errors[0].startsWith(QStringLiteral("Файл «%1», строка 3: не строка макроса").arg(Path(bad))),
        qPrintable(ui().errors[0]));
    QVERIFY(ui().errors[0].endsWith(QStringLiteral("Файл не загружен, набор макросов не изменился.")));
    QCOMPARE(w.workspace().macros.Lines(), before);
    QCOMPARE(GridNames(w), (QStringList{"h1", "1", "2", "3"}));
    QVERIFY(w.workspace().macroFile.path.empty());
    QVERIFY(!MacrosChanged(w.workspace()));
  }

  void runOnTheSampleWritesTheCopiesAndTheResultLine() {
    MainWindow& w = OpenWindow();
    QVERIFY(RunAndWait(w));
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 1);
    // A new program folder asks for new text too, and keeps the accepted copies in its history.
    QCOMPARE(
        Find<QLabel>(w, "resultLine")->text(),
        QStringLiteral("Прошло полную проверку на уникальность (не более 50% совпадений с каждым вариантом, "
                       "не менее 30% нового текста) - 3 из 3"));
    // The line of new text names how it was counted in its tooltip, to keep it short.
    auto* novelty = Find<QLabel>(w, "noveltyResult");
    QVERIFY2(novelty->text().startsWith(QStringLiteral("Новый текст: у копий от ")),
             qPrintable(novelty->text()));
    QVERIFY(novelty->toolTip().contains(
        QStringLiteral("Считается так: шинглы из 4 слов, без служебных слов, слова усечены до основ")));
    QCOMPARE(Find<QLabel>(w, "runState")->text(), QStringLiteral("Размножение статей завершено."));
    QCOMPARE(Find<QPushButton>(w, "stopButton")->text(), QStringLiteral("OK"));
    QCOMPARE(Find<QLabel>(w, "copyCounter")->text(), QStringLiteral("3/3"));
    QCOMPARE(Find<QLabel>(w, "copyCountNote")->text(),
             QStringLiteral("Копий: 3 — по самому длинному списку вариантов"));
    // The last figures are the final ones: every copy accepted is counted, as in the result line.
    QVERIFY2(Find<QLabel>(w, "similarityStats")->text().contains(QStringLiteral("(сейчас 3)")),
             qPrintable(Find<QLabel>(w, "similarityStats")->text()));
    QCOMPARE(
        home().Read("articles/0.txt"),
        W("<h1>Качественное Размножение Статей</h1>\r\n<p>Программа <b>Tavrelo</b> сделана для размножения "
          "текста.</p>\r\n"));
    QVERIFY(std::filesystem::exists(home() / "articles/2.txt"));
    QVERIFY(Find<QPlainTextEdit>(w, "sampleText")
                ->toPlainText()
                .startsWith(QStringLiteral("<h1>Качественное Размножение Статей</h1>")));
    // After the run the chart of the copies' similarities shows, and the switch turns it into the chart of
    // their new text.
    QVERIFY(!Find<QWidget>(w, "similarityChart")->isHidden());
    QVERIFY(Find<QWidget>(w, "similarityChart")->toolTip().contains(QStringLiteral("порог 50%")));
    Find<QToolButton>(w, "noveltyChartButton")->click();
    QVERIFY2(
        Find<QWidget>(w, "similarityChart")->toolTip().contains(QStringLiteral("не менее 30% нового текста")),
        qPrintable(Find<QWidget>(w, "similarityChart")->toolTip()));
    // The copies went into the history; the page takes them out again, after asking.
    auto* forget = Find<QPushButton>(w, "forgetRunButton");
    QVERIFY(!forget->isHidden());
    QCOMPARE(forget->text(), QStringLiteral("Убрать эти копии из истории (3)"));
    QCOMPARE(History(home().path()).Summary().copies, 3);
    ui().confirmAnswers << false;
    forget->click();
    QCOMPARE(History(home().path()).Summary().copies, 3);
    forget->click();
    QVERIFY(ui().confirmations.last().startsWith(QStringLiteral("Убрать из истории копии запуска ")));
    QCOMPARE(History(home().path()).Summary().copies, 0);
    QVERIFY(forget->isHidden());
    Find<QPushButton>(w, "stopButton")->click();
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
  }

  void aRunWithShorterShinglesNamesTheirLength() {
    MainWindow& w = OpenWindow();
    w.ShowOptionsPage();
    Find<QSpinBox>(w, "shingleWordsSpin")->setValue(4);
    Find<QRadioButton>(w, "firstOnlyRadio")->setChecked(true);
    Find<QPushButton>(w, "applyOptionsButton")->click();
    QCOMPARE(w.workspace().preferences.ShingleWords, 4);
    QVERIFY(RunAndWait(w));
    QVERIFY2(
        Find<QLabel>(w, "resultLine")
            ->text()
            .startsWith(QStringLiteral("Прошло проверку на уникальность (не более 50% совпадений по шинглам "
                                       "из 4 слов с первым вариантом, не менее 30% нового текста) - ")),
        qPrintable(Find<QLabel>(w, "resultLine")->text()));
    QCOMPARE(
        Find<QLabel>(w, "shortTextNote")->text(),
        QStringLiteral("Уникализация определяется только для текстов с кол-вом значимых слов от 4 (чем слов "
                       "больше, тем точнее)"));
  }

  // "Отбрасывать копии с ошибками" on the options page proofreads the run's copies, and the run page says
  // what came of it in a line of its own, which a run without it does not show.
  void aRunThatProofreadsItsCopiesSaysWhatItFound() {
    MainWindow& w = OpenWindow();
    QVERIFY(RunAndWait(w));
    QVERIFY(Find<QLabel>(w, "faultsResult")->isHidden());
    Find<QPushButton>(w, "stopButton")->click();
    w.ShowOptionsPage();
    Find<QCheckBox>(w, "proofreadCheck")->setChecked(true);
    Find<QPushButton>(w, "applyOptionsButton")->click();
    QVERIFY(w.workspace().preferences.Proofread);
    QVERIFY(RunAndWait(w));
    auto* faults = Find<QLabel>(w, "faultsResult");
    QVERIFY(!faults->isHidden());
    QCOMPARE(faults->text(), QStringLiteral("Ошибок в копиях не найдено"));
  }

  // The history on the options page: what it holds, a folder of published texts added to it, and the last
  // addition or all of it taken out, each only after a "yes".
  void theHistoryOnTheOptionsPage() {
    MainWindow& w = OpenWindow();
    QVERIFY(RunAndWait(w));
    Find<QPushButton>(w, "stopButton")->click();
    w.ShowOptionsPage();
    auto* summary = Find<QLabel>(w, "historySummary");
    QVERIFY2(summary->text().startsWith(QStringLiteral("Копий: 3 из 1 запуска")),
             qPrintable(summary->text()));
    home().Write("site/a.html", W("<p>Программа Tavrelo сделана для размножения текста, и только.</p>"));
    home().Write("site/deep/b.txt", W("Совсем другой текст о чае, который заваривают кипятком."));
    ui().folders << Path(home() / "site");
    Find<QPushButton>(w, "addPublishedButton")->click();
    QTRY_VERIFY2(
        summary->text().startsWith(QStringLiteral("Добавлено опубликованных текстов: 2 из 2 файлов")),
        qPrintable(summary->text()));
    QCOMPARE(History(home().path()).Summary().published, 2);

    ui().confirmAnswers << false;
    Find<QPushButton>(w, "forgetLastButton")->click();
    QCOMPARE(History(home().path()).Summary().published, 2);
    Find<QPushButton>(w, "forgetLastButton")->click();
    QVERIFY2(ui().confirmations.last().startsWith(QStringLiteral("Убрать из истории опубликованные тексты ")),
             qPrintable(ui().confirmations.last()));
    QCOMPARE(History(home().path()).Summary().published, 0);

    ui().confirmAnswers << false;
    Find<QPushButton>(w, "clearHistoryButton")->click();
    QCOMPARE(History(home().path()).Summary().copies, 3);
    Find<QPushButton>(w, "clearHistoryButton")->click();
    QVERIFY(History(home().path()).Summary().Empty());
    QCOMPARE(summary->text(), QStringLiteral("История пуста"));
    QVERIFY(!Find<QPushButton>(w, "clearHistoryButton")->isEnabled());
    QVERIFY(!Find<QPushButton>(w, "forgetLastButton")->isEnabled());
  }

  // "Размножить, сравнивая также с папкой…": the run's new text counts against the folder chosen; no folder,
  // no run.
  void aRunAgainstAFolderOfPublishedTexts() {
    home().Write("profile.txt", "9# 100\r\n");
    MainWindow& w = OpenWindow();
    auto* action = w.findChild<QAction*>(QStringLiteral("runAgainstFolderAction"));
    QVERIFY(action != nullptr);
    action->trigger();
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentWidget()->objectName(), QStringLiteral("workPage"));
    home().Write("site/page.html",
                 W("<h1>Качественное Размножение Статей</h1>\r\n<p>Программа <b>Tavrelo</b> "
                   "сделана для размножения текста.</p>"));
    ui().folders << Path(home() / "site");
    QSignalSpy finished(&w, &MainWindow::runFinished);
    action->trigger();
    QVERIFY(finished.wait(60000));
    const QString novelty = Find<QLabel>(w, "noveltyResult")->text();
    QVERIFY2(novelty.contains(QStringLiteral("у копий от 0% ")), qPrintable(novelty));
  }

  void stopEndsTheRunAfterTheCopyInHand() {
    WriteManyVariants(home());
    home().Write("profile.txt", "9# 100\r\n");
    MainWindow& w = OpenWindow();
    SetTemplateUnchanged(w, QStringLiteral("$m один два три четыре пять шесть семь восемь девять десять"));
    w.workspace().macros.SetLines({"m|||0|||\\many.txt"});
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Escape presses "Остановить".
    QVERIFY(RunAndWait(w, [&] { QTest::keyClick(Find<QWidget>(w, "runPage"), Qt::Key_Escape); }));
    const QString result = Find<QLabel>(w, "resultLine")->text();
    QVERIFY2(
        result.startsWith(QStringLiteral("Прошло полную проверку на уникальность (не более 100% совпадений с "
                                         "каждым вариантом) - ")),
        qPrintable(result));
    // "… - 1 234 из 1 234": the digits grouped as Russian writes them.
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("- ([\\d ]+) из ([\\d ]+)$")).match(result);
    QVERIFY2(counts.hasMatch(), qPrintable(result));
    const int built = QString(counts.captured(2)).remove(QLatin1Char(' ')).toInt();
    QVERIFY2(built > 0 && built < 20000, qPrintable(result));
    QCOMPARE(QString(counts.captured(1)).remove(QLatin1Char(' ')).toInt(), built);
    // The page says the run was stopped, and its counters show the copy it stopped at.
    QCOMPARE(Find<QLabel>(w, "runState")->text(), QStringLiteral("Размножение статей остановлено."));
    QCOMPARE(Find<QLabel>(w, "copyCounter")->text(), QStringLiteral("%1/20 000").arg(Grouped(built)));
    QCOMPARE(Find<QProgressBar>(w, "progressBar")->value(), built);
    if (built > 1)
      QVERIFY(Find<QLabel>(w, "similarityStats")->text().startsWith(QStringLiteral("Полное сравнение")));
  }

  // Two billion copies are asked about first, how long and how much disk said; "Нет" starts nothing.
  void aLargeRunAsksFirst() {
    home().Write("profile.txt", "28#2147483647\r\n");
    MainWindow& w = OpenWindow();
    SetTemplateUnchanged(w, QStringLiteral("$m один два три четыре пять шесть семь восемь девять десять"));
    w.workspace().macros.SetLines({"m|||1|||а&б&в"});
    ui().confirmAnswers << false;
    Find<QPushButton>(w, "runButton")->click();
    QCOMPARE(ui().confirmations.size(), 1);
    QVERIFY2(ui().confirmations[0].startsWith(
                 QStringLiteral("Размножение большое: копий 2 147 483 647, это не меньше ")),
             qPrintable(ui().confirmations[0]));
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
    QVERIFY(!std::filesystem::exists(home() / "articles"));
    MarkMacrosSaved(w.workspace());
  }

  // A clearing moves the earlier articles to the trash and the run page says so; an empty template is
  // refused before anything is cleared.
  void theRunPageSaysWhereTheEarlierArticlesWentAndAnEmptyTemplateIsRefused() {
    home().Write("profile.txt", "5# 1\r\n");  // clear the folder before saving
    home().Write("articles/old.txt", "прежняя статья");
    MainWindow& w = OpenWindow();
    w.SetTrash({.homeTrash = home() / "data/Trash"});
    QVERIFY(RunAndWait(w));
    auto* note = Find<QLabel>(w, "clearedNote");
    QVERIFY(!note->isHidden());
    QCOMPARE(note->text(), QStringLiteral("Прежние статьи (1 файл) перенесены в корзину: «%1»")
                               .arg(Path(home() / "data/Trash/files/articles")));
    QCOMPARE(home().Read("data/Trash/files/articles/old.txt"), std::string("прежняя статья"));
    QVERIFY(!std::filesystem::exists(home() / "articles/old.txt"));
    Find<QPushButton>(w, "stopButton")->click();  // "OK": back to the editor

    w.ClearText();
    const std::vector<std::string> articles = home().Names("articles");
    Find<QPushButton>(w, "runButton")->click();
    QCOMPARE(ui().errors.size(), 1);
    QVERIFY2(ui().errors[0].startsWith(QStringLiteral("Шаблон пуст")), qPrintable(ui().errors[0]));
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
    QCOMPARE(home().Names("articles"), articles);
  }

  void runPageKeysAndARunWithoutCopies() {
    MainWindow& w = OpenWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(RunAndWait(w));
    auto* stopButton = Find<QPushButton>(w, "stopButton");
    QVERIFY(!stopButton->isFlat());
    QVERIFY(!Find<QPlainTextEdit>(w, "sampleText")->toPlainText().isEmpty());
    // Enter leads back once the run has ended.
    QTest::keyClick(Find<QWidget>(w, "runPage"), Qt::Key_Return);
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);

    // No macro, no copy: the page says why, keeps no old sample and shows no busy bar.
    w.ClearMacros();
    QVERIFY(RunAndWait(w));
    QCOMPARE(
        Find<QLabel>(w, "resultLine")->text(),
        QStringLiteral("Прошло полную проверку на уникальность (не более 50% совпадений с каждым вариантом, "
                       "не менее 30% нового текста) - 0 из 0"));
    QVERIFY(Find<QLabel>(w, "similarityStats")
                ->text()
                .startsWith(QStringLiteral("Набор макросов не дает ни одной копии")));
    QVERIFY(Find<QPlainTextEdit>(w, "sampleText")->toPlainText().isEmpty());
    QVERIFY(Find<QProgressBar>(w, "progressBar")->maximum() > 0);
    QTest::keyClick(Find<QWidget>(w, "runPage"), Qt::Key_Escape);
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
    MarkMacrosSaved(w.workspace());
  }

  // Closing during a run, from the frame or with Ctrl+Q, asks first: "Нет" leaves the run alone, "Да" stops
  // it at once, whatever the save question that follows is answered.
  void closingDuringARunAsksFirst() {
    WriteManyVariants(home());
    MainWindow& w = OpenActiveWindow();
    SetTemplateUnchanged(w, QStringLiteral("$m один два три четыре пять шесть семь восемь девять десять"));
    w.workspace().macros.SetLines({"m|||0|||\\many.txt"});  // not what its file holds
    ui().answers << SaveAnswer::kCancel;
    ui().confirmAnswers << false << true;
    QVERIFY(RunAndWait(w, [&] {
      QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);  // "Нет"
      QVERIFY(w.isVisible());
      QVERIFY(ui().questions.isEmpty());
      QCOMPARE(Find<QPushButton>(w, "stopButton")->text(), QStringLiteral("Остановить"));
      QVERIFY(!w.close());  // "Да", then "Отмена" to the save question
      QCOMPARE(ui().confirmations,
               QStringList(2, QStringLiteral("Идет размножение статей. Остановить его и выйти?")));
      QCOMPARE(ui().questions, QStringList{QStringLiteral("Вы внесли изменения в макросы, сохранить?")});
    }));
    // The run stopped at the "Да", and the window stayed for the "Отмена".
    QCOMPARE(Find<QLabel>(w, "runState")->text(), QStringLiteral("Размножение статей остановлено."));
    const QString built = Find<QLabel>(w, "copyCounter")->text().section(QLatin1Char('/'), 0, 0);
    QVERIFY2(QString(built).remove(QLatin1Char(' ')).toInt() < 20000, qPrintable(built));
    QVERIFY(w.isVisible());
    // With no run, closing asks only the save question.
    QVERIFY(w.close());
    QCOMPARE(ui().confirmations.size(), 2);
    QCOMPARE(ui().questions.size(), 2);
  }

  void macroFieldsAddApplyAndDelete() {
    MainWindow& w = OpenWindow();
    // Typing the name of an existing macro selects it and loads it.
    Find<QTableWidget>(w, "macroGrid")->setCurrentCell(2, 0);
    Find<QLineEdit>(w, "macroNameEdit")->clear();
    QTest::keyClicks(Find<QLineEdit>(w, "macroNameEdit"), QStringLiteral("H1"));
    QCOMPARE(Find<QLineEdit>(w, "macroNameEdit")->text(), QStringLiteral("h1"));
    QCOMPARE(Find<QLineEdit>(w, "variantsEdit")->text(), QStringLiteral("Статей&Текстов"));
    QCOMPARE(Find<QPushButton>(w, "applyMacroButton")->text(), QStringLiteral("Применить"));
    QVERIFY(Find<QPushButton>(w, "deleteMacroButton")->isEnabled());
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->currentRow(), 0);
    // Applying to a row that is not the last moves on to the next one.
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("А&Б"));
    Find<QPushButton>(w, "applyMacroButton")->click();
    QCOMPARE(w.workspace().macros.Line(0), W("h1|||0|||А&Б"));
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->currentRow(), 1);
    QCOMPARE(Find<QLineEdit>(w, "macroNameEdit")->text(), QStringLiteral("1"));
    // A new name is added at the end and selected, stored in lower case.
    Find<QLineEdit>(w, "macroNameEdit")->setText(QStringLiteral("Foo"));
    QCOMPARE(Find<QPushButton>(w, "applyMacroButton")->text(), QStringLiteral("Добавить"));
    QVERIFY(!Find<QPushButton>(w, "deleteMacroButton")->isEnabled());
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("x&y"));
    QTest::keyClick(Find<QLineEdit>(w, "variantsEdit"), Qt::Key_Return);
    QCOMPARE(GridNames(w).last(), QStringLiteral("foo"));
    QCOMPARE(Find<QLineEdit>(w, "macroNameEdit")->text(), QStringLiteral("foo"));
    QCOMPARE(Find<QPushButton>(w, "applyMacroButton")->text(), QStringLiteral("Применить"));
    // Applying to the last row stays there.
    Find<QPushButton>(w, "applyMacroButton")->click();
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->currentRow(), 4);
    QVERIFY(MacrosChanged(w.workspace()));
    // Enter with an empty name changes nothing.
    Find<QLineEdit>(w, "macroNameEdit")->clear();
    QVERIFY(!Find<QPushButton>(w, "applyMacroButton")->isEnabled());
    QTest::keyClick(Find<QLineEdit>(w, "variantsEdit"), Qt::Key_Return);
    QCOMPARE(w.workspace().macros.Count(), 5);
    // Delete takes the current row's macro; the next one moves into its row.
    Find<QTableWidget>(w, "macroGrid")->setCurrentCell(0, 0);
    Find<QPushButton>(w, "deleteMacroButton")->click();
    QCOMPARE(GridNames(w), (QStringList{"1", "2", "3", "foo"}));
    QCOMPARE(Find<QLineEdit>(w, "macroNameEdit")->text(), QStringLiteral("1"));
    // Deleting the last row selects no other macro: one more click deletes nothing, "Добавить" puts it
    // back.
    Find<QTableWidget>(w, "macroGrid")->setCurrentCell(3, 0);
    Find<QPushButton>(w, "deleteMacroButton")->click();
    QCOMPARE(GridNames(w), (QStringList{"1", "2", "3"}));
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->currentRow(), -1);
    QCOMPARE(Find<QLineEdit>(w, "macroNameEdit")->text(), QStringLiteral("foo"));
    QVERIFY(!Find<QPushButton>(w, "deleteMacroButton")->isEnabled());
    Find<QTableWidget>(w, "macroGrid")->setFocus();
    QTest::keyClick(Find<QTableWidget>(w, "macroGrid"), Qt::Key_Delete);
    QCOMPARE(GridNames(w), (QStringList{"1", "2", "3"}));
    Find<QPushButton>(w, "applyMacroButton")->click();
    QCOMPARE(GridNames(w), (QStringList{"1", "2", "3", "foo"}));
    // Deleting the only macro empties the grid and keeps the fields.
    w.workspace().macros.SetLines({"only|||1|||v"});
    Panel(w).RefreshMacroGrid();
    Panel(w).LoadCurrentMacro();
    QCOMPARE(Find<QComboBox>(w, "orderCombo")->currentIndex(), 1);
    Find<QPushButton>(w, "deleteMacroButton")->click();
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->rowCount(), 0);
    QCOMPARE(Find<QLineEdit>(w, "macroNameEdit")->text(), QStringLiteral("only"));
    QCOMPARE(Find<QPushButton>(w, "applyMacroButton")->text(), QStringLiteral("Добавить"));
    QVERIFY(!Find<QPushButton>(w, "deleteMacroButton")->isEnabled());
  }

  void typingInTheGridGoesOnInTheVariantsField() {
    MainWindow& w = OpenWindow();
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("ab"));
    w.show();
    Find<QTableWidget>(w, "macroGrid")->setFocus();
    QTest::keyClicks(Find<QTableWidget>(w, "macroGrid"), QStringLiteral("c"));
    QCOMPARE(Find<QLineEdit>(w, "variantsEdit")->text(), QStringLiteral("abc"));
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->currentRow(), 0);
    MarkMacrosSaved(w.workspace());
  }

  void variantsFromFileAndTheEditorButton() {
    MainWindow& w = OpenWindow();
    ui().openFiles << QStringLiteral("/tmp/list.txt");
    Find<QPushButton>(w, "variantsFromFileButton")->click();
    QCOMPARE(w.workspace().macros.ReadMacro(0).Variants, std::string("/tmp/list.txt"));
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("\\lists\\a.txt"));
    Find<QPushButton>(w, "openVariantsFileButton")->click();
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("abc.txt"));
    Find<QPushButton>(w, "openVariantsFileButton")->click();
    QCOMPARE(ui().opened, QStringList{Path(home() / "lists/a.txt")});
    // With an empty set only the field changes.
    w.ClearMacros();
    ui().openFiles << QStringLiteral("/tmp/other.txt");
    Find<QPushButton>(w, "variantsFromFileButton")->click();
    QCOMPARE(Find<QLineEdit>(w, "variantsEdit")->text(), QStringLiteral("/tmp/other.txt"));
    QCOMPARE(w.workspace().macros.Count(), 0);
    MarkMacrosSaved(w.workspace());
  }

  void collectsMacrosFromTextAndVariants() {
    MainWindow& w = OpenWindow();
    w.ClearMacros();
    Editor(w)->setPlainText(QStringLiteral("$Заголовок и $b\n$b"));
    w.CollectTemplateMacros();
    QCOMPARE(GridNames(w), (QStringList{"заголовок", "b"}));
    w.workspace().macros.SetLines({"a|||0|||x $c&y"});
    Panel(w).RefreshMacroGrid();
    w.CollectVariantMacros();
    QCOMPARE(GridNames(w), (QStringList{"a", "c"}));
    MarkTemplateUnchanged(w);
    MarkMacrosSaved(w.workspace());
  }

  void spintaxImportAndExportFromTheEditorsMenu() {
    MainWindow& w = OpenWindow();
    w.ClearMacros();
    w.workspace().macros.SetLines({W("привет|||0|||x")});
    Panel(w).RefreshMacroGrid();
    MarkMacrosSaved(w.workspace());
    SetTemplateUnchanged(w, QStringLiteral("старый текст"));

    // A broken spintax is refused with its place, and nothing changes.
    ui().openFiles << Path(home().Write("bad.txt", "{a|b"));
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(ui().errors.size(), 1);
    QVERIFY2(ui().errors[0].contains(QStringLiteral("не закрыта")), qPrintable(ui().errors[0]));
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("старый текст"));
    QVERIFY(!MacrosChanged(w.workspace()));

    // UTF-8 spintax: the groups join the set beside the name already taken, the template replaces the text
    // as one undoable edit, and a group too deep for the settings is told.
    w.workspace().preferences.MaxNesting = 1;
    ui().chosen << 1;  // "Заменить шаблон"
    ui().openFiles << Path(home().Write("offer.txt", "{Привет|Здравствуйте}, {друг|{коллега|читатель}}!"));
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(ui().errors.size(), 1);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("$привет2, $друг!"));
    QCOMPARE(GridNames(w), (QStringList{"привет", "привет2", "друг", "коллега"}));
    QCOMPARE(w.workspace().macros.Line(2), W("друг|||0|||друг&$коллега"));
    QVERIFY(MacrosChanged(w.workspace()));
    QVERIFY(w.isTemplateModified());
    QCOMPARE(ui().warnings.size(), 1);
    QVERIFY2(ui().warnings[0].contains(QStringLiteral("вложенность макросов 2")),
             qPrintable(ui().warnings[0]));

    // Exported back: the nesting of the settings must reach the nested group, else an error and no file.
    const QString out = Path(home() / "out.txt");
    ui().saveFiles << out << out;
    Find<QAction>(w, "exportSpintaxAction")->trigger();
    QCOMPARE(ui().errors.size(), 2);
    QVERIFY2(ui().errors[1].contains(QStringLiteral("коллега")), qPrintable(ui().errors[1]));
    QVERIFY(!std::filesystem::exists(home() / "out.txt"));
    w.workspace().preferences.MaxNesting = 3;
    Find<QAction>(w, "exportSpintaxAction")->trigger();
    QCOMPARE(home().Read("out.txt"), W("{Привет|Здравствуйте}, {друг|{коллега|читатель}}!\r\n"));

    Editor(w)->undo();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("старый текст"));
    MarkTemplateUnchanged(w);
    MarkMacrosSaved(w.workspace());
  }

  // The window tells what the command line tells of a spintax import and export: where the spintax is broken,
  // references of its text that the set will substitute, and what spintax cannot say.
  void spintaxWarningsAreToldAsOnTheCommandLine() {
    MainWindow& w = OpenWindow();
    w.ClearMacros();
    w.workspace().macros.SetLines({"tea|||0|||green&black", "h|||0|||x&y"});
    SetTemplateUnchanged(w, QString());
    const auto bad = home().Write("bad.txt", "{a|b");
    ui().openFiles << Path(bad);
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(ui().errors, QStringList{Path(bad) + QStringLiteral(":1:1: Скобка «{» не закрыта")});

    ui().openFiles << Path(home().Write("tea.txt", "costs 5$tea {a|b}"));
    Find<QAction>(w, "importSpintaxAction")->trigger();
    QCOMPARE(ui().warnings.size(), 1);
    QVERIFY2(ui().warnings[0].startsWith(
                 QStringLiteral("«$tea» (строка 1, столбец 8): в наборе есть макрос «tea»")),
             qPrintable(ui().warnings[0]));

    SetTemplateUnchanged(w, QStringLiteral("$h и $h"));
    ui().saveFiles << Path(home() / "out.txt");
    Find<QAction>(w, "exportSpintaxAction")->trigger();
    QCOMPARE(ui().warnings.size(), 2);
    QVERIFY2(ui().warnings[1].startsWith(
                 QStringLiteral("Макрос «h» с последовательной подстановкой стал группой в 2")),
             qPrintable(ui().warnings[1]));
    QCOMPARE(home().Read("out.txt"), W("{x|y} и {x|y}\r\n"));
    MarkMacrosSaved(w.workspace());
  }

  void textAndMacroFiles() {
    home().Write("in.txt", W("Первая $x\r\nвторая\r\n"));
    home().Write("in.tag", "x|||1|||p&q\r\n");
    home().Write("prose.txt", "just text\r\n");
    MainWindow& w = OpenWindow();
    ui().openFiles << Path(home() / "in.txt") << Path(home() / "in.tag");
    Find<QToolButton>(w, "loadTextButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("Первая $x\nвторая"));
    QCOMPARE(Find<QLabel>(w, "pathLabel")->text(), Path(home() / "in.txt"));
    QVERIFY(!w.isTemplateModified());
    Find<QPushButton>(w, "loadMacrosButton")->click();
    QCOMPARE(GridNames(w), QStringList{"x"});
    QCOMPARE(ui().filters, (QList<FileFilter>{FileFilter::kText, FileFilter::kMacros}));

    QTest::keyClicks(Editor(w), QStringLiteral("!"));
    QVERIFY(w.isTemplateModified());
    // Save writes the file the text came from, without a dialog; "Сохранить как…" asks.
    QTest::keyClick(Editor(w), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.isTemplateModified());
    QVERIFY(ui().saveProposals.isEmpty());
    QCOMPARE(home().Read("in.txt").substr(0, 1), std::string("!"));
    QTest::keyClick(Editor(w), Qt::Key_Right);  // navigation is no change
    QVERIFY(!w.isTemplateModified());
    QTest::keyClicks(Editor(w), QStringLiteral("?"));
    ui().saveFiles << Path(home() / "out.txt");
    QVERIFY(w.SaveTextAs());
    QCOMPARE(ui().saveProposals.size(), 1);
    QCOMPARE(home().Read("out.txt").substr(0, 3), W("!П?"));
    QCOMPARE(home().Read("in.txt").substr(0, 3), W("!Пе"));
    QCOMPARE(Find<QLabel>(w, "pathLabel")->text(), Path(home() / "out.txt"));

    w.workspace().macros.AddMacro("y", "1", 0);
    Find<QPushButton>(w, "saveMacrosButton")->click();
    QCOMPARE(home().Read("in.tag"), std::string("x|||1|||p&q\r\ny|||0|||1\r\n"));
    QCOMPARE(ui().saveProposals.size(), 1);
    ui().saveFiles << Path(home() / "out.tag");
    QVERIFY(w.SaveMacrosAs());
    QCOMPARE(home().Read("out.tag"), std::string("x|||1|||p&q\r\ny|||0|||1\r\n"));
    QVERIFY(!MacrosChanged(w.workspace()));

    // A file that is not a macro file: the message, and the set and the path stay as they were.
    ui().openFiles << Path(home() / "prose.txt");
    Find<QPushButton>(w, "loadMacrosButton")->click();
    QCOMPARE(ui().errors.size(), 1);
    QVERIFY(ui().errors[0].startsWith(QStringLiteral("Программой был загружен неверный файл с макросами.")));
    QCOMPARE(w.workspace().macros.Lines(), (std::vector<std::string>{"x|||1|||p&q", "y|||0|||1"}));
    QCOMPARE(w.workspace().macroFile.path, (home() / "out.tag").string());

    w.ClearText();
    QVERIFY(Editor(w)->toPlainText().isEmpty());
    QCOMPARE(Find<QLabel>(w, "pathLabel")->text(), QStringLiteral("*"));
    QVERIFY(!w.isTemplateModified());
    // Cancelled dialogs change nothing.
    w.OpenTextFile();
    QVERIFY(!w.SaveText());

    // Loading over unsaved changes asks first: cancel keeps them, "Не надо" drops them.
    QTest::keyClicks(Editor(w), QStringLiteral("edit"));
    w.workspace().macros.AddMacro("z", "1", 0);
    ui().openFiles << Path(home() / "in.txt") << Path(home() / "in.tag");
    ui().answers << SaveAnswer::kCancel << SaveAnswer::kCancel;
    Find<QToolButton>(w, "loadTextButton")->click();
    Find<QPushButton>(w, "loadMacrosButton")->click();
    QCOMPARE(ui().questions, (QStringList{QStringLiteral("Вы внесли изменения в текст, сохранить?"),
                                          QStringLiteral("Вы внесли изменения в макросы, сохранить?")}));
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("edit"));
    QCOMPARE(w.workspace().macros.Count(), 3);
    ui().openFiles << Path(home() / "in.txt");
    ui().answers << SaveAnswer::kDontSave;
    Find<QToolButton>(w, "loadTextButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("!Первая $x\nвторая"));
    MarkMacrosSaved(w.workspace());
  }

  void closeQuestions_data() {
    QTest::addColumn<QList<SaveAnswer>>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    QTest::newRow("cancel text: stays open, no more questions")
        << QList<SaveAnswer>{SaveAnswer::kCancel, SaveAnswer::kDontSave} << false << 1;
    QTest::newRow("don't save either: closes")
        << QList<SaveAnswer>{SaveAnswer::kDontSave, SaveAnswer::kDontSave} << true << 2;
    QTest::newRow("save, then cancel the file dialog: stays open")
        << QList<SaveAnswer>{SaveAnswer::kSave, SaveAnswer::kSave} << false << 1;
    QTest::newRow("don't save text, cancel macros: stays open")
        << QList<SaveAnswer>{SaveAnswer::kDontSave, SaveAnswer::kCancel} << false << 2;
  }

  void closeQuestions() {
    QFETCH(QList<SaveAnswer>, answers);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    MainWindow& w = OpenWindow();
    QTest::keyClicks(Editor(w), QStringLiteral("x"));
    w.workspace().macros.AddMacro("new", "v", 0);
    ui().answers = answers;
    QCOMPARE(w.close(), closes);
    QCOMPARE(ui().questions.size(), questions);
    QCOMPARE(ui().questions[0], QStringLiteral("Вы внесли изменения в текст, сохранить?"));
    if (questions > 1)
      QCOMPARE(ui().questions[1], QStringLiteral("Вы внесли изменения в макросы, сохранить?"));
    QCOMPARE(std::filesystem::exists(home() / "profile.txt"), closes);
    if (!closes) {
      MarkTemplateUnchanged(w);
      MarkMacrosSaved(w.workspace());
    }
  }

  void profileIsWrittenAtExitAndReadAtTheNextStart() {
    {
      MainWindow& w = OpenWindow();
      w.workspace().preferences.Threshold = 33;
      w.workspace().preferences.MaxCopies = 7;
      Panel(w).setNameColumnWidth(120);
      ui().openFiles << Path(home() / "t.txt");
      home().Write("t.txt", "$h1 text\r\n");
      w.OpenTextFile();
      QVERIFY(w.close());
    }
    const std::string profile = home().Read("profile.txt");
    QVERIFY(profile.find("9# 33\r\n") != std::string::npos);
    QVERIFY(profile.find("12#120\r\n") != std::string::npos);
    QVERIFY(profile.find("1# " + (home() / "t.txt").string() + "\r\n") != std::string::npos);
    MainWindow& again = ReopenWindow();
    QCOMPARE(again.workspace().preferences.MaxCopies, 7);
    QCOMPARE(Panel(again).nameColumnWidth(), 120);
    QCOMPARE(Editor(again)->toPlainText(), QStringLiteral("$h1 text"));
    // A remembered text file: no sample, and no macro file was remembered.
    QCOMPARE(Find<QTableWidget>(again, "macroGrid")->rowCount(), 0);
  }

  void shortcutsAndTheChangedMarkInTheTitle() {
    MainWindow& w = OpenWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(!w.isWindowModified());
    QTest::keyClicks(Editor(w), QStringLiteral("x"));
    QVERIFY(w.isWindowModified());  // the title shows "*"
    Editor(w)->undo();
    QVERIFY(!w.isWindowModified());
    // Escape leaves the options page as "Отменить" does.
    w.ShowOptionsPage();
    QTest::keyClick(Find<QWidget>(w, "thresholdSpin"), Qt::Key_Escape);
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
    // Ctrl+R runs "Размножить".
    QSignalSpy finished(&w, &MainWindow::runFinished);
    QTest::keyClick(Editor(w), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(finished.wait());
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 1);
    QVERIFY(Find<QPushButton>(w, "runButton")->toolTip().contains(QStringLiteral("Ctrl+R")));
  }

  // Every reference the check flags is underlined in the colour of its level; F7 checks at once and lists.
  void theCheckMarksEveryFlaggedReferenceInItsLevelsColour() {
    MainWindow& w = OpenActiveWindow();
    w.ClearMacros();
    w.workspace().macros.SetLines({"loop|||0|||x $loop&y", "solo|||0|||один", "ok|||0|||a&b"});
    SetTemplateUnchanged(w, QStringLiteral("$loop $solo $ok"));
    QTest::keyClick(&w, Qt::Key_F7);
    QTRY_VERIFY_WITH_TIMEOUT(w.findChild<QListWidget*>(QStringLiteral("checkFindings")) != nullptr, 10000);
    auto* findings = Find<QListWidget>(w, "checkFindings");
    QVERIFY2(findings->item(0)->text().contains(QStringLiteral("$loop → $loop")),
             qPrintable(findings->item(0)->text()));
    QTest::keyClick(findings, Qt::Key_Escape);
    auto underline = [&](int start) {
      for (const QTextLayout::FormatRange& range : Editor(w)->document()->begin().layout()->formats()) {
        if (range.start == start && range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
          return range.format.underlineColor();
      }
      return QColor();
    };
    QCOMPARE(underline(1), QColor(220, 0, 0));    // the loop: an error
    QCOMPARE(underline(7), QColor(215, 150, 0));  // one variant: a warning
    QVERIFY(!underline(13).isValid());
    MarkMacrosSaved(w.workspace());
  }

  void theTemplateCheckMarksListsAndAsks() {
    MainWindow& w = OpenWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SetTemplateUnchanged(w, QStringLiteral("<h1>$h1</h1>\n<p>$1 $2 $3 и $опечатка</p>"));
    // The check runs a moment after the change, beside the window's thread.
    auto* status = Find<QToolButton>(w, "checkStatus");
    QTRY_COMPARE_WITH_TIMEOUT(status->toolTip().section('\n', 0, 0),
                              QStringLiteral("Копий: 3 по самому длинному списку, сочетаний: 6 · 1 ошибка"),
                              10000);
    // The unknown name has a red wavy line under it; the known ones do not.
    const QTextBlock line = Editor(w)->document()->findBlockByNumber(1);
    bool wavy = false, known = false;
    for (const QTextLayout::FormatRange& range : line.layout()->formats()) {
      const bool underlined = range.format.underlineStyle() == QTextCharFormat::WaveUnderline;
      if (range.start == 15) wavy = underlined;
      if (range.start == 4) known = !underlined;
    }
    QVERIFY(wavy);
    QVERIFY(known);
    // A click on the finding puts the caret on its place.
    status->click();
    auto* findings = Find<QListWidget>(w, "checkFindings");
    QCOMPARE(findings->count(), 1);
    QVERIFY(findings->item(0)->text().startsWith(QStringLiteral("Строка 2, столбец 15: «$опечатка»")));
    QTest::mouseClick(findings->viewport(), Qt::LeftButton, {},
                      findings->visualItemRect(findings->item(0)).center());
    QCOMPARE(Editor(w)->textCursor().blockNumber(), 1);
    QCOMPARE(Editor(w)->textCursor().positionInBlock(), 14);
    // Before a run the check asks; "no" keeps the editor.
    ui().confirmAnswers << false;
    Find<QPushButton>(w, "runButton")->click();
    QCOMPARE(ui().confirmations.size(), 1);
    QVERIFY(ui().confirmations[0].contains(QStringLiteral("строка 2, столбец 15: «$опечатка»")));
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
    QVERIFY(RunAndWait(w));  // "yes" runs
    QCOMPARE(ui().confirmations.size(), 2);
  }

  void thePreviewShowsCopyKAndFollowsEdits() {
    MainWindow& w = OpenWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Find<QToolButton>(w, "previewButton")->click();
    auto* text = Find<QPlainTextEdit>(w, "previewText");
    auto* status = Find<QLabel>(w, "previewStatus");
    QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                              QStringLiteral("из 3: первая копия, с ней сравниваются остальные"), 10000);
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("<h1>Качественное Размножение Статей</h1>")));
    Find<QSpinBox>(w, "previewCopy")->setValue(1);
    QTRY_VERIFY_WITH_TIMEOUT(
        text->toPlainText().startsWith(QStringLiteral("<h1>Качественное Размножение Текстов</h1>")), 10000);
    QVERIFY(status->text().startsWith(QStringLiteral("из 3, совпадение с копией №0: ")));
    // An edit of the template shows in the preview a moment later.
    SetTemplateUnchanged(w, QStringLiteral("Новый $h1"));
    QTRY_COMPARE_WITH_TIMEOUT(text->toPlainText(), QStringLiteral("Новый Текстов"), 10000);
  }

  void escapeOrClosingTheSaveQuestionCancels() {
    SaveQuestionDialog dialog;
    struct Case {
      const char* how;
      std::function<void()> act;
      SaveAnswer answer;
    } cases[] = {
        {"Escape", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }, SaveAnswer::kCancel},
        {"closed", [&] { dialog.close(); }, SaveAnswer::kCancel},
        {"Не надо", [&] { Find<QPushButton>(dialog, "dontSaveButton")->click(); }, SaveAnswer::kDontSave},
        {"Enter saves", [&] { QTest::keyClick(&dialog, Qt::Key_Return); }, SaveAnswer::kSave},
    };
    for (const Case& c : cases) {
      QTimer::singleShot(0, &dialog, c.act);
      QCOMPARE(dialog.Ask(QStringLiteral("Вы внесли изменения в текст, сохранить?")), c.answer);
    }
  }

  void everyToolbarButtonTakesItsOwnClicks() {
    MainWindow& w = OpenWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Across the width where the toolbar wraps into two rows and back.
    for (int width : {994, 700, 994, 640, 1200}) {
      w.resize(width, 810);
      QCoreApplication::processEvents();
      for (QToolButton* button : Find<QWidget>(w, "toolBar")->findChildren<QToolButton*>()) {
        const QPoint centre = button->mapTo(&w, button->rect().center());
        QCOMPARE(w.childAt(centre), button);
      }
    }
  }

  // UTF-8 files open with every character kept (what Windows-1251 cannot hold is told: the copies get
  // "?"), are saved back in UTF-8 with those characters, and the dialogs open beside the file in use.
  void utf8FilesKeepTheirEncodingAndLossesAreTold() {
    const std::string bom = "\xEF\xBB\xBF";
    const auto text = home().Write("project/шаблон.txt", bom + "Сопротивление $r\r\nв 5 Ω\r\n");
    const auto tags = home().Write("project/теги.tag", "r|||0|||один&два\r\n");
    MainWindow& w = OpenWindow();
    ui().openFiles << Path(text);
    Find<QToolButton>(w, "loadTextButton")->click();
    QCOMPARE(ui().openFolders.last(), Path(home().path()));  // no file in use yet
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("Сопротивление $r\nв 5 Ω"));
    QCOMPARE(Find<QLabel>(w, "lossLabel")->text(),
             QStringLiteral("В копиях «?» вместо 1 символа не из Windows-1251: строка 2, столбец 5"));
    QVERIFY(Find<QLabel>(w, "lossLabel")->isVisibleTo(&w));
    QVERIFY(ui().warnings.isEmpty());
    QVERIFY(!w.isTemplateModified());
    w.OpenFile(tags);  // as given on the command line
    QCOMPARE(GridNames(w), QStringList{"r"});
    QVERIFY(ui().warnings.isEmpty());

    Type(Editor(w), QStringLiteral("Ом "));
    QVERIFY(w.SaveText());            // into its own file, without a dialog
    QVERIFY(ui().choices.isEmpty());  // UTF-8 holds every character: nothing to ask
    QVERIFY(ui().saveProposals.isEmpty());
    QCOMPARE(home().Read("project/шаблон.txt"), bom + "Ом Сопротивление $r\r\nв 5 Ω\r\n");
    w.workspace().macros.AddMacro("y", W("улун"), 0);
    ui().saveFiles << Path(home() / "project/копия.tag");
    QVERIFY(w.SaveMacrosAs());
    QCOMPARE(ui().saveProposals.last(), Path(tags));
    QCOMPARE(home().Read("project/копия.tag"), std::string("r|||0|||один&два\r\ny|||0|||улун\r\n"));

    ui().openFiles << QString();
    w.OpenMacroFile();
    QCOMPARE(ui().openFolders.last(), Path(home() / "project"));
    // A text from no file is a new file: Windows-1251.
    w.ClearText();
    Type(Editor(w), QStringLiteral("Чай"));
    ui().saveFiles << Path(home() / "new.txt");
    QVERIFY(w.SaveText());
    QCOMPARE(ui().saveProposals.last(), Path(home().path()));
    QCOMPARE(home().Read("new.txt"), W("Чай\r\n"));
  }

  // Saving what Windows-1251 cannot hold: in a file of that encoding (a new text, or one read so and typed
  // into) the characters would become "?", so the save asks first and offers UTF-8, which keeps them; a
  // UTF-8 file keeps them without a question.
  void savingWhatWindows1251CannotHoldOffersUtf8_data() {
    QTest::addColumn<QByteArray>("file");  // the text file opened first; none for a new text
    QTest::addColumn<int>("answer");       // to the question: 0 UTF-8, 1 with "?", -1 "Отмена"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QByteArray>("written");  // empty: nothing written
    const QByteArray utf8 = QByteArrayLiteral("Чай 中文\r\n");
    QTest::newRow("a new text, saved in UTF-8") << QByteArray() << 0 << true << utf8;
    QTest::newRow("a new text, saved with \"?\"")
        << QByteArray() << 1 << true << QByteArray::fromStdString(W("Чай ??\r\n"));
    QTest::newRow("a new text, not saved") << QByteArray() << -1 << true << QByteArray();
    QTest::newRow("a Windows-1251 file typed into")
        << QByteArray::fromStdString(W("Чай\r\n")) << 0 << true << utf8;
    QTest::newRow("a UTF-8 file") << QByteArrayLiteral("Чай\r\n") << 0 << false << utf8;
  }

  void savingWhatWindows1251CannotHoldOffersUtf8() {
    QFETCH(QByteArray, file);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QByteArray, written);
    MainWindow& w = OpenWindow();
    w.ClearText();
    if (file.isEmpty()) {
      Type(Editor(w), QStringLiteral("Чай"));
    } else {
      w.OpenFile(home().Write("in.txt", file.toStdString()));
      QTest::keyClick(Editor(w), Qt::Key_End);
    }
    Type(Editor(w), QStringLiteral(" 中文"));
    ui().chosen << answer;
    ui().saveFiles << Path(home() / "out.txt");
    QCOMPARE(w.SaveTextAs(), !written.isEmpty());
    QCOMPARE(ui().choices.size(), asked ? 1 : 0);
    if (asked) {
      QVERIFY2(ui().choices[0].startsWith(QStringLiteral(
                   "В тексте 2 символа, которых нет в Windows-1251 (первый: строка 1, столбец 5). В файле "
                   "Windows-1251 они станут «?».")),
               qPrintable(ui().choices[0]));
      QCOMPARE(ui().choiceAnswers[0],
               (QStringList{QStringLiteral("Сохранить в UTF-8"), QStringLiteral("Сохранить с «?»")}));
    }
    QCOMPARE(
        QByteArray::fromStdString(std::filesystem::exists(home() / "out.txt") ? home().Read("out.txt") : ""),
        written);
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("Чай 中文"));  // the editor keeps them either way
    QCOMPARE(w.isTemplateModified(), written.isEmpty());
    if (answer == 0 && !written.isEmpty()) {
      // Once saved in UTF-8, the file stays UTF-8: no question the next time.
      Type(Editor(w), QStringLiteral("!"));
      ui().saveFiles << Path(home() / "out.txt");
      QVERIFY(w.SaveText());
      QCOMPARE(ui().choices.size(), asked ? 1 : 0);
    }
    MarkTemplateUnchanged(w);
  }

  // A yes-or-no question answers "Нет" to Enter, and a question with several answers "Отмена" to Escape.
  void questionsDefaultToTheSafeAnswer() {
    UiServices services;
    auto press = [](Qt::Key key) {
      QTimer::singleShot(0, [key] { QTest::keyClick(QApplication::activeModalWidget(), key); });
    };
    press(Qt::Key_Return);
    QVERIFY(!services.Confirm(nullptr, QStringLiteral("Всё равно размножить?")));
    press(Qt::Key_Escape);
    QVERIFY(!services.Confirm(nullptr, QStringLiteral("Всё равно размножить?")));
    QTimer::singleShot(0, [] {
      for (auto* button : QApplication::activeModalWidget()->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Да")) button->click();
      }
    });
    QVERIFY(services.Confirm(nullptr, QStringLiteral("Всё равно размножить?")));
    press(Qt::Key_Escape);
    QCOMPARE(
        services.Choose(nullptr, QStringLiteral("?"), {QStringLiteral("Первый"), QStringLiteral("Второй")}),
        -1);
    press(Qt::Key_Return);
    QCOMPARE(
        services.Choose(nullptr, QStringLiteral("?"), {QStringLiteral("Первый"), QStringLiteral("Второй")}),
        0);
  }

  void typingOrPastingALostCharacterSaysSoAtOnce() {
    MainWindow& w = OpenWindow();
    w.ClearText();
    auto* status = Find<QLabel>(w, "lossLabel");
    QVERIFY(!Find<QLabel>(w, "noteLabel")->isHidden());  // "Текст очищен: Ctrl+Z вернет его"
    QTest::keyClicks(Editor(w), QStringLiteral("R = 5 "));
    QVERIFY(Find<QLabel>(w, "noteLabel")->isHidden());  // no longer true
    QVERIFY(status->text().isEmpty());
    Type(Editor(w), QStringLiteral("Ω"));
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("R = 5 Ω"));
    QCOMPARE(w.workspace().templateFile.path, std::string());
    QCOMPARE(status->text(),
             QStringLiteral("В копиях «?» вместо 1 символа не из Windows-1251: строка 1, столбец 7"));
    QVERIFY(status->isVisibleTo(&w));
    QVERIFY(!Find<QLabel>(w, "pathLabel")->isVisibleTo(&w));
    QApplication::clipboard()->setText(QStringLiteral("\nом Ω∑\r\n"));
    Editor(w)->paste();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("R = 5 Ω\nом Ω∑\n"));
    QCOMPARE(status->text(),
             QStringLiteral("В копиях «?» вместо 3 символов не из Windows-1251: строка 1, столбец 7"));
    // One undo takes back the paste, and the note counts again.
    Editor(w)->undo();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("R = 5 Ω"));
    QCOMPARE(status->text(),
             QStringLiteral("В копиях «?» вместо 1 символа не из Windows-1251: строка 1, столбец 7"));
    // With the last such character gone, the note goes too.
    Editor(w)->undo();
    QVERIFY(!Editor(w)->toPlainText().contains(QStringLiteral("Ω")));
    QVERIFY(!status->isVisibleTo(&w));
    QVERIFY(Find<QLabel>(w, "pathLabel")->isVisibleTo(&w));
    Editor(w)->redo();
    // Saving brings the file's path back.
    ui().chosen << 1;  // with "?"
    ui().saveFiles << Path(home() / "r.txt");
    QVERIFY(w.SaveText());
    QCOMPARE(home().Read("r.txt"), std::string("R = 5 ?\r\n"));
    QVERIFY(!status->isVisibleTo(&w));
    QCOMPARE(Find<QLabel>(w, "pathLabel")->text(), Path(home() / "r.txt"));
  }

  void qtDialogsSpeakRussian() {
    QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
  }

  void bannerDotRevealsTheDictionaryTab() {
    MainWindow& w = OpenWindow();
    QVERIFY(!Find<QTabWidget>(w, "workTabs")->isTabVisible(2));
    w.RevealDictionary();
    QVERIFY(Find<QTabWidget>(w, "workTabs")->isTabVisible(2));
    w.RevealDictionary();
    QVERIFY(Find<QTabWidget>(w, "workTabs")->isTabVisible(2));
    // A help file that is not there is told, not opened.
    w.OpenHelp();
    QVERIFY(ui().opened.isEmpty());
    QCOMPARE(ui().warnings.size(), 1);
    QVERIFY2(ui().warnings[0].endsWith(QStringLiteral("/guide.ru.md» не найден.")),
             qPrintable(ui().warnings[0]));
    // The help is the user guide, in a window of the program's own, its headings the table of contents.
    w.SetHelpFile(home().Write("share/guide.ru.md",
                               "# Tavrelo\nЧто делает\n## Первый шаблон\nШаг за шагом\n### Макросы\nтекст\n"
                               "## Клавиши\nF1\n"));
    Find<QAction>(w, "helpAction")->trigger();
    QVERIFY(ui().opened.isEmpty());
    auto* help = Find<HelpWindow>(w, "helpWindow");
    QVERIFY(help->isVisible());
    auto* browser = Find<QTextBrowser>(*help, "helpBrowser");
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Шаг за шагом")));
    auto* contents = Find<QTreeWidget>(*help, "helpContents");
    QCOMPARE(contents->topLevelItemCount(), 1);
    QTreeWidgetItem* top = contents->topLevelItem(0);
    QCOMPARE(top->text(0), QStringLiteral("Tavrelo"));
    QCOMPARE(top->childCount(), 2);
    QCOMPARE(top->child(1)->text(0), QStringLiteral("Клавиши"));
    QCOMPARE(top->child(0)->child(0)->text(0), QStringLiteral("Макросы"));
    contents->setCurrentItem(top->child(1));
    QCOMPARE(browser->textCursor().block().text(), QStringLiteral("Клавиши"));
  }
};

}  // namespace tavrelo

QTEST_MAIN(tavrelo::MainWindowTest)
#include "MainWindowTest.moc"
