#pragma once

// The main window's layout rules, as plain functions the widgets call on every resize and splitter move.

namespace tavrelo::layout {

inline constexpr int kBannerHeight = 105;
inline constexpr int kMacroFieldsHeight = 111;
inline constexpr int kStatusStripHeight = 29;
inline constexpr int kInitialWidth = 994;
inline constexpr int kInitialHeight = 810;

// The toolbar needs a second row of buttons when the editor group is narrower than this.
inline constexpr int kToolbarOneRowWidth = 570;
inline int ToolbarHeight(int editorGroupWidth) {
  return editorGroupWidth >= kToolbarOneRowWidth ? 33 : 60;
}

// Left edge of "Размножить" in its group.
inline int GoButtonLeft(int goGroupWidth) {
  return goGroupWidth - 122;
}

// Each text area of the comparison page takes half the window.
inline int ComparisonMemoWidth(int windowWidth) {
  return (windowWidth - 4) / 2;
}

// The variants column of the macro grid follows the right panel.
inline int VariantsColumnWidth(int panelWidth) {
  return panelWidth - 50;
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
