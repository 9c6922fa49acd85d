/*
 * Paints the window's top strip by hand and turns mouse presses on it into two signals. A left
 * press on the strip itself emits pictureClicked(); a press on the small child label is caught
 * first by the event filter and emits dotClicked(). What those signals open is left to whoever
 * connects them.
 */
#include "app/Banner.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "app/LayoutRules.h"
#include "app/Theme.h"

namespace tavrelo {

Banner::Banner(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("banner"));
  setFixedHeight(layout::kBannerHeight);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("О программе"));
  dictionaryDot_ = new QLabel(QStringLiteral("."), this);
  dictionaryDot_->setObjectName(QStringLiteral("dictionaryDot"));
  dictionaryDot_->setGeometry(8, 80, 4, 14);
  dictionaryDot_->setCursor(Qt::PointingHandCursor);
  // QLabel has no signal for a press, so the banner watches the label's events itself.
  dictionaryDot_->installEventFilter(this);
}

void Banner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient background(0, 0, width(), 0);
  background.setColorAt(0, MoneyGreen());
  background.setColorAt(1, QColor(150, 196, 160));
  painter.fillRect(rect(), background);
  // The picture: a stack of pages, each a copy of the one behind it, and the program's name beside it.
  const int x = width() / 2 - 190;
  // Drawn from back to front: page 3 first, 27 right and 18 down, and page 0 last, so the white
  // ruled page lies over the others.
  for (int i = 3; i >= 0; --i) {
    const QRect page(x + i * 9, 18 + i * 6, 46, 58);
    painter.setPen(QPen(QColor(60, 100, 70), 1.5));
    painter.setBrush(i == 0 ? QColor(255, 255, 255) : QColor(236, 244, 236));
    painter.drawRoundedRect(page, 3, 3);
    if (i == 0) {
      for (int line = 0; line < 5; ++line)
        painter.drawLine(page.left() + 8, page.top() + 12 + line * 8, page.right() - 8,
                         page.top() + 12 + line * 8);
    }
  }
  QFont title = GeorgiaFont(40);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(30, 70, 45));
  painter.drawText(QRect(x + 90, 12, 330, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrelo"));
  painter.setFont(GeorgiaFont(15));
  painter.drawText(QRect(x + 92, 62, 330, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("размножение статей по шаблону"));
}

void Banner::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit pictureClicked();
}

bool Banner::eventFilter(QObject* watched, QEvent* event) {
  // Any mouse button counts here. Returning true ends the press at the label; passed on, a left
  // press would reach the banner as well and emit pictureClicked() too.
  if (watched == dictionaryDot_ && event->type() == QEvent::MouseButtonPress) {
    emit dotClicked();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavrelo
