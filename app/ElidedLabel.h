#pragma once

#include <QLabel>

namespace tavrelo {

// A one-line label whose text, where it does not fit, ends in "…" (or, for a path, loses its middle)
// instead of being cut at the edge in the middle of a word. text() stays the whole text; callers give the
// whole text as the tip where it matters.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);
  // The text as it shows at the label's present width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::TextElideMode mode_;
};

}  // namespace tavrelo
