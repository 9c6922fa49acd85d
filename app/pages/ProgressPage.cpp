#include "app/pages/ProgressPage.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "app/pages/SimilarityChartView.h"

namespace tavrelo {

ProgressPage::ProgressPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("runPage"));
  auto* page = new QVBoxLayout(this);
  progressGroup = new QGroupBox(this);
  progressGroup->setFixedHeight(178);
  page->addWidget(progressGroup);

  runState = new QLabel(QStringLiteral("Идет размножение статей.."), progressGroup);
  runState->setObjectName(QStringLiteral("runState"));
  runState->setFont(GeorgiaFont(16));
  runState->setGeometry(16, 12, 600, 24);
  progressBar = new QProgressBar(progressGroup);
  progressBar->setObjectName(QStringLiteral("progressBar"));
  progressBar->setGeometry(16, 44, 600, 22);
  progressBar->setTextVisible(false);
  stopButton = new QPushButton(QStringLiteral("OK"), progressGroup);
  stopButton->setObjectName(QStringLiteral("stopButton"));
  stopButton->setFont(GeorgiaFont(14));
  stopButton->setGeometry(640, 40, 130, 30);
  openArticlesButton = new QPushButton(QStringLiteral("Открыть папку статей"), progressGroup);
  openArticlesButton->setObjectName(QStringLiteral("openArticlesButton"));
  openArticlesButton->setToolTip(QStringLiteral("Папка articles программы, куда записаны статьи"));
  openArticlesButton->resize(openArticlesButton->sizeHint().width(), 26);
  openArticlesButton->hide();
  connect(openArticlesButton, &QPushButton::clicked, this, &ProgressPage::openArticlesClicked);
  copyCounter = new QLabel(progressGroup);
  copyCounter->setObjectName(QStringLiteral("copyCounter"));
  copyCounter->setFont(GeorgiaFont(14));
  copyCounter->setGeometry(16, 72, 120, 22);
  // How the number of copies came about, beside the counter.
  copyCountNote = new QLabel(progressGroup);
  copyCountNote->setObjectName(QStringLiteral("copyCountNote"));
  PaintHint(copyCountNote);
  copyCountNote->setGeometry(140, 74, 900, 20);
  shortTextNote = new QLabel(progressGroup);
  shortTextNote->setObjectName(QStringLiteral("shortTextNote"));
  shortTextNote->setGeometry(16, 96, 900, 20);
  similarityStats = new QLabel(QStringLiteral("Процент уникализации статьи: -"), progressGroup);
  similarityStats->setObjectName(QStringLiteral("similarityStats"));
  similarityStats->setFont(GeorgiaFont(13));
  similarityStats->setGeometry(16, 120, 900, 22);
  resultLine = new QLabel(progressGroup);
  resultLine->setObjectName(QStringLiteral("resultLine"));
  resultLine->setFont(GeorgiaFont(13));
  resultLine->setGeometry(16, 146, 900, 22);

  chart = new SimilarityChartView(this);
  chart->hide();
  page->addWidget(chart);

  auto* sampleLabel = new QLabel(QStringLiteral("  Пример:"), this);
  page->addWidget(sampleLabel);
  sampleText = new QPlainTextEdit(this);
  sampleText->setObjectName(QStringLiteral("sampleText"));
  sampleText->setReadOnly(true);
  sampleText->setFont(GeorgiaFont(13));
  page->addWidget(sampleText, 1);
  connect(stopButton, &QPushButton::clicked, this, &ProgressPage::okClicked);
  auto key = [this](QKeySequence sequence, bool whileRunning) {
    auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, whileRunning] {
      if (whileRunning || !running_) stopButton->click();
    });
  };
  key(QKeySequence(Qt::Key_Escape), true);
  // Enter never stops a run by accident; once it has ended it leads back like "OK".
  key(QKeySequence(Qt::Key_Return), false);
  key(QKeySequence(Qt::Key_Enter), false);
}

