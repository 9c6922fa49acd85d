/*
 * Shows one run of copying from its start to its result, with a button that first stops the run
 * and then leads back. ShowStarted clears what the previous run left, ShowTotal sets the scale of
 * the bar, ShowBuilt and ShowTested follow the copies, and ShowResult or ShowError ends the run
 * through ShowEnded. In between running_ is true, and the keys depend on it. The upper group has
 * no layout, so resizeEvent fits its widgets to the width.
 */
#include "app/pages/ProgressPage.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "app/pages/SimilarityChartView.h"

namespace tavrelo {

// The widgets of progressGroup_ are placed by hand, and its height is fixed because it has no
// layout to work one out. A new row needs free space between the y values here, and a label that
// follows the window's width has to join the loop in resizeEvent.
ProgressPage::ProgressPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("runPage"));
  auto* page = new QVBoxLayout(this);
  progressGroup_ = new QGroupBox(this);
  progressGroup_->setFixedHeight(kGroupHeight);
  page->addWidget(progressGroup_);
  clearedNote_ = new QLabel(this);
  clearedNote_->setObjectName(QStringLiteral("clearedNote"));
  clearedNote_->setWordWrap(true);
  clearedNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  clearedNote_->hide();
  page->addWidget(clearedNote_);

  runState_ = new QLabel(QStringLiteral("Идет размножение статей…"), progressGroup_);
  runState_->setObjectName(QStringLiteral("runState"));
  runState_->setFont(GeorgiaFont(16));
  runState_->setGeometry(16, 12, 600, 24);
  progressBar_ = new QProgressBar(progressGroup_);
  progressBar_->setObjectName(QStringLiteral("progressBar"));
  progressBar_->setGeometry(16, 44, 600, 22);
  progressBar_->setTextVisible(false);
  stopButton_ = new QPushButton(QStringLiteral("OK"), progressGroup_);
  stopButton_->setObjectName(QStringLiteral("stopButton"));
  stopButton_->setFont(GeorgiaFont(14));
  stopButton_->setGeometry(640, 40, 130, 30);
  openArticlesButton_ = new QPushButton(QStringLiteral("Открыть папку статей"), progressGroup_);
  openArticlesButton_->setObjectName(QStringLiteral("openArticlesButton"));
  openArticlesButton_->setToolTip(QStringLiteral("Папка articles программы, куда записаны статьи"));
  openArticlesButton_->resize(openArticlesButton_->sizeHint().width(), 26);
  openArticlesButton_->hide();
  connect(openArticlesButton_, &QPushButton::clicked, this, &ProgressPage::openArticlesClicked);
  copyCounter_ = new QLabel(progressGroup_);
  copyCounter_->setObjectName(QStringLiteral("copyCounter"));
  copyCounter_->setFont(GeorgiaFont(14));
  copyCounter_->setGeometry(16, 72, 120, 22);
  // How the number of copies came about, beside the counter.
  copyCountNote_ = new QLabel(progressGroup_);
  copyCountNote_->setObjectName(QStringLiteral("copyCountNote"));
  PaintHint(copyCountNote_);
  copyCountNote_->setGeometry(140, 74, 900, 20);
  shortTextNote_ = new QLabel(progressGroup_);
  shortTextNote_->setObjectName(QStringLiteral("shortTextNote"));
  shortTextNote_->setGeometry(16, 96, 900, 20);
  similarityStats_ = new QLabel(QStringLiteral("Процент уникализации статьи: -"), progressGroup_);
  similarityStats_->setObjectName(QStringLiteral("similarityStats"));
  similarityStats_->setFont(GeorgiaFont(13));
  similarityStats_->setGeometry(16, 120, 900, 22);
  noveltyStats_ = new QLabel(progressGroup_);
  noveltyStats_->setObjectName(QStringLiteral("noveltyStats"));
  noveltyStats_->setFont(GeorgiaFont(13));
  noveltyStats_->setGeometry(16, 144, 900, 22);
  noveltyStats_->setToolTip(
      QStringLiteral("Новый текст — доля шинглов копии, которых нет ни в одной принятой до нее копии, ни в "
                     "прошлых запусках и опубликованных текстах, если они учитываются: так считает проверка "
                     "уникальности"));
  resultLine_ = new QLabel(progressGroup_);
  resultLine_->setObjectName(QStringLiteral("resultLine"));
  resultLine_->setFont(GeorgiaFont(13));
  resultLine_->setGeometry(16, 172, 900, 22);
  noveltyResult_ = new QLabel(progressGroup_);
  noveltyResult_->setObjectName(QStringLiteral("noveltyResult"));
  noveltyResult_->setFont(GeorgiaFont(13));
  noveltyResult_->setGeometry(16, 196, 900, 22);
  noveltyResult_->setToolTip(noveltyStats_->toolTip());
  // Only after a run that proofread its copies: the group grows by its line then.
  faultsResult_ = new QLabel(progressGroup_);
  faultsResult_->setObjectName(QStringLiteral("faultsResult"));
  faultsResult_->setFont(GeorgiaFont(13));
  // Two lines: every kind of fault may be named.
  faultsResult_->setWordWrap(true);
  faultsResult_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  faultsResult_->setGeometry(16, 220, 900, 44);
  faultsResult_->setToolTip(
      QStringLiteral("Ошибки там, где варианты встречаются с шаблоном и друг с другом: сколько копий задела "
                     "каждая. Копии с ними не записаны («Отбрасывать копии с ошибками» в настройках)"));
  faultsResult_->hide();

  // The chart of similarity or of new text, one at a time.
  chartSwitch_ = new QWidget(this);
  auto* switchRow = new QHBoxLayout(chartSwitch_);
  switchRow->setContentsMargins(0, 0, 0, 0);
  similarityChartButton_ = new QToolButton(chartSwitch_);
  similarityChartButton_->setObjectName(QStringLiteral("similarityChartButton"));
  similarityChartButton_->setText(QStringLiteral("Совпадения"));
  noveltyChartButton_ = new QToolButton(chartSwitch_);
  noveltyChartButton_->setObjectName(QStringLiteral("noveltyChartButton"));
  noveltyChartButton_->setText(QStringLiteral("Новый текст"));
  auto* chartChoice = new QButtonGroup(this);
  for (QToolButton* b : {similarityChartButton_, noveltyChartButton_}) {
    b->setCheckable(true);
    chartChoice->addButton(b);
    switchRow->addWidget(b);
  }
  similarityChartButton_->setChecked(true);
  switchRow->addStretch(1);
  // Beside the switch, once the run's copies went into the history.
  forgetRunButton_ = new QPushButton(chartSwitch_);
  forgetRunButton_->setObjectName(QStringLiteral("forgetRunButton"));
  forgetRunButton_->setToolTip(QStringLiteral(
      "Если эти копии не будут опубликованы, следующие запуски не должны сравниваться с ними"));
  forgetRunButton_->hide();
  connect(forgetRunButton_, &QPushButton::clicked, this, &ProgressPage::forgetRunClicked);
  switchRow->addWidget(forgetRunButton_);
  // buttonClicked comes from clicks alone, not from setChecked, so ShowCharts has to draw the
  // first chart itself.
  connect(chartChoice, &QButtonGroup::buttonClicked, this, &ProgressPage::ShowChosenChart);
  chartSwitch_->hide();
  page->addWidget(chartSwitch_);
  chart_ = new SimilarityChartView(this);
  chart_->hide();
  page->addWidget(chart_);

  auto* sampleLabel = new QLabel(QStringLiteral("  Пример: копия №0, первая копия запуска"), this);
  sampleLabel->setObjectName(QStringLiteral("sampleLabel"));
  page->addWidget(sampleLabel);
  sampleText_ = new QPlainTextEdit(this);
  sampleText_->setObjectName(QStringLiteral("sampleText"));
  sampleText_->setReadOnly(true);
  sampleText_->setFont(GeorgiaFont(13));
  page->addWidget(sampleText_, 1);
  connect(stopButton_, &QPushButton::clicked, this, &ProgressPage::okClicked);
  auto key = [this](QKeySequence sequence, bool whileRunning) {
    auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // Keys go through click(), so they do what the mouse does, and nothing while the button is
    // disabled. During a run Return gives false || !true, which is false, and is ignored.
    connect(shortcut, &QShortcut::activated, this, [this, whileRunning] {
      if (whileRunning || !running_) stopButton_->click();
    });
  };
  key(QKeySequence(Qt::Key_Escape), true);
  // Enter never stops a run by accident; once it has ended it leads back like "OK".
  key(QKeySequence(Qt::Key_Return), false);
  key(QKeySequence(Qt::Key_Enter), false);
}

