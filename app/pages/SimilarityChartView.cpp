#include "app/pages/SimilarityChartView.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "app/Qt1251.h"
#include "app/Theme.h"

namespace tavrelo {
namespace {

const QColor kAccepted(76, 154, 95);
const QColor kRejected(192, 57, 43);
const QColor kThreshold(31, 58, 147);

}  // namespace

SimilarityChartView::SimilarityChartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("similarityChart"));
  setFixedHeight(206);
  setFont(GeorgiaFont(12));
}

void SimilarityChartView::Show(const PercentHistogram& histogram, int32_t limit) {
  histogram_ = histogram;
  limit_ = LimitOf(histogram, limit);
  const bool novelty = histogram.measure == ChartMeasure::kNovelty;
  QString tip = QStringLiteral("Принято: зеленым, отброшено: красным");
  if (limit_.percent >= 0)
    tip += (novelty ? QStringLiteral("; пунктир — не менее %1% нового текста")
                    : QStringLiteral("; пунктир — порог %1%"))
               .arg(limit_.percent);
  if (novelty) {
    tip += QStringLiteral(
        "\nНовизна — доля шинглов копии, которых нет ни в одной принятой до нее копии, ни в прошлых "
        "запусках и опубликованных текстах, если они учитываются");
  }
  setToolTip(tip + QStringLiteral("\n") + QString::fromStdString(PercentStatistics(histogram_, ',')));
  update();
}

QRect SimilarityChartView::Plot() const {
  // Between the count on the left and the percents below, with what each axis counts; above it a strip for
  // the threshold's label, which no bar reaches.
  return {60, 44, width() - 76, height() - 84};
}

bool SimilarityChartView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const QPoint at = static_cast<QHelpEvent*>(event)->pos();
  const QRect plot = Plot();
  if (histogram_.copies == 0 || !plot.adjusted(0, 0, 0, 1).contains(at)) return QWidget::event(event);
  const int percent = std::min(100, static_cast<int>((at.x() - plot.left()) * 101.0 / plot.width()));
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                     QString::fromStdString(BarDescription(histogram_, percent)), this);
  return true;
}

void SimilarityChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(60, 60, 60));
  // The window writes numbers the Russian way: "57,8%".
  const bool novelty = histogram_.measure == ChartMeasure::kNovelty;
  const QString caption =
      histogram_.copies == 0
          ? (novelty ? QStringLiteral("Новизна копий: нет копий")
                     : QStringLiteral("Совпадения копий: нет копий, кроме первой"))
          : QStringLiteral("%1: %2").arg(QString::fromStdString(ChartCaption(histogram_)),
                                         QString::fromStdString(PercentStatistics(histogram_, ',')));
  p.drawText(QRect(8, 2, width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, caption);
  // What the colours mean, at the right of the caption: a bar below the threshold may still be red, for
  // too little new text.
  int legendRight = width() - 8;
  for (const auto& [colour, text] :
       {std::pair{kRejected, QStringLiteral("отброшено")}, std::pair{kAccepted, QStringLiteral("принято")}}) {
    const int textWidth = p.fontMetrics().horizontalAdvance(text);
    p.drawText(QRect(legendRight - textWidth, 2, textWidth, 20), Qt::AlignRight | Qt::AlignVCenter, text);
    p.fillRect(QRect(legendRight - textWidth - 14, 7, 10, 10), colour);
    legendRight -= textWidth + 26;
  }

  const QRect plot = Plot();
  const double column = plot.width() / 101.0;
  const int64_t tallest = std::max<int64_t>(histogram_.Tallest(), 1);
  // Every count that is not zero shows, however small beside the tallest bar: 166 accepted copies beside
  // 20 000 rejected ones are still a green mark.
  constexpr int kLeast = 3;
  auto height = [&](int64_t count) {
    return count == 0 ? 0 : std::max(kLeast, static_cast<int>(count * plot.height() / tallest));
  };
  for (int percent = 0; percent <= 100; ++percent) {
    const int x = plot.left() + static_cast<int>(percent * column);
    const int w = std::max(1, static_cast<int>(column) - 1);
    const int accepted = std::min(plot.height(), height(histogram_.accepted[percent]));
    const int rejected = std::min(plot.height() - accepted, height(histogram_.rejected[percent]));
    if (accepted > 0) p.fillRect(QRect(x, plot.bottom() + 1 - accepted, w, accepted), kAccepted);
    if (rejected > 0) p.fillRect(QRect(x, plot.bottom() + 1 - accepted - rejected, w, rejected), kRejected);
  }
  p.setPen(Qt::black);
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawText(QRect(0, plot.top() - 6, plot.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
             Grouped(tallest));
  for (int percent = 0; percent <= 100; percent += 10) {
    const int x = plot.left() + static_cast<int>(percent * column);
    p.drawText(QRect(x - 20, plot.bottom() + 4, 40, 16), Qt::AlignCenter, QStringLiteral("%1%").arg(percent));
  }
  // What the axes count: copies up, the percent of each copy along.
  p.drawText(QRect(plot.left(), plot.bottom() + 20, plot.width(), 16), Qt::AlignCenter,
             novelty ? QStringLiteral("новый текст копии, %") : QStringLiteral("совпадения копии, %"));
  p.save();
  p.translate(14, plot.center().y());
  p.rotate(-90);
  p.drawText(QRect(-plot.height() / 2, -8, plot.height(), 16), Qt::AlignCenter, QStringLiteral("копий"));
  p.restore();
  if (limit_.percent >= 0) {
    // The threshold right of its bar (its copies pass), the minimum of new text left of its own.
    const int x = plot.left() + static_cast<int>((limit_.percent + (novelty ? 0 : 1)) * column) - 1;
    p.setPen(QPen(kThreshold, 1.5, Qt::DashLine));
    p.drawLine(x, plot.top() - 18, x, plot.bottom());
    // Right of the line, or left of it near the right edge.
    const QString label = QString::fromStdString(limit_.label);
    const int labelWidth = p.fontMetrics().horizontalAdvance(label) + 8;
    const QRect place = x + labelWidth < width() ? QRect(x + 4, plot.top() - 20, labelWidth, 16)
                                                 : QRect(x - labelWidth - 4, plot.top() - 20, labelWidth, 16);
    p.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}

}  // namespace tavrelo
