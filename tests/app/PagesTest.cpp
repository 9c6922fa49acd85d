// The comparison, options and dictionary pages and "Найти Синонимы", driven through their widgets.

#include <QAbstractItemModel>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/Qt1251.h"
#include "app/pages/ComparisonPage.h"
#include "app/pages/DictionaryPage.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/SimilarityChartView.h"
#include "project/SettingsTable.h"
#include "tests/app/FakeServices.h"
#include "tests/app/Widgets.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/HunspellFixture.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestedCopy.h"

namespace tavrelo {
namespace {

using test::W;

QStringList DictionaryWords(DictionaryPage& page) {
  QStringList lines;
  QAbstractItemModel* model = Find<QListView>(page, "entryList")->model();
  for (int r = 0; r < model->rowCount(); ++r) lines << model->data(model->index(r, 0)).toString();
  return lines;
}

QStringList Items(QListWidget* list) {
  QStringList lines;
  for (int r = 0; r < list->count(); ++r) lines << list->item(r)->text();
  return lines;
}

void Select(DictionaryPage& page, int row) {
  Find<QListView>(page, "entryList")
      ->setCurrentIndex(Find<QListView>(page, "entryList")->model()->index(row, 0));
}

// The dictionary page, revealed by the banner's dot and shown.
DictionaryPage& ShowDictionaryPage(MainWindow& w) {
  w.RevealDictionary();
  Find<QTabWidget>(w, "workTabs")->setCurrentIndex(2);
  return *w.findChild<DictionaryPage*>();
}

QString Compare(ComparisonPage& page) {
  QSignalSpy done(&page, &ComparisonPage::compared);
  Find<QPushButton>(page, "compareButton")->click();
  if (page.comparing() && !done.wait(20000)) return QStringLiteral("timeout");
  return Find<QLabel>(page, "comparisonResult")->text();
}

}  // namespace

class PagesTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { ResetFixture(); }

  void comparisonOfTypedAndLoadedTexts() {
    MainWindow& w = OpenWindow();
    ComparisonPage& page = *w.findChild<ComparisonPage*>();
    QCOMPARE(Compare(page),
             QStringLiteral("Сначала не помешает загрузить тексты, которые будем сравнивать! И им надо "
                            "быть более, чем из 10 слов."));
    const QString a =
        QStringLiteral("<p>Кот сидел на окне и смотрел, как падает снег на тихую улицу старого города.</p>");
    const QString b =
        QStringLiteral("Коты сидели на окне и смотрели, как падает снег на тихую улицу старого города");
    Find<QPlainTextEdit>(page, "firstText")->setPlainText(a);
    // The page measures as a run does, and can be told to keep stop words.
    QVERIFY(Find<QCheckBox>(page, "compareStopWordsCheck")->isChecked());
    Find<QCheckBox>(page, "compareStopWordsCheck")->setChecked(false);
    QCOMPARE(Compare(page),
             QStringLiteral("Сначала не помешает загрузить тексты, которые будем сравнивать! И им надо "
                            "быть более, чем из 10 слов."));
    Find<QPlainTextEdit>(page, "secondText")->setPlainText(a);
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 100%"));
    Find<QPlainTextEdit>(page, "secondText")->setPlainText(b);
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 75%"));
    // Shorter shingles: four words each, ten of them, and only the first differs.
    QCOMPARE(Find<QSpinBox>(page, "compareShingleWordsSpin")->value(), 10);
    Find<QSpinBox>(page, "compareShingleWordsSpin")->setValue(4);
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах по шинглам из 4 слов: 90%"));
    Find<QSpinBox>(page, "compareShingleWordsSpin")->setValue(10);
    Find<QCheckBox>(page, "compareLemmatizeCheck")->setChecked(false);
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 0%"));
    // A text of blanks is not empty: it has no words and is compared all the same.
    const QString shortNote =
        QStringLiteral(" (в тексте не больше 10 слов: он сравнивается целиком, поэтому только 0% или 100%)");
    Find<QPlainTextEdit>(page, "secondText")->setPlainText(QStringLiteral("   "));
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 0%") + shortNote);

    home().Write("one.txt", W("слово\r\nещё слово\r\n"));
    ui().openFiles << Path(home() / "one.txt") << Path(home() / "one.txt");
    Find<QPushButton>(page, "loadFirstButton")->click();
    Find<QPushButton>(page, "loadSecondButton")->click();
    QCOMPARE(Find<QPlainTextEdit>(page, "firstText")->toPlainText(), QStringLiteral("слово\nещё слово"));
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 100%") + shortNote);
  }

