#pragma once

#include <QWidget>

#include "generation/SimilarityChart.h"

namespace tavrelo {

// The run page's chart: how many copies came out at each percent of similarity or of new text, accepted
// ones green and rejected ones red on top, the threshold or the minimum as a dashed line, and the
// statistics above.
class SimilarityChartView : public QWidget {
  Q_OBJECT

 public:
  explicit SimilarityChartView(QWidget* parent = nullptr);
  // "limit" is the threshold of similarity or the minimum of new text.
  void Show(const PercentHistogram& histogram, int32_t limit);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Over a bar, the tooltip names its copies.
  bool event(QEvent* event) override;

 private:
  // Where the bars stand: a column per percent from 0 to 100.
  QRect Plot() const;

  PercentHistogram histogram_;
  ChartLimit limit_;
};

}  // namespace tavrelo
