// The comparison, options and dictionary pages and "Найти Синонимы", driven through their widgets.

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/editor/MacroPanel.h"
#include "app/editor/TemplateEditor.h"
#include "app/pages/ComparisonPage.h"
#include "app/pages/DictionaryPage.h"
#include "app/pages/OptionsPage.h"
#include "tests/app/FakeServices.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

QStringList WordList(DictionaryPage& page) {
  QStringList lines;
  QAbstractItemModel* model = page.BoxWords->model();
  for (int r = 0; r < model->rowCount(); ++r) lines << model->data(model->index(r, 0)).toString();
  return lines;
}

QStringList Items(QListWidget* list) {
  QStringList lines;
  for (int r = 0; r < list->count(); ++r) lines << list->item(r)->text();
  return lines;
}

void Select(DictionaryPage& page, int row) {
  page.BoxWords->setCurrentIndex(page.BoxWords->model()->index(row, 0));
}

QString Compare(ComparisonPage& page) {
  QSignalSpy done(&page, &ComparisonPage::compared);
  page.bCompare->click();
  if (page.comparing() && !done.wait(20000)) return QStringLiteral("timeout");
  return page.sComp->text();
}

}  // namespace

class PagesTest : public QObject {
  Q_OBJECT

 private slots:
  void comparisonOfTypedAndLoadedTexts() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    ComparisonPage& page = *w.comparison;
    QCOMPARE(Compare(page),
             QStringLiteral("Сначала не помешает загрузить тексты, которые будем сравнивать! И им надо "
                            "быть более, чем из 10 слов."));
    const QString a =
        QStringLiteral("<p>Кот сидел на окне и смотрел, как падает снег на тихую улицу старого города.</p>");
    const QString b =
        QStringLiteral("Коты сидели на окне и смотрели, как падает снег на тихую улицу старого города");
    page.Memo1->setPlainText(a);
    QCOMPARE(Compare(page),
             QStringLiteral("Сначала не помешает загрузить тексты, которые будем сравнивать! И им надо "
                            "быть более, чем из 10 слов."));
    page.Memo2->setPlainText(a);
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 100%"));
    page.Memo2->setPlainText(b);
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 75%"));
    page.bLemma->setChecked(false);
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 0%"));
    // A text of blanks is not empty: it has no words and is compared all the same.
    page.Memo2->setPlainText(QStringLiteral("   "));
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 0%"));

