#pragma once

// Windows-1251 core text at the Qt edge.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

class QWidget;

#include "base/TextFile.h"

namespace tavrelo {

QString ToQt(std::string_view cp1251);
// One byte per UTF-16 unit, so that positions in the result are positions in the QString; a unit with no
// Windows-1251 form (a surrogate half included) becomes "?".
std::string FromQt(const QString& text);

// The editor's text as lines and back.
Lines LinesOf(const QString& text);
QString TextOf(const Lines& lines);

// Georgia where the system has it, else another serif face; sizes in pixels.
QFont GeorgiaFont(int pixels);

// The program's two greens: text areas (226, 239, 222) and fields and the grid (192, 220, 192).
QColor TextAreaGreen();
QColor MoneyGreen();
// Gives an edit, list or grid its background colour.
void PaintBase(QWidget* widget, const QColor& colour);

}  // namespace tavrelo
