#pragma once

// The program's looks in one place: its serif face, its two greens and its marks.

#include <QColor>
#include <QFont>

class QWidget;

namespace tavrelo {

// Georgia where the system has it, else another serif face; sizes in pixels.
QFont GeorgiaFont(int pixels);

// Text areas (226, 239, 222).
QColor TextAreaGreen();
// Fields and the grid (192, 220, 192).
QColor MoneyGreen();
// The grey of hint labels.
QColor HintGrey();
// What two compared texts share, and the shared fragment in view.
QColor SharedColour();
QColor SharedCurrentColour();

// Gives an edit, list or grid its background colour.
void PaintBase(QWidget* widget, const QColor& colour);
// Gives a label the grey of hints.
void PaintHint(QWidget* label);

}  // namespace tavrelo