  void sharedFragmentsAreMarkedInBothTextsAndSteppedThrough() {
    ComparisonPage& page = *OpenWindow().findChild<ComparisonPage*>();
    const QString shared =
        QStringLiteral("один два три четыре пять шесть семь восемь девять десять одиннадцать");
    auto* first = Find<QPlainTextEdit>(page, "firstText");
    auto* second = Find<QPlainTextEdit>(page, "secondText");
    home().Write("first.txt", W("Своё начало. ") + FromQt(shared) + W(" и свой конец текста."));
    ui().openFiles << Path(home() / "first.txt");
    Find<QPushButton>(page, "loadFirstButton")->click();
    QCOMPARE(Find<QLabel>(page, "firstName")->text(), QStringLiteral("first.txt"));
    second->setPlainText(QStringLiteral("Другое 🎉 вступление: ") + shared +
                         QStringLiteral(". Другое продолжение.\n") + shared + QStringLiteral(" ещё раз"));
    const QString percent = Compare(page);
    QVERIFY2(percent.startsWith(QStringLiteral("Процент совпадений в текстах: ")), qPrintable(percent));
    // The marks cover the shared words, also behind a character the page shows as two units.
    auto marked = [](QPlainTextEdit* memo) {
      QStringList texts;
      for (const auto& selection : memo->extraSelections()) texts << selection.cursor.selectedText();
      return texts;
    };
    QCOMPARE(marked(first), QStringList{shared});
    QCOMPARE(marked(second), (QStringList{shared, shared}));
    QCOMPARE(Find<QLabel>(page, "fragmentCount")->text(), QStringLiteral("Общих фрагментов: 1"));
    // Stepping puts both carets on the fragment.
    auto* next = Find<QPushButton>(page, "nextFragmentButton");
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(first->textCursor().position(), first->toPlainText().indexOf(shared));
    QCOMPARE(second->textCursor().position(), second->toPlainText().indexOf(shared));
    // An edit makes the marks stale: they go.
    second->appendPlainText(QStringLiteral("x"));
    QVERIFY(marked(first).isEmpty());
    QVERIFY(!next->isEnabled());
    // The marks are shingles of the length the page measures with: four shared words are a fragment of
    // four-word shingles only.
    const QString four = QStringLiteral("красный большой дом стоит");
    first->setPlainText(QStringLiteral("Своё начало: ") + four + QStringLiteral(", а дальше конец"));
    second->setPlainText(QStringLiteral("Другое вступление, ") + four + QStringLiteral(" опять"));
    Compare(page);
    QVERIFY(marked(first).isEmpty());
    Find<QSpinBox>(page, "compareShingleWordsSpin")->setValue(4);
    Compare(page);
    QCOMPARE(marked(first), QStringList{four});
    QCOMPARE(marked(second), QStringList{four});
  }

  // A text edited or loaded while the comparison runs: the result measured texts no longer shown, so it is
  // not shown, nor are its marks put on the new text.
  void aTextChangedDuringTheComparisonDropsItsResult() {
    ComparisonPage& page = *OpenWindow().findChild<ComparisonPage*>();
    auto* first = Find<QPlainTextEdit>(page, "firstText");
    auto* second = Find<QPlainTextEdit>(page, "secondText");
    const QString shared =
        QStringLiteral("один два три четыре пять шесть семь восемь девять десять одиннадцать");
    const QString other = QStringLiteral("Другое начало: ") + shared + QStringLiteral(" и конец.");
    home().Write("other.txt", FromQt(other));
    ui().openFiles << Path(home() / "other.txt");
    for (const char* change : {"edit", "load"}) {
      first->setPlainText(shared);
      second->setPlainText(QStringLiteral("Начало. ") + shared);
      QSignalSpy done(&page, &ComparisonPage::compared);
      Find<QPushButton>(page, "compareButton")->click();
      QVERIFY(page.comparing());
      if (std::string_view(change) == "edit") {
        second->setPlainText(other);
      } else {
        Find<QPushButton>(page, "loadSecondButton")->click();
        QCOMPARE(second->toPlainText(), other);
      }
      QVERIFY(done.wait(20000));
      const QString result = Find<QLabel>(page, "comparisonResult")->text();
      QVERIFY2(!result.startsWith(QStringLiteral("Процент совпадений")), qPrintable(result));
      QVERIFY2(first->extraSelections().isEmpty() && second->extraSelections().isEmpty(), change);
      QVERIFY(!Find<QPushButton>(page, "nextFragmentButton")->isEnabled());
      QVERIFY(Find<QPushButton>(page, "compareButton")->isEnabled());
      // Compared again, the texts shown are measured and marked.
      QVERIFY2(Compare(page).startsWith(QStringLiteral("Процент совпадений")), change);
      QCOMPARE(second->extraSelections().size(), 1);
      const QString mark = second->extraSelections()[0].cursor.selectedText();
      QVERIFY2(mark.size() > 10 && shared.contains(mark), qPrintable(mark));
    }
  }