// Has to come first in a run: ShowBuilt, ShowTested and ShowResult read firstOnly_, and
// ShowCleared must follow because its note is hidden here. The counter, the bar and the similarity
// line keep their old contents until a later call writes them.
void ProgressPage::ShowStarted(bool firstOnly, int32_t shingleWords) {
  firstOnly_ = firstOnly;
  shingleWords_ = shingleWords;
  shortTextNote_->setText(
      QStringLiteral("Уникализация определяется только для текстов с кол-вом значимых слов "
                     "от %1 (чем слов больше, тем точнее)")
          .arg(shingleWords));
  running_ = true;
  clearedNote_->hide();
  sampleText_->clear();  // the sample of an earlier run is no sample of this one
  chart_->hide();
  chartSwitch_->hide();
  openArticlesButton_->hide();
  forgetRunButton_->hide();
  noveltyStats_->clear();
  noveltyResult_->clear();
  ShowFaults(QString());
  stopButton_->setEnabled(false);
  runState_->setText(QStringLiteral("Идет размножение статей…"));
  resultLine_->clear();
  stopButton_->setText(QStringLiteral("Остановить"));
  stopButton_->setEnabled(true);
}

// The bar holds an int, so both numbers are cut to INT32_MAX while the counter shows them in full:
// at 3000000000 of 5000000000 the bar is already full. The maximum is set first, because the bar
// ignores a value above its maximum.
void ProgressPage::ShowPreparing(const QString& what, int64_t done, int64_t total) {
  runState_->setText(QStringLiteral("Чтение: %1…").arg(what));
  copyCounter_->setText(QStringLiteral("%1/%2").arg(Grouped(done), Grouped(total)));
  progressBar_->setMaximum(static_cast<int>(std::clamp<int64_t>(total, 1, INT32_MAX)));
  progressBar_->setValue(static_cast<int>(std::clamp<int64_t>(done, 0, INT32_MAX)));
}

