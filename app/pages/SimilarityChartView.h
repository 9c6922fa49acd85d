#pragma once

#include <QWidget>

#include "generation/SimilarityChart.h"

namespace tavrelo {

// The run page's chart: how many copies came out at each similarity percent, accepted ones green and
// rejected ones red on top, the threshold as a dashed line, and the statistics above.
class SimilarityChartView : public QWidget {
  Q_OBJECT

 public:
  explicit SimilarityChartView(QWidget* parent = nullptr);
  void Show(const SimilarityHistogram& histogram, int32_t threshold);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Over a bar, the tooltip names its copies.
  bool event(QEvent* event) override;

 private:
  // Where the bars stand: a column per percent from 0 to 100.
  QRect Plot() const;

  SimilarityHistogram histogram_;
  int32_t threshold_ = 0;
};

}  // namespace tavrelo