  void theChartNamesTheCopiesOfTheBarUnderThePointer() {
    SimilarityChartView chart;
    chart.resize(1010 + 76, 206);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    PercentHistogram histogram = SimilarityHistogram(10);
    for (int64_t copy : {3, 5}) histogram.Add(test::Tested(copy, 45, copy == 3));
    chart.Show(histogram, 50);
    // Ten pixels a percent from x = 60.
    const QPoint bar(60 + 45 * 10 + 5, 150);
    QHelpEvent help(QEvent::ToolTip, bar, chart.mapToGlobal(bar));
    QCoreApplication::sendEvent(&chart, &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("45%: 2 копии, принято 1: №3, №5"));
    QToolTip::hideText();
  }

  void aLongComparisonMessageWrapsInsideTheWindow() {
    MainWindow& w = OpenWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Find<QTabWidget>(w, "workTabs")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const int width = w.width();
    ComparisonPage& page = *w.findChild<ComparisonPage*>();
    QVERIFY(Compare(page).startsWith(QStringLiteral("Сначала не помешает")));
    QTest::qWait(200);  // the window's new minimum size arrives with the layout's deferred request
    QCOMPARE(w.width(), width);
    auto* comparisonResult = Find<QLabel>(page, "comparisonResult");
    QVERIFY(comparisonResult->geometry().right() <= page.width());
    QVERIFY(comparisonResult->heightForWidth(comparisonResult->width()) <=
            comparisonResult->height());  // every line of it is shown
  }