void ProgressPage::ShowTotal(const CopyCount& count) {
  runState_->setText(QStringLiteral("Идет размножение статей…"));
  const int64_t total = count.copies;
  copyCounter_->setText(Grouped(total));
  copyCountNote_->setText(Utf8(CopyCountExplanation(count)));
  // A bar whose maximum is 0 shows "busy" for ever: with no copy to build it stays empty instead.
  progressBar_->setMaximum(static_cast<int>(std::clamp<int64_t>(total, 1, INT32_MAX)));
  progressBar_->setValue(0);
  // ShowBuilt writes this label only for copy 0, so with no copy to build the text is set here; an
  // earlier run's figures would stay otherwise.
  if (total == 0) similarityStats_->setText(Utf8(kNoCopiesText));
}

// An empty text hides the note, so that it takes no room in the layout.
void ProgressPage::ShowCleared(const QString& text) {
  clearedNote_->setText(text);
  clearedNote_->setVisible(!text.isEmpty());
}

// Copies are counted from 0, so the bar gets copy + 1: of 5 copies the first gives 1 and the last,
// number 4, gives 5 and fills it. The sample is taken from copy 0 alone, and in a full comparison
// the note about short texts goes at that point.
void ProgressPage::ShowBuilt(const RunStatus& status, const QString& sample) {
  if (status.copy == 0) {
    sampleText_->setPlainText(sample);
    if (!firstOnly_) shortTextNote_->clear();
    similarityStats_->setText(Utf8(kPreparingFirstCopyText));
  }
  copyCounter_->setText(QString::fromStdString(CopyNumberText(status.copy, status.total)));
  progressBar_->setValue(static_cast<int>(std::min<int64_t>(status.copy + 1, INT32_MAX)));
}

// The similarity is shown only from copy 1 on, as the first has nothing before it to be compared
// with; the label keeps the text set by ShowBuilt. The range of accepted copies is left out while
// there are none.
void ProgressPage::ShowTested(const RunStatus& status) {
  QString novelty = QStringLiteral("Новый текст этой копии: %1%").arg(status.novelty);
  if (status.acceptedNovelty.count > 0) {
    novelty += QStringLiteral("; у принятых: от %1% до %2%")
                   .arg(status.acceptedNovelty.least)
                   .arg(status.acceptedNovelty.most);
  }
  noveltyStats_->setText(novelty);
  if (status.copy == 0) return;
  // status.accepted already includes this copy if it was accepted, and a copy is not compared with
  // itself. With 4 accepted, this one among them, before is 3; if this one was refused, it is 4.
  const int64_t before = status.accepted - (status.copyAccepted ? 1 : 0);
  similarityStats_->setText(
      QString::fromStdString(SimilarityText(firstOnly_, before, status.minimum, status.maximum)));
}

// An empty line removes the row and its space. The 46 pixels are what the row adds: the line above
// it ends at 196 + 22 = 218 and this one at 220 + 44 = 264, so a change of its geometry has to be
// matched here.
void ProgressPage::ShowFaults(const QString& faultsLine) {
  faultsResult_->setText(faultsLine);
  faultsResult_->setVisible(!faultsLine.isEmpty());
  progressGroup_->setFixedHeight(faultsLine.isEmpty() ? kGroupHeight : kGroupHeight + 46);
}

