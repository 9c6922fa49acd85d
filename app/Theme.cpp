/*
 * Supplies the shared font and colours and paints single widgets with them. PaintBase and
 * PaintHint copy the widget's own palette, replace one role and set it back, so its other colours
 * stay.
 */
#include "app/Theme.h"

#include <QPalette>
#include <QWidget>

namespace tavrelo {

QFont GeorgiaFont(int pixels) {
  QFont font(QStringLiteral("Georgia"));
  // Guides the choice of a substitute where Georgia is missing.
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixels);
  return font;
}

QColor TextAreaGreen() {
  return QColor(226, 239, 222);
}
QColor MoneyGreen() {
  return QColor(192, 220, 192);
}
QColor HintGrey() {
  return QColor(100, 100, 100);
}

void PaintBase(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

void PaintHint(QWidget* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, HintGrey());
  label->setPalette(palette);
}

QColor SharedColour() {
  return {255, 236, 160};
}

QColor SharedCurrentColour() {
  return {255, 178, 90};
}

}  // namespace tavrelo
