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
  setObjectName(QStringLiteral("TabSheet2"));
  auto* page = new QVBoxLayout(this);
  GroupBox5 = new QGroupBox(this);
  GroupBox5->setFixedHeight(178);
  page->addWidget(GroupBox5);

  sText1 = new QLabel(QStringLiteral("Идет размножение статей.."), GroupBox5);
  sText1->setObjectName(QStringLiteral("sText1"));
  sText1->setFont(GeorgiaFont(16));
  sText1->setGeometry(16, 12, 600, 24);
  Progress = new QProgressBar(GroupBox5);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setGeometry(16, 44, 600, 22);
  Progress->setTextVisible(false);
  bOK = new QPushButton(QStringLiteral("OK"), GroupBox5);
  bOK->setObjectName(QStringLiteral("bOK"));
  bOK->setFont(GeorgiaFont(14));
  bOK->setGeometry(640, 40, 130, 30);
  sNum = new QLabel(GroupBox5);
  sNum->setObjectName(QStringLiteral("sNum"));
  sNum->setFont(GeorgiaFont(14));
  sNum->setGeometry(16, 72, 400, 22);
  Label7 = new QLabel(
      QStringLiteral(
          "Уникализация определяется только для текстов с кол-вом значимых слов от 10 (чем слов больше, "
          "тем точнее)"),
      GroupBox5);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setGeometry(16, 96, 900, 20);
  sUnik = new QLabel(QStringLiteral("Процент уникализации статьи: -"), GroupBox5);
  sUnik->setObjectName(QStringLiteral("sUnik"));
  sUnik->setFont(GeorgiaFont(13));
  sUnik->setGeometry(16, 120, 900, 22);
  sNumTexts = new QLabel(GroupBox5);
  sNumTexts->setObjectName(QStringLiteral("sNumTexts"));
  sNumTexts->setFont(GeorgiaFont(13));
  sNumTexts->setGeometry(16, 146, 900, 22);

  chart = new SimilarityChartView(this);
  chart->hide();
  page->addWidget(chart);

  auto* sampleLabel = new QLabel(QStringLiteral("  Пример:"), this);
  page->addWidget(sampleLabel);
  eSample = new QPlainTextEdit(this);
  eSample->setObjectName(QStringLiteral("eSample"));
  eSample->setReadOnly(true);
  eSample->setFont(GeorgiaFont(13));
  page->addWidget(eSample, 1);
  connect(bOK, &QPushButton::clicked, this, &ProgressPage::okClicked);
  auto key = [this](QKeySequence sequence, bool whileRunning) {
    auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, whileRunning] {
      if (whileRunning || !running_) bOK->click();
    });
  };
  key(QKeySequence(Qt::Key_Escape), true);
  // Enter never stops a run by accident; once it has ended it leads back like "OK".
  key(QKeySequence(Qt::Key_Return), false);
  key(QKeySequence(Qt::Key_Enter), false);
}

void ProgressPage::ShowStarted(bool firstOnly) {
  firstOnly_ = firstOnly;
  running_ = true;
  eSample->clear();  // the sample of an earlier run is no sample of this one
  chart->hide();
  bOK->setEnabled(false);
  sText1->setText(QStringLiteral("Идет размножение статей.."));
  sNumTexts->clear();
  bOK->setText(QStringLiteral("Остановить"));
  bOK->setEnabled(true);
}

void ProgressPage::ShowTotal(int64_t total) {
  sNum->setText(QString::number(total));
  // A bar whose maximum is 0 shows "busy" for ever: with no copy to build it stays empty instead.
  Progress->setMaximum(static_cast<int>(std::clamp<int64_t>(total, 1, INT32_MAX)));
  Progress->setValue(0);
  if (total == 0) sUnik->setText(Utf8(kNoCopiesText));
}

void ProgressPage::ShowBuilt(const RunStatus& status, const QString& sample) {
  if (status.copy == 0) {
    eSample->setPlainText(sample);
    if (!firstOnly_) Label7->clear();
    sUnik->setText(Utf8(kPreparingFirstCopyText));
  }
  sNum->setText(QString::fromStdString(CopyNumberText(status.copy, status.total)));
  Progress->setValue(static_cast<int>(std::min<int64_t>(status.copy + 1, INT32_MAX)));
}

void ProgressPage::ShowTested(const RunStatus& status) {
  if (status.copy == 0) return;
  const int64_t before = status.accepted - (status.copyAccepted ? 1 : 0);
  sUnik->setText(QString::fromStdString(SimilarityText(firstOnly_, before, status.minimum, status.maximum)));
}

void ProgressPage::ShowResult(const RunResult& result, int32_t threshold) {
  ShowEnded(result.stopped ? QStringLiteral("Размножение статей остановлено.")
                           : QStringLiteral("Размножение статей завершено."),
            QString::fromStdString(ResultText(firstOnly_, threshold, result.accepted, result.built)));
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
  bOK->setText(QStringLiteral("OK"));
  sText1->setText(status);
  sNumTexts->setText(line);
  bOK->setEnabled(true);
}

void ProgressPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = GroupBox5->width();
  // The bar shares its row with the button, so it ends where the button begins.
  bOK->move(std::max(0, layout::ProgressButtonLeft(width)), bOK->y());
  Progress->resize(std::max(100, std::min(layout::ProgressBarWidth(width), bOK->x() - 12) - Progress->x()),
                   Progress->height());
  for (QLabel* label : {sUnik, sNumTexts, Label7}) label->resize(width - 32, label->height());
}

}  // namespace tavrelo
