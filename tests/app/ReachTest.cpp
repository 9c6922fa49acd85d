// Every control within reach: the window fits the screen and remembers its place, the findings list closes
// as a menu does, the dictionary has a visible way in, the banner an about box, opening a file elsewhere
// says when it cannot, and what the grid, the notes and the run's chart show is whole and readable.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "app/ElidedLabel.h"
#include "app/LayoutRules.h"
#include "app/MainWindow.h"
#include "app/pages/SimilarityChartView.h"
#include "project/Settings.h"
#include "tests/app/FakeServices.h"
#include "tests/app/Widgets.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// The real desktop services, with the warnings they show kept instead.
class WarningsKept : public UiServices {
 public:
  void ShowWarning(QWidget*, const QString& message) override { warnings << message; }
  QStringList warnings;
};

// The controls of the editor page a user must be able to reach.
QList<QWidget*> EditorPageControls(const MainWindow& w) {
  QList<QWidget*> controls;
  for (auto* button : Find<QWidget>(w, "editorPage")->findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(&w)) controls << button;
  }
  for (const char* name : {"variantsEdit", "macroNameEdit", "orderCombo", "macroGrid", "templateEditor"})
    controls << Find<QWidget>(w, name);
  return controls;
}

}  // namespace

class ReachTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { ResetFixture(); }

  void theWindowIsFittedIntoTheScreen_data() {
    QTest::addColumn<QRect>("wanted");  // the frame's corner and the inside's size
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect first(192, 108, 994, 810);
    QTest::newRow("1366 x 768 with a panel below")
        << first << QRect(0, 0, 1366, 728) << QRect(192, 0, 994, 692);
    QTest::newRow("1280 x 1024 at 125 %") << first << QRect(0, 0, 1024, 819) << QRect(22, 0, 994, 783);
    QTest::newRow("room enough: as remembered") << first << QRect(0, 0, 1920, 1050) << first;
    QTest::newRow("remembered beyond the screen")
        << QRect(3000, -200, 900, 600) << QRect(0, 30, 1920, 1050) << QRect(1012, 30, 900, 600);
    QTest::newRow("a screen smaller than the window can be")
        << first << QRect(0, 0, 640, 480) << QRect(0, 0, 700, 520);
  }

  void theWindowIsFittedIntoTheScreen() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(layout::FitWindow(wanted, available, QSize(700, 520)), placed);
  }

  // The first window is centred and takes a share of a large screen; on a small one it fits.
  void theFirstWindowIsCentredAndSizedByTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1050) << QRect(240, 56, 1440, 905);
    QTest::newRow("2560 x 1440") << QRect(0, 0, 2560, 1410) << QRect(320, 74, 1920, 1229);
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 728) << QRect(171, 0, 1024, 692);
  }

  void theFirstWindowIsCentredAndSizedByTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    const QRect first = layout::FirstWindowPlace(available, QSize(994, 810));
    QCOMPARE(layout::FitWindow(first, available, QSize(700, 520)), placed);
  }

  // At the smallest size the window allows, every control of the editor page is inside the window, whole,
  // and takes its own clicks; that size fits a 1366 x 768 screen with a panel and a window frame.
  void everyControlIsWithinReachAtTheSmallestSize() {
    MainWindow& w = OpenActiveWindow();
    const QSize least = w.minimumSizeHint();
    QVERIFY2(least.width() <= 1366 - 8 && least.height() <= 728 - 36,
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    w.resize(least);
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), least);
    for (QWidget* control : EditorPageControls(w)) {
      const QRect place(control->mapTo(&w, QPoint(0, 0)), control->size());
      QVERIFY2(w.rect().contains(place), qPrintable(control->objectName()));
      QWidget* hit = w.childAt(place.center());
      QVERIFY2(hit == control || control->isAncestorOf(hit), qPrintable(control->objectName()));
    }
  }

  void theWindowRemembersItsPlace() {
    home().Write("profile.txt", "24#20\r\n25#30\r\n26#700\r\n27#520\r\n");
    MainWindow& w = OpenWindow();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = layout::FitWindow(QRect(20, 30, 700, 520), available, w.minimumSizeHint());
    QCOMPARE(QRect(w.pos(), w.size()), placed);
    w.move(40, 50);
    w.resize(w.minimumSizeHint() + QSize(10, 10));
    QVERIFY(w.close());
    const std::string profile = home().Read("profile.txt");
    QVERIFY2(profile.find("24#40\r\n25#50\r\n26#" + std::to_string(w.width()) + "\r\n27#" +
                          std::to_string(w.height()) + "\r\n") != std::string::npos,
             profile.c_str());
  }

  // The findings list closes on Escape and on any click outside it, like a menu, and that click still
  // does its work.
  void theFindingsListClosesLikeAMenu() {
    MainWindow& w = OpenActiveWindow();
    SetTemplateUnchanged(w, QStringLiteral("<h1>$h1</h1>\n<p>$1 $2 $3 и $опечатка</p>"));
    auto* status = Find<QToolButton>(w, "checkStatus");
    QTRY_COMPARE_WITH_TIMEOUT(status->toolTip().section('\n', 0, 0),
                              QStringLiteral("Копий: 3 по самому длинному списку, сочетаний: 6 · 1 ошибка"),
                              10000);
    auto open = [&] {
      QTest::mouseClick(status, Qt::LeftButton);
      QPointer<QListWidget> list = Find<QListWidget>(w, "checkFindings");
      return list;
    };
    QPointer<QListWidget> list = open();
    QVERIFY(list->isVisible());
    const QRect place(list->mapTo(&w, QPoint(0, 0)), list->size());
    QVERIFY(w.rect().contains(place));
    QVERIFY(place.bottom() < status->mapTo(&w, QPoint(0, 0)).y());
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(list.isNull());

    list = open();
    QTest::mouseClick(Editor(w)->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(list.isNull());
    QCOMPARE(Editor(w)->textCursor().blockNumber(), 0);

    list = open();
    QTest::mouseClick(Find<QToolButton>(w, "optionsButton"), Qt::LeftButton);
    QTRY_VERIFY(list.isNull());
    QCOMPARE(Find<QStackedWidget>(w, "pageStack")->currentIndex(), 2);  // the button did its work
    Find<QPushButton>(w, "cancelOptionsButton")->click();

    // Enter on an entry goes to its place.
    list = open();
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(list.isNull());
    QCOMPARE(Editor(w)->textCursor().blockNumber(), 1);
    QCOMPARE(Editor(w)->textCursor().positionInBlock(), 14);
  }

  // "Словарь синонимов" by "Найти Синонимы" opens the dictionary; the banner's dot still reveals its tab,
  // and the banner's picture shows what the program is.
  void theDictionaryHasAVisibleWayAndTheBannerAnAboutBox() {
    MainWindow& w = OpenActiveWindow();
    auto* tabs = Find<QTabWidget>(w, "workTabs");
    QTest::mouseClick(Find<QToolButton>(w, "dictionaryButton"), Qt::LeftButton);
    QVERIFY(tabs->isTabVisible(2));
    QCOMPARE(tabs->currentIndex(), 2);
    tabs->setCurrentIndex(0);

    auto* banner = Find<QWidget>(w, "banner");
    QCOMPARE(banner->toolTip(), QStringLiteral("О программе"));
    QTest::mouseClick(banner, Qt::LeftButton, {}, banner->rect().center());
    QCOMPARE(ui().about.size(), 1);
    for (const QString& part : {QStringLiteral("Tavrelo " TAVRELO_VERSION), QStringLiteral("Лицензия MIT"),
                                Path(home().path()).toHtmlEscaped()}) {
      QVERIFY2(ui().about[0].contains(part), qPrintable(part));
    }
    QVERIFY(ui().opened.isEmpty());
  }

  // Opening a file in another program says why when it cannot: no program for the file's type, or no
  // xdg-open to find one. The file's name reaches the program whole.
  void openingAFileElsewhereSaysWhenItCannot() {
    const QByteArray path = qgetenv("PATH");
    struct Case {
      const char* name;
      std::string opener;  // the xdg-open there is; none when empty
      QString says;        // what the warning says; no warning when empty
    } cases[] = {
        {"no program for the type", "#!/bin/sh\nexit 3\n",
         QStringLiteral("нет программы, которая открыла бы")},
        {"no xdg-open", "", QStringLiteral("не найдена программа xdg-open")},
        {"opened", "#!/bin/sh\nprintf %s \"$1\" > \"${0%/*}/opened\"\n", QString()},
    };
    for (const Case& c : cases) {
      test::TempHome bin;
      if (!c.opener.empty()) {
        const auto opener = bin.Write("xdg-open", c.opener);
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
      }
      qputenv("PATH", QByteArray::fromStdString(bin.path().string()));
      WarningsKept services;
      const QString file = Path(home().Write("списки/мой список.txt", "a\r\n"));
      services.OpenExternally(nullptr, file);
      if (c.says.isEmpty()) {
        QTRY_VERIFY(std::filesystem::exists(bin / "opened"));
        QCOMPARE(QString::fromStdString(bin.Read("opened")), file);
        QVERIFY(services.warnings.isEmpty());
      } else {
        QTRY_COMPARE(services.warnings.size(), 1);
        QVERIFY2(services.warnings[0].startsWith(QStringLiteral("Не удалось открыть «%1»: ").arg(file)) &&
                     services.warnings[0].contains(c.says),
                 qPrintable(services.warnings[0]));
      }
    }
    qputenv("PATH", path);

    // "≣" with no file named in the variants field says how to name one.
    MainWindow& w = OpenWindow();
    Find<QLineEdit>(w, "variantsEdit")->setText(QStringLiteral("a&b"));
    Find<QPushButton>(w, "openVariantsFileButton")->click();
    QCOMPARE(ui().warnings.size(), 1);
    QVERIFY(ui().warnings[0].startsWith(QStringLiteral("В поле вариантов нет имени файла.")));
    QVERIFY(ui().opened.isEmpty());
  }

  // The variants column ends inside the grid, each cell's whole text is its tip, and the order column has a
  // header; a long path under the editor loses its middle, not its end in the middle of a word.
  void theGridAndTheNotesShowTheirTextWhole() {
    home().Write("folder with a long name/and another folder with a long name/шаблон.txt", "$h1\r\n");
    MainWindow& w = OpenActiveWindow();
    auto* grid = Find<QTableWidget>(w, "macroGrid");
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("пор."));
    QVERIFY(!grid->horizontalHeaderItem(1)->toolTip().isEmpty());
    for (const QSize& size : {QSize(994, 700), w.minimumSizeHint(), QSize(1360, 700)}) {
      w.resize(size);
      QCoreApplication::processEvents();
      QVERIFY(grid->columnViewportPosition(2) + grid->columnWidth(2) <= grid->viewport()->width());
    }
    QCOMPARE(grid->item(3, 2)->toolTip(), QStringLiteral("текста&статей&информационных материалов"));

    w.OpenFile(home() / "folder with a long name/and another folder with a long name/шаблон.txt");
    w.resize(w.minimumSizeHint());
    QCoreApplication::processEvents();
    auto* path = Find<ElidedLabel>(w, "pathLabel");
    QCOMPARE(path->text(),
             Path(home() / "folder with a long name/and another folder with a long name/шаблон.txt"));
    QCOMPARE(path->toolTip(), path->text());
    QVERIFY2(path->shownText().contains(QStringLiteral("…")) &&
                 path->shownText().endsWith(QStringLiteral("шаблон.txt")),
             qPrintable(path->shownText()));
    QVERIFY(path->fontMetrics().horizontalAdvance(path->shownText()) <= path->contentsRect().width());
  }

  // The chart after a run: a few accepted copies beside many rejected ones still show green, the
  // threshold's label stands above every bar, and numbers have the Russian decimal comma.
  void theChartShowsEveryCountAndItsLabels() {
    PercentHistogram h = SimilarityHistogram(10);
    h.accepted[40] = 166;
    h.rejected[51] = 20234;
    h.copies = 20400;
    h.sum = 1179120;  // a mean of 57.8
    h.minimum = 40;
    h.maximum = 51;
    SimilarityChartView chart;
    chart.resize(800, chart.height());
    chart.Show(h, 50);
    QVERIFY2(chart.toolTip().contains(QStringLiteral("среднее 57,8%")), qPrintable(chart.toolTip()));
    const QImage image = chart.grab().toImage();
    int green = 0, labelInk = 0, barsAboveThePlot = 0, legend = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const bool barColour = c == QColor(192, 57, 43) || c == QColor(76, 154, 95);
        if (c == QColor(76, 154, 95) && y >= 22) ++green;
        // The caption's row holds the legend's two squares; below it, up to the plot, no bar reaches.
        if (barColour && y < 22) ++legend;
        if (barColour && y >= 22 && y < 44) ++barsAboveThePlot;
        // The label's ink: blue, right of the dashed line, in the strip above the plot.
        if (y >= 24 && y < 44 && x > 44 + 52 * 7 && c.blue() > c.red() + 40) ++labelInk;
      }
    }
    QVERIFY(green >= 3);
    QVERIFY(labelInk > 20);
    QCOMPARE(legend, 2 * 10 * 10);
    QCOMPARE(barsAboveThePlot, 0);
  }
};

}  // namespace tavrelo

QTEST_MAIN(tavrelo::ReachTest)
#include "ReachTest.moc"