void ProgressPage::ShowResult(const RunResult& result, const QString& line, const QString& noveltyLine,
                              const QString& checkerProfile, const QString& faultsLine) {
  noveltyResult_->setText(noveltyLine);
  ShowFaults(faultsLine);
  // Built from the tooltip of noveltyStats_, which stays as it was, so the profiles of successive
  // runs do not pile up.
  noveltyResult_->setToolTip(noveltyStats_->toolTip() + QStringLiteral("\nСчитается так: ") + checkerProfile);
  // The last word: "сейчас" counts every copy accepted, as the result line does, not only those before the
  // last copy tested.
  if (result.built > 1) {
    similarityStats_->setText(
        QString::fromStdString(SimilarityText(firstOnly_, result.accepted, result.minimum, result.maximum)));
  }
  ShowEnded(result.stopped ? QStringLiteral("Размножение статей остановлено.")
                           : QStringLiteral("Размножение статей завершено."),
            line);
}

void ProgressPage::ShowError(const QString& error) {
  ShowEnded(QStringLiteral("Размножение статей прервано ошибкой."), error);
}

// The histograms are kept in members because the user can switch charts long after this call.
// chartSwitch_ also holds forgetRunButton_, which cannot be seen until this row is shown.
void ProgressPage::ShowCharts(const PercentHistogram& similarity, int32_t threshold,
                              const PercentHistogram& novelty, int32_t minNovelty) {
  similarityHistogram_ = similarity;
  noveltyHistogram_ = novelty;
  threshold_ = threshold;
  minNovelty_ = minNovelty;
  ShowChosenChart();
  chartSwitch_->show();
  chart_->show();
}

void ProgressPage::ShowChosenChart() {
  if (noveltyChartButton_->isChecked()) {
    chart_->Show(noveltyHistogram_, minNovelty_);
  } else {
    chart_->Show(similarityHistogram_, threshold_);
  }
}

void ProgressPage::ShowHistoryAdded(int64_t copies) {
  forgetRunButton_->setText(QStringLiteral("Убрать эти копии из истории (%1)").arg(Grouped(copies)));
  forgetRunButton_->show();
}

// Hiding the button keeps it from being pressed twice and the remark from being added twice. The
// remark lasts until ShowStarted clears the line or another result replaces it.
void ProgressPage::ShowHistoryForgotten() {
  forgetRunButton_->hide();
  noveltyResult_->setText(noveltyResult_->text() + QStringLiteral(" · копии убраны из истории"));
}

// The common end of finished, stopped and failed runs. With running_ false, Return and Enter work
// again, and the button reads "OK" in all three cases.
void ProgressPage::ShowEnded(const QString& status, const QString& line) {
  running_ = false;
  stopButton_->setText(QStringLiteral("OK"));
  runState_->setText(status);
  resultLine_->setText(line);
  stopButton_->setEnabled(true);
  openArticlesButton_->show();
}

// The page's layout has already given progressGroup_ its new width when this runs. The button
// moves first, as the bar and the folder button are measured from it, and the counter's note from
// the folder button.
void ProgressPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = progressGroup_->width();
  // The bar shares its row with the button, so it ends where the button begins.
  stopButton_->move(std::max(0, layout::ProgressButtonLeft(width)), stopButton_->y());
  // With the button at 640 the bar may reach 628, which leaves 612 pixels from its start at 16.
  // The floor of 100 keeps it visible in a narrow window.
  progressBar_->resize(
      std::max(100, std::min(layout::ProgressBarWidth(width), stopButton_->x() - 12) - progressBar_->x()),
      progressBar_->height());
  // Under "OK", its right edge with the button's; the note beside the counter ends before it.
  openArticlesButton_->move(
      std::max(0, stopButton_->x() + stopButton_->width() - openArticlesButton_->width()), 74);
  // With the folder button at 570 the note gets 570 - 8 - 140 = 422 pixels. A hidden button keeps
  // its place, so the width is the same during the run.
  copyCountNote_->resize(std::max(100, openArticlesButton_->x() - 8 - copyCountNote_->x()),
                         copyCountNote_->height());
  // 16 pixels stay free on each side, so a group 932 wide gives labels of 900.
  for (QLabel* label :
       {similarityStats_, noveltyStats_, resultLine_, noveltyResult_, faultsResult_, shortTextNote_})
    label->resize(width - 32, label->height());
}

}  // namespace tavrelo
