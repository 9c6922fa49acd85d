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
  progressGroup_ = new QGroupBox(this);
  progressGroup_->setFixedHeight(178);
  page->addWidget(progressGroup_);

  runState_ = new QLabel(QStringLiteral("Идет размножение статей.."), progressGroup_);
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
  resultLine_ = new QLabel(progressGroup_);
  resultLine_->setObjectName(QStringLiteral("resultLine"));
  resultLine_->setFont(GeorgiaFont(13));
  resultLine_->setGeometry(16, 146, 900, 22);

  chart_ = new SimilarityChartView(this);
  chart_->hide();
  page->addWidget(chart_);

  auto* sampleLabel = new QLabel(QStringLiteral("  Пример:"), this);
  page->addWidget(sampleLabel);
  sampleText_ = new QPlainTextEdit(this);
  sampleText_->setObjectName(QStringLiteral("sampleText"));
  sampleText_->setReadOnly(true);
  sampleText_->setFont(GeorgiaFont(13));
  page->addWidget(sampleText_, 1);
  connect(stopButton_, &QPushButton::clicked, this, &ProgressPage::okClicked);
  auto key = [this](QKeySequence sequence, bool whileRunning) {
    auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, whileRunning] {
      if (whileRunning || !running_) stopButton_->click();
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
  shortTextNote_->setText(
      QStringLiteral("Уникализация определяется только для текстов с кол-вом значимых слов "
                     "от %1 (чем слов больше, тем точнее)")
          .arg(shingleWords));
  running_ = true;
  sampleText_->clear();  // the sample of an earlier run is no sample of this one
  chart_->hide();
  openArticlesButton_->hide();
  stopButton_->setEnabled(false);
  runState_->setText(QStringLiteral("Идет размножение статей.."));
  resultLine_->clear();
  stopButton_->setText(QStringLiteral("Остановить"));
  stopButton_->setEnabled(true);
}

void ProgressPage::ShowTotal(const CopyCount& count) {
  const int64_t total = count.copies;
  copyCounter_->setText(QString::number(total));
  copyCountNote_->setText(Utf8(CopyCountExplanation(count)));
  // A bar whose maximum is 0 shows "busy" for ever: with no copy to build it stays empty instead.
  progressBar_->setMaximum(static_cast<int>(std::clamp<int64_t>(total, 1, INT32_MAX)));
  progressBar_->setValue(0);
  if (total == 0) similarityStats_->setText(Utf8(kNoCopiesText));
}

void ProgressPage::ShowBuilt(const RunStatus& status, const QString& sample) {
  if (status.copy == 0) {
    sampleText_->setPlainText(sample);
    if (!firstOnly_) shortTextNote_->clear();
    similarityStats_->setText(Utf8(kPreparingFirstCopyText));
  }
  copyCounter_->setText(QString::fromStdString(CopyNumberText(status.copy, status.total)));
  progressBar_->setValue(static_cast<int>(std::min<int64_t>(status.copy + 1, INT32_MAX)));
}

void ProgressPage::ShowTested(const RunStatus& status) {
  if (status.copy == 0) return;
  const int64_t before = status.accepted - (status.copyAccepted ? 1 : 0);
  similarityStats_->setText(
      QString::fromStdString(SimilarityText(firstOnly_, before, status.minimum, status.maximum)));
}

void ProgressPage::ShowResult(const RunResult& result, const QString& line) {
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

void ProgressPage::ShowChart(const SimilarityHistogram& histogram, int32_t threshold) {
  chart_->Show(histogram, threshold);
  chart_->show();
}

void ProgressPage::ShowEnded(const QString& status, const QString& line) {
  running_ = false;
  stopButton_->setText(QStringLiteral("OK"));
  runState_->setText(status);
  resultLine_->setText(line);
  stopButton_->setEnabled(true);
  openArticlesButton_->show();
}

void ProgressPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = progressGroup_->width();
  // The bar shares its row with the button, so it ends where the button begins.
  stopButton_->move(std::max(0, layout::ProgressButtonLeft(width)), stopButton_->y());
  progressBar_->resize(
      std::max(100, std::min(layout::ProgressBarWidth(width), stopButton_->x() - 12) - progressBar_->x()),
      progressBar_->height());
  // Under "OK", its right edge with the button's; the note beside the counter ends before it.
  openArticlesButton_->move(
      std::max(0, stopButton_->x() + stopButton_->width() - openArticlesButton_->width()), 74);
  copyCountNote_->resize(std::max(100, openArticlesButton_->x() - 8 - copyCountNote_->x()),
                         copyCountNote_->height());
  for (QLabel* label : {similarityStats_, resultLine_, shortTextNote_})
    label->resize(width - 32, label->height());
}

}  // namespace tavrelo