  void optionsApplyCancelAndRestart() {
    {
      MainWindow& w = OpenWindow();
      OptionsPage& o = *w.findChild<OptionsPage*>();
      SetTemplateUnchanged(w, QStringLiteral("$h1 costs 5$ and $1"));
      w.ShowOptionsPage();
      QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 2);
      QCOMPARE(Find<QSpinBox>(o, "thresholdSpin")->value(), 50);
      QVERIFY(Find<QRadioButton>(o, "fullComparisonRadio")->isChecked());
      // Cancel leaves the record as it was.
      Find<QSpinBox>(o, "thresholdSpin")->setValue(10);
      Find<QPushButton>(o, "cancelOptionsButton")->click();
      QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
      QCOMPARE(w.workspace().preferences.Threshold, 50);
      w.ShowOptionsPage();
      QCOMPARE(Find<QSpinBox>(o, "thresholdSpin")->value(), 50);
      // Apply: a new prefix runs through the whole text, a new separator through the macros.
      Find<QComboBox>(o, "prefixCombo")->setCurrentIndex(3);
      Find<QComboBox>(o, "separatorCombo")->setCurrentIndex(1);
      Find<QSpinBox>(o, "thresholdSpin")->setValue(-3);  // the field keeps to 0..100
      QCOMPARE(Find<QSpinBox>(o, "thresholdSpin")->value(), 0);
      Find<QSpinBox>(o, "thresholdSpin")->setValue(35);
      Find<QSpinBox>(o, "maxCopiesSpin")->setValue(25);
      Find<QRadioButton>(o, "firstOnlyRadio")->setChecked(true);
      QCOMPARE(Find<QComboBox>(o, "articleEncodingCombo")->currentText(), QStringLiteral("Windows-1251"));
      Find<QComboBox>(o, "articleEncodingCombo")->setCurrentIndex(1);
      QCOMPARE(Find<QSpinBox>(o, "shingleWordsSpin")->value(), 10);
      QVERIFY(!Find<QSpinBox>(o, "shingleWordsSpin")->toolTip().isEmpty());
      Find<QSpinBox>(o, "shingleWordsSpin")->setValue(4);
      Find<QPushButton>(o, "applyOptionsButton")->click();
      QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
      QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("%h1 costs 5% and %1"));
      QVERIFY(w.isTemplateModified());
      QCOMPARE(w.workspace().macros.Line(0), W("h1|||0|||Статей*Текстов"));
      QCOMPARE(Find<QTableWidget>(w, "macroGrid")->item(0, 2)->text(), QStringLiteral("Статей*Текстов"));
      QVERIFY(home().Read("profile.txt").find("9# 35\r\n") != std::string::npos);
      // The keys added since the first profiles: the new text asked of a copy and the history, as a new
      // program folder starts them.
      QVERIFY2(home().Read("profile.txt").ends_with("19#25\r\n20#1\r\n21#4\r\n29#30\r\n53#1\r\n"),
               home().Read("profile.txt").c_str());
      // The comparison page starts at the new length.
      QCOMPARE(Find<QSpinBox>(w, "compareShingleWordsSpin")->value(), 4);
      // Choosing the same items again changes nothing.
      MarkTemplateUnchanged(w);
      w.ShowOptionsPage();
      Find<QPushButton>(o, "applyOptionsButton")->click();
      QVERIFY(!w.isTemplateModified());
      MarkMacrosSaved(w.workspace());
    }
    MainWindow& again = ReopenWindow();
    QCOMPARE(again.workspace().preferences.Prefix(), '%');
    QCOMPARE(again.workspace().preferences.Separator(), '*');
    QCOMPARE(again.workspace().preferences.Threshold, 35);
    QCOMPARE(again.workspace().preferences.MaxCopies, 25);
    QVERIFY(again.workspace().preferences.FirstOnly);
    QCOMPARE(again.workspace().preferences.ShingleWords, 4);
    QCOMPARE(Find<QSpinBox>(again, "compareShingleWordsSpin")->value(), 4);
    again.ShowOptionsPage();
    QCOMPARE(Find<QComboBox>(again, "articleEncodingCombo")->currentText(), QStringLiteral("UTF-8"));
    QCOMPARE(Find<QSpinBox>(again, "shingleWordsSpin")->value(), 4);
  }

  void everySettingOfThePageHasAControl() {
    // Each row of the page, set away from its start-up value, comes back from the controls.
    OptionsPage page;
    Profile shown;
    for (const SettingRow& row : SettingRows()) {
      if (!row.onOptionsPage) continue;
      const int32_t value = row.field.get(shown);
      row.field.set(shown, row.kind == SettingKind::kInteger ? value + 1 : value == 0);
      // A setting at the top of its range moves down instead.
      if (row.field.get(shown) == value) row.field.set(shown, value - 1);
    }
    page.ShowPreferences(shown.preferences);
    Profile edited;
    edited.preferences = page.EditedPreferences(Preferences());
    for (const SettingRow& row : SettingRows()) {
      if (!row.onOptionsPage) continue;
      QVERIFY2(row.field.get(edited) == row.field.get(shown), std::string(row.key).c_str());
    }
  }

  // The wheel turned over the page scrolls it, over a number not clicked into as well; Enter applies, and
  // the buttons are outside what scrolls.
  void theWheelScrollsThePageAndEnterApplies() {
    MainWindow& w = OpenActiveWindow();
    w.resize(1000, 500);  // short enough to scroll
    w.ShowOptionsPage();
    auto* scroll = Find<QScrollArea>(w, "optionsScroll");
    auto* threshold = Find<QSpinBox>(w, "thresholdSpin");
    QVERIFY(!scroll->widget()->isAncestorOf(Find<QPushButton>(w, "applyOptionsButton")));
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->ensureWidgetVisible(threshold);
    const int before = threshold->value();
    auto wheel = [&](QWidget* over) {
      const QPoint at = over->rect().center();
      QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(over, &event);
    };
    const int scrolled = scroll->verticalScrollBar()->value();
    w.setFocus();
    wheel(threshold);
    QCOMPARE(threshold->value(), before);
    QVERIFY(scroll->verticalScrollBar()->value() > scrolled);
    threshold->setFocus();
    QTRY_VERIFY(threshold->hasFocus());
    wheel(threshold);
    QCOMPARE(threshold->value(), before - 1);
    QTest::keyClick(threshold, Qt::Key_Return);
    QCOMPARE(w.workspace().preferences.Threshold, before - 1);
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 0);
    // Opened again, the page gives the number no focus: the wheel scrolls again.
    w.ShowOptionsPage();
    QVERIFY(!threshold->hasFocus());
    wheel(threshold);
    QCOMPARE(threshold->value(), before - 1);
  }

  void nestingOutOfRangeShowsTheLimit() {
    home().Write("profile.txt", "18# 500\r\n");
    MainWindow& w = OpenWindow();
    QCOMPARE(w.workspace().preferences.MaxNesting, 100);  // brought into its range as it is read
    w.ShowOptionsPage();
    QCOMPARE(Find<QSpinBox>(w, "maxNestingSpin")->value(), 100);
    Find<QPushButton>(w, "applyOptionsButton")->click();
    QCOMPARE(w.workspace().preferences.MaxNesting, 100);
  }

  void dictionaryFlows() {
    MainWindow& w = OpenWindow();
    DictionaryPage& d = ShowDictionaryPage(w);
    QCOMPARE(Find<QStackedWidget>(d, "entryPages")->currentIndex(), 0);
    QCOMPARE(Find<QLabel>(d, "entryCount")->text(), QStringLiteral("Всего в словаре слов: 0"));
    QCOMPARE(Find<QLabel>(d, "searchStatus")->text(), QStringLiteral("Показан весь словарь"));

    Find<QLineEdit>(d, "newEntryEdit")->setText(QStringLiteral("кот"));
    Find<QPushButton>(d, "addEntryButton")->click();
    QCOMPARE(DictionaryWords(d), QStringList{"кот [0]"});
    QCOMPARE(Find<QStackedWidget>(d, "entryPages")->currentIndex(), 1);
    QCOMPARE(Find<QLineEdit>(d, "entryEdit")->text(), QStringLiteral("кот"));

    Find<QPushButton>(d, "newGroupButton")->click();
    QCOMPARE(Find<QStackedWidget>(d, "entryPages")->currentIndex(), 2);
    Find<QPlainTextEdit>(d, "newGroupEdit")->setPlainText(QStringLiteral("пёс\n\nсобака"));
    Find<QPushButton>(d, "addGroupButton")->click();
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [0]", "пёс [1]", "собака [1]"}));

    // Link кот and пёс both ways, then remove one direction.
    Select(d, 0);
    Find<QLineEdit>(d, "candidateSearchEdit")->setText(QStringLiteral("пёс"));
    QTest::keyClick(Find<QLineEdit>(d, "candidateSearchEdit"), Qt::Key_Return);
    QCOMPARE(Items(Find<QListWidget>(d, "candidateList")), QStringList{"пёс"});
    Find<QListWidget>(d, "candidateList")->setCurrentRow(0);
    Find<QPushButton>(d, "linkCandidateButton")->click();
    QCOMPARE(Items(Find<QListWidget>(d, "synonymList")), QStringList{"пёс"});
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [1]", "пёс [2]", "собака [1]"}));
    Find<QListWidget>(d, "synonymList")->setCurrentRow(0);
    Find<QPushButton>(d, "unlinkSynonymButton")->click();
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [0]", "пёс [2]", "собака [1]"}));
    // One way only.
    Find<QLineEdit>(d, "candidateSearchEdit")->setText(QStringLiteral("собака"));
    Find<QPushButton>(d, "searchCandidatesButton")->click();
    Find<QListWidget>(d, "candidateList")->setCurrentRow(0);
    Find<QPushButton>(d, "addCandidateButton")->click();
    QCOMPARE(Items(Find<QListWidget>(d, "synonymList")), QStringList{"собака"});

    // Delete собака: links to it dangle and vanish when shown.
    Select(d, 2);
    QCOMPARE(Find<QLineEdit>(d, "entryEdit")->text(), QStringLiteral("собака"));
    Find<QPushButton>(d, "deleteEntryButton")->click();
    QCOMPARE(Find<QStackedWidget>(d, "entryPages")->currentIndex(), 0);
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [1]", "пёс [2]"}));
    Select(d, 0);
    QVERIFY(Items(Find<QListWidget>(d, "synonymList")).isEmpty());
    d.RefreshWordList();
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [0]", "пёс [2]"}));

    // Search by a form of the word, and the whole dictionary again.
    Find<QLineEdit>(d, "entrySearchEdit")->setText(QStringLiteral("коты"));
    QTest::keyClick(Find<QLineEdit>(d, "entrySearchEdit"), Qt::Key_Return);
    QVERIFY(!Find<QCheckBox>(d, "showAllCheck")->isChecked());
    QCOMPARE(DictionaryWords(d), QStringList{"кот"});
    QCOMPARE(Find<QLabel>(d, "searchStatus")->text(), QStringLiteral("Результатов поиска: 1"));
    QVERIFY(Find<QPushButton>(d, "findEntriesButton")->isEnabled());
    // After the search no entry is current: "Применить" changes nothing and says so.
    Find<QLineEdit>(d, "entryEdit")->setText(QStringLiteral("кошка"));
    Find<QPushButton>(d, "applyEntryButton")->click();
    QVERIFY(Find<QLabel>(d, "searchStatus")->text().startsWith(QStringLiteral("Слово не выбрано")));
    Find<QCheckBox>(d, "showAllCheck")->setChecked(true);
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [0]", "пёс [2]"}));
    Find<QCheckBox>(d, "showAllCheck")->setChecked(false);
    QCOMPARE(Find<QLabel>(d, "searchStatus")->text(), QStringLiteral("Результатов поиска: 0"));
    QVERIFY(DictionaryWords(d).isEmpty());

    SynonymDictionary saved;
    saved.LoadFromFile(home() / "base.dic");
    QCOMPARE(saved.Count(), 2);
  }

  void dictionaryOffersNoSelfLinksAndForgetsStaleCandidates() {
    MainWindow& w = OpenWindow();
    DictionaryPage& d = ShowDictionaryPage(w);
    // Enter in "Новое" adds.
    Find<QLineEdit>(d, "newEntryEdit")->setText(QStringLiteral("кот"));
    QTest::keyClick(Find<QLineEdit>(d, "newEntryEdit"), Qt::Key_Return);
    QCOMPARE(DictionaryWords(d), QStringList{"кот [0]"});
    // The entry itself is not offered as its synonym.
    Find<QLineEdit>(d, "candidateSearchEdit")->setText(QStringLiteral("кот"));
    Find<QPushButton>(d, "searchCandidatesButton")->click();
    QVERIFY(Items(Find<QListWidget>(d, "candidateList")).isEmpty());
    Find<QLineEdit>(d, "newEntryEdit")->setText(QStringLiteral("котик"));
    Find<QPushButton>(d, "addEntryButton")->click();
    Select(d, 0);
    Find<QLineEdit>(d, "candidateSearchEdit")->setText(QStringLiteral("котики"));
    Find<QPushButton>(d, "searchCandidatesButton")->click();
    QCOMPARE(Items(Find<QListWidget>(d, "candidateList")), QStringList{"котик"});
    // A group added now becomes current: the candidates found for "кот" go with it.
    Find<QPlainTextEdit>(d, "newGroupEdit")->setPlainText(QStringLiteral("пёс\nсобака"));
    Find<QPushButton>(d, "addGroupButton")->click();
    QVERIFY(Items(Find<QListWidget>(d, "candidateList")).isEmpty());
    Find<QPushButton>(d, "linkCandidateButton")->click();
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [0]", "котик [0]", "пёс [1]", "собака [1]"}));
  }

  void findSynonymsOnTheTemplate() {
    SynonymDictionary dict;
    for (const char* text : {"кот", "кошка", "котяра"}) {
      DictionaryEntry word;
      word.SetText(W(text));
      dict.AddWord(word, true);
    }
    dict.WordAt(0).AddLink(1);
    dict.WordAt(0).AddLink(2);
    dict.SaveToFile(home() / "base.dic");
    MainWindow& w = OpenWindow();
    w.ClearMacros();
    MarkMacrosSaved(w.workspace());
    SetTemplateUnchanged(w, QStringLiteral("Кот и кот, но не котёнок"));
    // Every synonym whose grammar fits: «кошка» does not, since «кот» is masculine.
    QVERIFY(Find<QAction>(w, "confidenceNormalAction")->isChecked());
    Find<QAction>(w, "confidenceBoldAction")->trigger();
    QCOMPARE(w.workspace().preferences.SynonymLevel, SynonymConfidence::kBold);
    // The caret stays where it was.
    QTextCursor caret = Editor(w)->textCursor();
    caret.setPosition(13);
    Editor(w)->setTextCursor(caret);
    Find<QToolButton>(w, "findSynonymsButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("$Кот_0 и $кот_0, но не котёнок"));
    QCOMPARE(Find<QLabel>(w, "noteLabel")->text(), QStringLiteral("Заменено слов: 2, макросов: +1"));
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->rowCount(), 1);
    QCOMPARE(w.workspace().macros.Line(0), W("кот_0|||1|||кот&котяра"));
    QVERIFY(MacrosChanged(w.workspace()));
    // The rewrite is the user's edit: it counts as a change, and one undo takes it back.
    QVERIFY(w.isTemplateModified());
    QCOMPARE(Editor(w)->textCursor().position(), 13);
    // The same undo takes back the macros the references needed, and the redo brings both again.
    Editor(w)->undo();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("Кот и кот, но не котёнок"));
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->rowCount(), 0);
    QVERIFY(!MacrosChanged(w.workspace()));
    Editor(w)->redo();
    QCOMPARE(Find<QTableWidget>(w, "macroGrid")->rowCount(), 1);
    QCOMPARE(w.workspace().macros.Line(0), W("кот_0|||1|||кот&котяра"));
    MarkMacrosSaved(w.workspace());
    Find<QToolButton>(w, "findSynonymsButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("$Кот_0 и $кот_0, но не котёнок"));
    QVERIFY(!MacrosChanged(w.workspace()));

    // Markup is left alone unless the option in the command's menu is checked.
    SetTemplateUnchanged(w, QStringLiteral("<img alt=\"кот\"> кот"));
    Find<QToolButton>(w, "findSynonymsButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<img alt=\"кот\"> $кот_0"));
    Find<QAction>(w, "synonymsInMarkupAction")->setChecked(true);
    SetTemplateUnchanged(w, QStringLiteral("<img alt=\"кот\"> кот"));
    Find<QToolButton>(w, "findSynonymsButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("<img alt=\"$кот_0\"> $кот_0"));
    MarkTemplateUnchanged(w);

    // With an empty dictionary the note says where it is filled.
    w.workspace().dictionary = SynonymDictionary();
    Find<QToolButton>(w, "findSynonymsButton")->click();
    QCOMPARE(Find<QLabel>(w, "noteLabel")->text(), QStringLiteral("Словарь синонимов пуст"));
  }

  // The protected words typed on the dictionary page are kept in the program folder, and the finder leaves
  // them alone.
  void protectedWordsAreLeftAlone() {
    test::DictionaryOf({"чай", "напиток"}, {{0, 1}, {1, 0}}).SaveToFile(home() / "base.dic");
    MainWindow& w = OpenWindow();
    DictionaryPage& d = ShowDictionaryPage(w);
    auto* words = Find<QPlainTextEdit>(d, "protectedWordsEdit");
    QVERIFY(!Find<QPushButton>(d, "saveProtectedWordsButton")->isEnabled());
    words->insertPlainText(QStringLiteral("Чай\n"));
    QCOMPARE(Find<QLabel>(d, "protectedWordsState")->text(), QStringLiteral("Изменено, не сохранено"));
    Find<QPushButton>(d, "saveProtectedWordsButton")->click();
    QCOMPARE(Find<QLabel>(d, "protectedWordsState")->text(), QStringLiteral("Слов в списке: 1"));
    QCOMPARE(home().Read("protected-words.txt"), W("Чай\r\n"));
    SetTemplateUnchanged(w, QStringLiteral("Крепкий чай."));
    Find<QToolButton>(w, "findSynonymsButton")->click();
    QCOMPARE(Editor(w)->toPlainText(), QStringLiteral("Крепкий чай."));

    // A list in UTF-8 keeps every character and its encoding when written back.
    home().Write("protected-words.txt", "Caf\xC3\xA9\r\n\xD1\x87\xD0\xB0\xD0\xB9\r\n");
    MainWindow& again = ReopenWindow();
    auto* list = Find<QPlainTextEdit>(ShowDictionaryPage(again), "protectedWordsEdit");
    QCOMPARE(list->toPlainText(), QStringLiteral("Café\nчай"));
    list->moveCursor(QTextCursor::End);
    list->insertPlainText(QStringLiteral("\nпакет"));
    Find<QPushButton>(ShowDictionaryPage(again), "saveProtectedWordsButton")->click();
    QCOMPARE(home().Read("protected-words.txt"),
             std::string(
                 "Caf\xC3\xA9\r\n\xD1\x87\xD0\xB0\xD0\xB9\r\n\xD0\xBF\xD0\xB0\xD0\xBA\xD0\xB5\xD1\x82\r\n"));
  }

  void findSynonymsInOtherFormsAndStopWords() {
    test::DictionaryOf({"вода", "влага", "и", "да"}, {{0, 1}, {2, 3}}).SaveToFile(home() / "base.dic");
    const auto find = [&](MainWindow& w) {
      SetTemplateUnchanged(w, QStringLiteral("Воды и вода"));
      w.workspace().macros = MacroSet();
      Find<QAction>(w, "confidenceBoldAction")->trigger();
      Find<QToolButton>(w, "findSynonymsButton")->click();
      return Editor(w)->toPlainText();
    };
    {
      // Without the Russian dictionary the item is greyed out and says what to install.
      MainWindow& w = OpenWindow();
      QAction* forms = Find<QAction>(w, "wordFormsAction");
      QVERIFY(!forms->isEnabled());
      QVERIFY(!forms->isChecked());
      QVERIFY(forms->toolTip().contains(QStringLiteral("hunspell-ru")));
      QCOMPARE(find(w), QStringLiteral("Воды и $вода_0"));
      QCOMPARE(Find<QLabel>(w, "noteLabel")->text(), QStringLiteral("Заменено слов: 1, макросов: +1"));
      // Installed later, it is found (and loaded) from then on.
      test::WriteHunspellFixture(home());
      w.SetHunspellFolder(home() / "hunspell");
      QVERIFY(forms->isEnabled());
      QVERIFY(forms->isChecked());  // on by default where it can be
      QCOMPARE(find(w), QStringLiteral("$Воды_0 и $вода_0"));
      QCOMPARE(Find<QLabel>(w, "noteLabel")->text(),
               QStringLiteral("Заменено слов: 1 точно и 1 по форме, макросов: +2"));
      QCOMPARE(w.workspace().macros.Line(1), W("воды_0|||1|||воды&влаги"));

      Find<QAction>(w, "stopWordsAction")->trigger();
      QCOMPARE(find(w), QStringLiteral("$Воды_0 $и_2 $вода_0"));
      forms->trigger();
      QCOMPARE(find(w), QStringLiteral("Воды $и_2 $вода_0"));

      // The dictionary page finds an entry from a form of its word.
      DictionaryPage& d = ShowDictionaryPage(w);
      Find<QLineEdit>(d, "entrySearchEdit")->setText(QStringLiteral("влагой"));
      QTest::keyClick(Find<QLineEdit>(d, "entrySearchEdit"), Qt::Key_Return);
      QCOMPARE(DictionaryWords(d), QStringList{"влага"});
      MarkTemplateUnchanged(w);
      MarkMacrosSaved(w.workspace());
      QVERIFY(w.close());
    }
    // Both choices are saved, and only because they differ from the defaults.
    const std::string profile = home().Read("profile.txt");
    QVERIFY(profile.find("\r\n22#0\r\n23#1\r\n") != std::string::npos);
    MainWindow& again = ReopenWindow();
    QVERIFY(!Find<QAction>(again, "wordFormsAction")->isChecked());
    QVERIFY(Find<QAction>(again, "stopWordsAction")->isChecked());
  }

  void dictionaryImportAndExport() {
    MainWindow& w = OpenWindow();
    DictionaryPage& d = ShowDictionaryPage(w);
    const auto import = [&](QPushButton* button) {
      QSignalSpy finished(&d, &DictionaryPage::importFinished);
      button->click();
      return finished.wait(20000);
    };

    // The empty dictionary offers the thesaurus only when it is installed.
    d.SetThesaurusPath(home() / "th.dat");
    QVERIFY(Find<QFrame>(d, "thesaurusOffer")->isHidden());
    home().Write("th.dat", "UTF-8\nкот|2\n(синоним)|кошка|котяра\n(антоним)|пёс\n");
    d.SetThesaurusPath(home() / "th.dat");
    QVERIFY(!Find<QFrame>(d, "thesaurusOffer")->isHidden());
    QVERIFY(import(Find<QPushButton>(d, "importThesaurusButton")));
    QCOMPARE(DictionaryWords(d), (QStringList{"кот [2]", "котяра [0]", "кошка [0]"}));
    QCOMPARE(Find<QLabel>(d, "importSummary")->text(),
             QStringLiteral("Тезаурус: добавлено записей: 3, использовано имевшихся: 0, добавлено связей: 2\n"
                            "Пропущенных текстов нет"));
    QVERIFY(Find<QFrame>(d, "thesaurusOffer")->isHidden());
    QCOMPARE(Find<QLabel>(d, "entryCount")->text(), QStringLiteral("Всего в словаре слов: 3"));

    // A list through "Импорт…"; a file that does not parse is shown as an error and changes nothing.
    ui().openFiles << Path(home().Write("list.txt", W("кошка, киска\r\n")));
    QVERIFY(import(Find<QPushButton>(d, "importDictionaryButton")));
    QCOMPARE(DictionaryWords(d), (QStringList{"киска [1]", "кот [2]", "котяра [0]", "кошка [1]"}));
    SynonymDictionary saved;
    saved.LoadFromFile(home() / "base.dic");
    QCOMPARE(saved.Count(), 4);
    ui().openFiles << Path(home().Write("bad.dat", "UTF-8\nкот|5\n"));
    QVERIFY(import(Find<QPushButton>(d, "importDictionaryButton")));
    QCOMPARE(ui().errors.size(), 1);
    QVERIFY(ui().errors[0].contains(QStringLiteral("bad.dat», строка 2")));
    QCOMPARE(Find<QLabel>(d, "importSummary")->text(), QStringLiteral("Импорт не выполнен"));
    QCOMPARE(DictionaryWords(d).size(), 4);

    // A large file shows a bar while it is read; the buttons wait for the end.
    std::string large;
    for (int i = 0; large.size() < 2'000'000; ++i)
      large += "w" + std::to_string(i) + ",v" + std::to_string(i) + "\n";
    ui().openFiles << Path(home().Write("large.txt", large));
    QSignalSpy finished(&d, &DictionaryPage::importFinished);
    Find<QPushButton>(d, "importDictionaryButton")->click();
    QVERIFY(!Find<QProgressBar>(d, "importProgress")->isHidden());
    QVERIFY(!Find<QPushButton>(d, "importDictionaryButton")->isEnabled());
    QVERIFY(finished.wait(60000));
    QVERIFY(Find<QProgressBar>(d, "importProgress")->isHidden());
    QVERIFY(Find<QPushButton>(d, "importDictionaryButton")->isEnabled());
    QVERIFY(Find<QLabel>(d, "importSummary")
                ->text()
                .startsWith(QStringLiteral("Список синонимов: добавлено записей: ")));

    // "Экспорт…" writes the links as a list.
    d.SetThesaurusPath(home() / "none.dat");
    ui().saveFiles << Path(home() / "out.txt");
    Find<QPushButton>(d, "exportDictionaryButton")->click();
    QVERIFY(home().Read("out.txt").starts_with(W("кот|кошка|котяра\r\nкошка|киска\r\nкиска|кошка\r\n")));
    QVERIFY(Find<QLabel>(d, "importSummary")->text().startsWith(QStringLiteral("Экспорт: записано строк: ")));
  }
};

}  // namespace tavrelo

QTEST_MAIN(tavrelo::PagesTest)
#include "PagesTest.moc"
