#pragma once

// The main window's layout rules, as plain functions the widgets call on every resize and splitter move.

#include <QRect>
#include <algorithm>

namespace tavrelo::layout {

inline constexpr int kBannerHeight = 105;
inline constexpr int kMacroFieldsHeight = 111;
inline constexpr int kStatusStripHeight = 29;
// Where the window goes at start: "wanted" (its frame's top left corner and the size of its inside) made
// to fit "available", the screen without its panels, with room for a window frame, so that no control is
// out of reach; never smaller than "minimum", the least the window's contents take.
inline QRect FitWindow(const QRect& wanted, const QRect& available, const QSize& minimum) {
  constexpr int kFrameTop = 32, kFrameSide = 4;  // what a window manager's frame usually takes
  const int width = std::max(minimum.width(), std::min(wanted.width(), available.width() - 2 * kFrameSide));
  const int height =
      std::max(minimum.height(), std::min(wanted.height(), available.height() - kFrameTop - kFrameSide));
  const int right = available.left() + available.width() - (width + 2 * kFrameSide);
  const int bottom = available.top() + available.height() - (height + kFrameTop + kFrameSide);
  return {std::max(available.left(), std::min(wanted.left(), right)),
          std::max(available.top(), std::min(wanted.top(), bottom)), width, height};
}

// The first window, before the user has placed one: centred on "available", three quarters of its width
// and nine tenths of its height (never less than "least", the first size of the classic window, unless the
// screen is smaller; FitWindow then makes it fit).
inline QRect FirstWindowPlace(const QRect& available, const QSize& least) {
  const int width = std::max(least.width(), available.width() * 3 / 4);
  const int height = std::max(least.height(), available.height() * 9 / 10 - 40);
  return {available.left() + std::max(0, (available.width() - width) / 2),
          available.top() + std::max(0, (available.height() - height - 32) / 2), width, height};
}

// The toolbar keeps its buttons in one row while the editor group is wide enough for all of them, else the
// text buttons go to a second row.
inline int ToolbarHeight(bool oneRow) {
  return oneRow ? 33 : 60;
}

// Left edge of "Размножить" in its group.
inline int GoButtonLeft(int goGroupWidth) {
  return goGroupWidth - 122;
}

// Each text area of the comparison page takes half the window.
inline int ComparisonMemoWidth(int windowWidth) {
  return (windowWidth - 4) / 2;
}

// The variants field spans its group.
inline int VariantsFieldWidth(int fieldsGroupWidth) {
  return fieldsGroupWidth - 17;
}

// The progress bar and the button of the run page.
inline int ProgressBarWidth(int groupWidth) {
  return groupWidth - 55;
}
inline int ProgressButtonLeft(int groupWidth) {
  return groupWidth - 145;
}

}  // namespace tavrelo::layout
