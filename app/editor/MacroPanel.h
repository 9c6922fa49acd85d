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

// The macro grid (right panel) and the macro fields (under the editor): one macro at a time is shown and
// edited in the fields; the grid shows the whole set. The panel's widgets are placed by the main window.
class MacroPanel : public QObject {
  Q_OBJECT

 public:
  MacroPanel(Workspace& workspace, UiServices& services, QWidget* window);

  // The right panel: grid, " действия над макросами: " and the group of "Размножить".
  QWidget* rightPanel() const { return GroupBox3; }
  // The macro fields group across the bottom of the editor page.
  QGroupBox* fieldsGroup() const { return GroupBox28; }

  // Shows the set in the grid after a check of its first line; a wrong macro file is emptied and
  // reported. Returns false when the set was rejected or a line could not be read.
  bool RefreshMacroGrid();
  // Loads the macro of the grid's current row into the fields.
  void eTemplatesClick();
  void UpdateMacroButtons();
  void bApplyTagClick();
  void bDelTagClick();
  void bTagFileClick();
  void bNotepadClick();
  // Width rules of the right panel and the fields.
  void ApplySplitterRule(int panelWidth);
  void ApplyFieldsWidthRule();
  int nameColumnWidth() const;
  void setNameColumnWidth(int width);

  QTableWidget* eTemplates;
  QLineEdit* eValue;
  QLineEdit* eKey;
  QComboBox* eVariant;
  QPushButton* bApplyTag;
  QPushButton* bTagFile;
  QPushButton* bNotepad;
  QPushButton* bDelTag;
  QPushButton* bTempClear;
  QPushButton* bTempLoad;
  QPushButton* bTempSave;
  QPushButton* bGetTags2;
  QPushButton* bGo;

 signals:
  // The selected macro changed: its references are coloured anew.
  void selectedMacroChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int CurrentRow() const;  // 0 for none, else the macro index + 1
  void SetCurrentRow(int row);
  void ShowError(const QString& message);

  Workspace& ws_;
  UiServices& services_;
  QWidget* window_;
  QWidget* GroupBox3;
  QGroupBox* GroupBox28;
  QGroupBox* GroupBox8;
  QLabel* Label1;
  bool loading_ = false;
};

}  // namespace tavrelo