    home.Write("one.txt", W("слово\r\nещё слово\r\n"));
    ui.openFiles << Path(home / "one.txt") << Path(home / "one.txt");
    page.bLoad1->click();
    page.bLoad2->click();
    QCOMPARE(page.Memo1->toPlainText(), QStringLiteral("слово\nещё слово"));
    QCOMPARE(Compare(page), QStringLiteral("Процент совпадений в текстах: 100%"));
  }

  void optionsApplyCancelAndRestart() {
    test::TempHome home;
    FakeServices ui;
    {
      MainWindow w(home.path(), ui);
      OptionsPage& o = *w.options;
      w.eText->SetTextUnchanged(QStringLiteral("$h1 costs 5$ and $1"));
      w.bOptionsClick();
      QCOMPARE(w.Pages->currentIndex(), 2);
      QCOMPARE(o.eUnikVal->value(), 50);
      QVERIFY(o.bCheck2->isChecked());
      // Cancel leaves the record as it was.
      o.eUnikVal->setValue(10);
      o.bCancelOptions->click();
      QCOMPARE(w.Pages->currentIndex(), 0);
      QCOMPARE(w.workspace().config.Threshold, 50);
      w.bOptionsClick();
      QCOMPARE(o.eUnikVal->value(), 50);
      // Apply: a new prefix runs through the whole text, a new separator through the macros.
      o.DelBox->setCurrentIndex(3);
      o.DelBox1->setCurrentIndex(1);
      o.eUnikVal->setValue(-3);
      o.eMaxCopies->setValue(25);
      o.bCheck1->setChecked(true);
      o.bApplyOptions->click();
      QCOMPARE(w.Pages->currentIndex(), 0);
      QCOMPARE(w.eText->toPlainText(), QStringLiteral("%h1 costs 5% and %1"));
      QVERIFY(w.textChanged());
      QCOMPARE(w.workspace().macros.Line(0), W("h1|||0|||Статей*Текстов"));
      QCOMPARE(w.panel->eTemplates->item(0, 2)->text(), QStringLiteral("Статей*Текстов"));
      QVERIFY(home.Read("profile.txt").find("9# -3\r\n") != std::string::npos);
      // Choosing the same items again changes nothing.
      w.eText->document()->setModified(false);
      w.bOptionsClick();
      o.bApplyOptions->click();
      QVERIFY(!w.textChanged());
      w.workspace().macros.SetChanged(false);
    }
    MainWindow again(home.path(), ui);
    QCOMPARE(again.workspace().config.Prefix, '%');
    QCOMPARE(again.workspace().config.Separator, '*');
    QCOMPARE(again.workspace().config.Threshold, -3);
    QCOMPARE(again.workspace().config.MaxCopies, 25);
    QVERIFY(again.workspace().config.FirstOnly);
  }

  void nestingOutOfRangeShowsTheLimit() {
    test::TempHome home;
    home.Write("profile.txt", "18# 500\r\n");
    FakeServices ui;
    MainWindow w(home.path(), ui);
    QCOMPARE(w.workspace().config.MaxNesting, 500);
    w.bOptionsClick();
    QCOMPARE(w.options->eIterations->value(), 100);
    w.options->bApplyOptions->click();
    QCOMPARE(w.workspace().config.MaxNesting, 100);
  }

  void dictionaryFlows() {
    test::TempHome home;
    FakeServices ui;
    MainWindow w(home.path(), ui);
    w.Label20Click();
    w.Page1->setCurrentIndex(2);
    DictionaryPage& d = *w.dictionaryPage;
    QCOMPARE(d.PageDic->currentIndex(), 0);
    QCOMPARE(d.sDicCount->text(), QStringLiteral("Всего в словаре слов: 0"));
    QCOMPARE(d.sDicSearch->text(), QStringLiteral("Показан весь словарь"));

    d.eNewWord->setText(QStringLiteral("кот"));
    d.bAddWord->click();
    QCOMPARE(WordList(d), QStringList{"кот [0]"});
    QCOMPARE(d.PageDic->currentIndex(), 1);
    QCOMPARE(d.eEditWord->text(), QStringLiteral("кот"));

    d.SpeedButton3->click();
    QCOMPARE(d.PageDic->currentIndex(), 2);
    d.eNewWords->setPlainText(QStringLiteral("пёс\n\nсобака"));
    d.bAddNewWords->click();
    QCOMPARE(WordList(d), (QStringList{"кот [0]", "пёс [1]", "собака [1]"}));

    // Link кот and пёс both ways, then remove one direction.
    Select(d, 0);
    d.eFindSyn->setText(QStringLiteral("пёс"));
    QTest::keyClick(d.eFindSyn, Qt::Key_Return);
    QCOMPARE(Items(d.BoxSyn), QStringList{"пёс"});
    d.BoxSyn->setCurrentRow(0);
    d.bLinkSyn->click();
    QCOMPARE(Items(d.BoxWordSyn), QStringList{"пёс"});
    QCOMPARE(WordList(d), (QStringList{"кот [1]", "пёс [2]", "собака [1]"}));
    d.BoxWordSyn->setCurrentRow(0);
    d.bDelSyn->click();
    QCOMPARE(WordList(d), (QStringList{"кот [0]", "пёс [2]", "собака [1]"}));
    // One way only.
    d.eFindSyn->setText(QStringLiteral("собака"));
    d.bSearchSyn->click();
    d.BoxSyn->setCurrentRow(0);
    d.bAddSyn->click();
    QCOMPARE(Items(d.BoxWordSyn), QStringList{"собака"});

    // Delete собака: links to it dangle and vanish when shown.
    Select(d, 2);
    QCOMPARE(d.eEditWord->text(), QStringLiteral("собака"));
    d.bDelWord->click();
    QCOMPARE(d.PageDic->currentIndex(), 0);
    QCOMPARE(WordList(d), (QStringList{"кот [1]", "пёс [2]"}));
    Select(d, 0);
    QVERIFY(Items(d.BoxWordSyn).isEmpty());
    d.RefreshWordList();
    QCOMPARE(WordList(d), (QStringList{"кот [0]", "пёс [2]"}));

    // Search by root, and the whole dictionary again.
    d.eFindWord->setText(QStringLiteral("котами"));
    QTest::keyClick(d.eFindWord, Qt::Key_Return);
    QVERIFY(!d.bShowDic->isChecked());
    QCOMPARE(WordList(d), QStringList{"кот"});
    QCOMPARE(d.sDicSearch->text(), QStringLiteral("Результатов поиска: 1"));
    QVERIFY(d.bFindWord->isEnabled());
    // After the search no entry is current: "Применить" changes nothing and says so.
    d.eEditWord->setText(QStringLiteral("кошка"));
    d.bEditWord->click();
    QVERIFY(d.sDicSearch->text().startsWith(QStringLiteral("Слово не выбрано")));
    d.bShowDic->setChecked(true);
    QCOMPARE(WordList(d), (QStringList{"кот [0]", "пёс [2]"}));
    d.bShowDic->setChecked(false);
    QCOMPARE(d.sDicSearch->text(), QStringLiteral("Результатов поиска: 0"));
    QVERIFY(WordList(d).isEmpty());

    TudDictionary saved;
    saved.LoadFromFile(home / "base.dic");
    QCOMPARE(saved.Count(), 2);
  }

  void findSynonymsOnTheTemplate() {
    test::TempHome home;
    TudDictionary dict;
    for (const char* text : {"кот", "кошка", "котяра"}) {
      TudWord word;
      word.SetText(W(text));
      dict.AddWord(word, true);
    }
    dict.WordAt(0).AddLink(1);
    dict.WordAt(0).AddLink(2);
    dict.SaveToFile(home / "base.dic");
    FakeServices ui;
    MainWindow w(home.path(), ui);
    w.bTempClearClick();
    w.workspace().macros.SetChanged(false);
    w.eText->SetTextUnchanged(QStringLiteral("Кот и кот, но не котёнок"));
    w.bGetSyns->click();
    QCOMPARE(w.eText->toPlainText(), QStringLiteral("$Кот_0 и $кот_0, но не котёнок"));
    QCOMPARE(w.panel->eTemplates->rowCount(), 1);
    QCOMPARE(w.workspace().macros.Line(0), W("кот_0|||1|||кот&кошка&котяра"));
    QVERIFY(w.workspace().macros.Changed());
    QVERIFY(!w.textChanged());
    w.workspace().macros.SetChanged(false);
    w.bGetSyns->click();
    QCOMPARE(w.eText->toPlainText(), QStringLiteral("$Кот_0 и $кот_0, но не котёнок"));
    QVERIFY(!w.workspace().macros.Changed());
  }
};

}  // namespace tavrelo

QTEST_MAIN(tavrelo::PagesTest)
#include "PagesTest.moc"
