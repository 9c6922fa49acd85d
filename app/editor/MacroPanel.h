#pragma once

#include <QObject>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavrelo {

struct Workspace;
class UiServices;
class UndoSteps;

// The macro grid (right panel) and the macro fields (under the editor): one macro at a time is shown and
// edited in the fields; the grid shows the whole set. The panel's widgets are placed by the main window.
class MacroPanel : public QObject {
  Q_OBJECT

 public:
  // Every change the panel makes to the set is one step of "undo".
  MacroPanel(Workspace& workspace, UiServices& services, UndoSteps& undo, QWidget* window);

  // The right panel: grid, " действия над макросами: " and the group of "Размножить".
  QWidget* rightPanel() const { return gridPanel_; }
  // The macro fields group across the bottom of the editor page.
  QGroupBox* fieldsGroup() const { return macroFields_; }

  // Shows the set in the grid after a check of its first line; a wrong macro file is emptied and
  // reported (unless the caller has reported it already). Returns false when the set was rejected or a
  // line could not be read. Emits macroSetShown.
  bool RefreshMacroGrid(bool reportErrors = true);
  // Loads the macro of the grid's current row into the fields (the grid click rule).
  void LoadCurrentMacro();
  // Makes a macro's row (1-based) the current one and loads it, as a click on it does.
  void SelectMacroRow(int row);
  void UpdateMacroButtons();
  void AddOrApplyMacro();
  // "Удалить" and the Delete key: the selected rows, or the current one, as one undo step.
  void DeleteSelectedMacros();
  void ChooseVariantsFile();
  void OpenVariantsFile();
  // "Размножить" and the three macro file buttons wait for the end of start-up.
  void EnableCommands();
  // Width rules of the right panel and the fields.
  void ApplySplitterRule();
  void ApplyFieldsWidthRule();
  int nameColumnWidth() const;
  void setNameColumnWidth(int width);

 signals:
  void goRequested();       // "Размножить"
  void clearRequested();    // "Очистить"
  void loadRequested();     // "Загрузить"
  void saveRequested();     // "Сохранить"
  void collectRequested();  // "Собрать метки"
  // The grid shows the set anew, or the selected macro changed: what marks the references in the
  // editor may have changed.
  void macroSetShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int CurrentRow() const;  // 0 for none, else the macro index + 1
  void SetCurrentRow(int row);

  Workspace& ws_;
  UiServices& services_;
  UndoSteps& undo_;
  QWidget* window_;
  QWidget* gridPanel_;
  QGroupBox* macroFields_;
  QGroupBox* runGroup_;
  QLabel* variantsLabel_;
  QTableWidget* macroGrid_;
  QLineEdit* variantsEdit_;
  QLineEdit* macroNameEdit_;
  QComboBox* orderCombo_;
  QPushButton* applyMacroButton_;
  QPushButton* variantsFromFileButton_;
  QPushButton* openVariantsFileButton_;
  QPushButton* deleteMacroButton_;
  QPushButton* clearMacrosButton_;
  QPushButton* loadMacrosButton_;
  QPushButton* saveMacrosButton_;
  QPushButton* collectVariantMacrosButton_;
  QPushButton* runButton_;
  bool loading_ = false;
};

}  // namespace tavrelo