void ProgressPage::ShowStarted(bool firstOnly, int32_t shingleWords) {
  firstOnly_ = firstOnly;
  shingleWords_ = shingleWords;
  shortTextNote->setText(
      QStringLiteral("Уникализация определяется только для текстов с кол-вом значимых слов "
                     "от %1 (чем слов больше, тем точнее)")
          .arg(shingleWords));
  running_ = true;
  sampleText->clear();  // the sample of an earlier run is no sample of this one
  chart->hide();
  openArticlesButton->hide();
  stopButton->setEnabled(false);
  runState->setText(QStringLiteral("Идет размножение статей.."));
  resultLine->clear();
  stopButton->setText(QStringLiteral("Остановить"));
  stopButton->setEnabled(true);
}

void ProgressPage::ShowTotal(const CopyCount& count) {
  const int64_t total = count.copies;
  copyCounter->setText(QString::number(total));
  copyCountNote->setText(Utf8(CopyCountExplanation(count)));
  // A bar whose maximum is 0 shows "busy" for ever: with no copy to build it stays empty instead.
  progressBar->setMaximum(static_cast<int>(std::clamp<int64_t>(total, 1, INT32_MAX)));
  progressBar->setValue(0);
  if (total == 0) similarityStats->setText(Utf8(kNoCopiesText));
}

void ProgressPage::ShowBuilt(const RunStatus& status, const QString& sample) {
  if (status.copy == 0) {
    sampleText->setPlainText(sample);
    if (!firstOnly_) shortTextNote->clear();
    similarityStats->setText(Utf8(kPreparingFirstCopyText));
  }
  copyCounter->setText(QString::fromStdString(CopyNumberText(status.copy, status.total)));
  progressBar->setValue(static_cast<int>(std::min<int64_t>(status.copy + 1, INT32_MAX)));
}

void ProgressPage::ShowTested(const RunStatus& status) {
  if (status.copy == 0) return;
  const int64_t before = status.accepted - (status.copyAccepted ? 1 : 0);
  similarityStats->setText(
      QString::fromStdString(SimilarityText(firstOnly_, before, status.minimum, status.maximum)));
}

void ProgressPage::ShowResult(const RunResult& result, const QString& line) {
  // The last word: "сейчас" counts every copy accepted, as the result line does, not only those before the
  // last copy tested.
  if (result.built > 1) {
    similarityStats->setText(
        QString::fromStdString(SimilarityText(firstOnly_, result.accepted, result.minimum, result.maximum)));
  }
  ShowEnded(result.stopped ? QStringLiteral("Размножение статей остановлено.")
                           : QStringLiteral("Размножение статей завершено."),
            line);
}

void ProgressPage::ShowError(const QString& error) {
  ShowEnded(QStringLiteral("Размножение статей прервано ошибкой."), error);
}

void ProgressPage::ShowChart(const SimilarityHistogram& histogram, int32_t threshold) {
  chart->Show(histogram, threshold);
  chart->show();
}

void ProgressPage::ShowEnded(const QString& status, const QString& line) {
  running_ = false;
  stopButton->setText(QStringLiteral("OK"));
  runState->setText(status);
  resultLine->setText(line);
  stopButton->setEnabled(true);
  openArticlesButton->show();
}

void ProgressPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = progressGroup->width();
  // The bar shares its row with the button, so it ends where the button begins.
  stopButton->move(std::max(0, layout::ProgressButtonLeft(width)), stopButton->y());
  progressBar->resize(
      std::max(100, std::min(layout::ProgressBarWidth(width), stopButton->x() - 12) - progressBar->x()),
      progressBar->height());
  // Under "OK", its right edge with the button's; the note beside the counter ends before it.
  openArticlesButton->move(std::max(0, stopButton->x() + stopButton->width() - openArticlesButton->width()),
                           74);
  copyCountNote->resize(std::max(100, openArticlesButton->x() - 8 - copyCountNote->x()),
                        copyCountNote->height());
  for (QLabel* label : {similarityStats, resultLine, shortTextNote})
    label->resize(width - 32, label->height());
}

}  // namespace tavrelo
