#pragma once

#include <QWidget>

class QLabel;

namespace tavrelo {

// The strip across the top of the window: the program's picture, which opens its home page, and the
// small dot that reveals the dictionary tab.
class Banner : public QWidget {
  Q_OBJECT

 public:
  explicit Banner(QWidget* parent = nullptr);

 signals:
  void pictureClicked();
  void dotClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* dictionaryDot_;  // the dot
};

}  // namespace tavrelo
