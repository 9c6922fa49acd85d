/*
 * Shows the macro set in a grid and lets the user edit one macro at a time in a row of fields.
 * ws_.macros holds the data: edits go to it through undo_.Do, and RefreshMacroGrid then fills the
 * grid from it again. Choosing a row runs LoadCurrentMacro, which fills the fields; in the other
 * direction UpdateMacroButtons looks up the typed name and selects its row. CurrentRow and
 * SetCurrentRow count rows from 1 with 0 for none, while ws_.selectedMacro and the set's indexes
 * count from 0.
 */
#include "app/editor/MacroPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "app/UiServices.h"
#include "app/editor/UndoSteps.h"
#include "base/Errors.h"
#include "macros/MacroRowsCheck.h"
#include "macros/VariantsFile.h"
#include "project/FileDialogs.h"
#include "project/Workspace.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

MacroPanel::MacroPanel(Workspace& workspace, UiServices& services, UndoSteps& undo, QWidget* window)
    : QObject(window), ws_(workspace), services_(services), undo_(undo), window_(window) {
  // Right panel: the grid, the macro set actions, "Размножить".
  gridPanel_ = new QWidget;
  gridPanel_->setObjectName(QStringLiteral("gridPanel"));
  auto* right = new QVBoxLayout(gridPanel_);
  right->setContentsMargins(2, 2, 2, 2);
  macroGrid_ = new QTableWidget(0, 3, gridPanel_);
  macroGrid_->setObjectName(QStringLiteral("macroGrid"));
  macroGrid_->setFont(GeorgiaFont(11));
  macroGrid_->setHorizontalHeaderLabels(
      {QStringLiteral("метка"), QStringLiteral("пор."), QStringLiteral("варианты")});
  macroGrid_->horizontalHeaderItem(1)->setToolTip(
      QStringLiteral("Порядок подстановки: 0 — последовательная, 1 — случайный вариант"));
  macroGrid_->verticalHeader()->hide();
  macroGrid_->verticalHeader()->setDefaultSectionSize(16);
  macroGrid_->verticalHeader()->setMinimumSectionSize(16);
  macroGrid_->horizontalHeader()->setMinimumSectionSize(16);
  // The variants take what the name and the order leave: a long text ends in "…" and shows whole as the
  // cell's tip, and the grid needs no scrolling sideways.
  macroGrid_->horizontalHeader()->setStretchLastSection(true);
  macroGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  macroGrid_->setTextElideMode(Qt::ElideRight);
  macroGrid_->setColumnWidth(0, 71);
  macroGrid_->resizeColumnToContents(1);
  macroGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows at once for Delete; the current one is the macro in the fields.
  macroGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  macroGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  macroGrid_->setShowGrid(true);
  macroGrid_->setWordWrap(false);
  PaintBase(macroGrid_, MoneyGreen());
  macroGrid_->installEventFilter(this);
  right->addWidget(macroGrid_, 1);

  auto* actions = new QGroupBox(QStringLiteral(" действия над макросами: "), gridPanel_);
  auto* actionsRow = new QHBoxLayout(actions);
  actionsRow->setContentsMargins(6, 4, 6, 6);
  clearMacrosButton_ = Button(actions, "clearMacrosButton", QStringLiteral("Очистить"));
  loadMacrosButton_ = Button(actions, "loadMacrosButton", QStringLiteral("Загрузить"));
  saveMacrosButton_ = Button(actions, "saveMacrosButton", QStringLiteral("Сохранить"));
  collectVariantMacrosButton_ =
      Button(actions, "collectVariantMacrosButton", QStringLiteral("Собрать метки"));
  for (QPushButton* b :
       {clearMacrosButton_, loadMacrosButton_, saveMacrosButton_, collectVariantMacrosButton_})
    actionsRow->addWidget(b);
  right->addWidget(actions);

  runGroup_ = new QGroupBox(gridPanel_);
  runGroup_->setObjectName(QStringLiteral("runGroup"));
  runGroup_->setFixedHeight(46);
  runButton_ = Button(runGroup_, "runButton", QStringLiteral("Размножить"));
  runButton_->setToolTip(QStringLiteral("Размножить статьи по шаблону (Ctrl+R)"));
  runButton_->setFont(GeorgiaFont(14));
  runButton_->setGeometry(0, 8, 114, 30);
  runGroup_->setMinimumWidth(runButton_->width() + 8);
  runGroup_->installEventFilter(this);
  right->addWidget(runGroup_);
  // These four stay disabled until EnableCommands is called; the button for collecting labels
  // works from the start.
  for (QPushButton* b : {runButton_, clearMacrosButton_, loadMacrosButton_, saveMacrosButton_})
    b->setEnabled(false);

  // The macro fields across the bottom of the editor page, placed as the form places them.
  macroFields_ = new QGroupBox;
  macroFields_->setObjectName(QStringLiteral("macroFields"));
  macroFields_->setFixedHeight(layout::kMacroFieldsHeight);
  auto label = [this](const char* name, const QString& caption, int x, int y) {
    auto* l = new QLabel(caption, macroFields_);
    l->setObjectName(QLatin1String(name));
    l->setFont(GeorgiaFont(11));
    PaintHint(l);
    l->move(x, y - 3);
    return l;
  };
  variantsLabel_ =
      label("variantsLabel", QStringLiteral("Варианты через \"&\" или имя файла с вариантами:"), 8, 18);
  label("macroNameLabel", QStringLiteral("Имя метки:"), 8, 60);
  label("orderLabel", QStringLiteral("Порядок подстановки:"), 176, 60);
  variantsEdit_ = new QLineEdit(macroFields_);
  variantsEdit_->setObjectName(QStringLiteral("variantsEdit"));
  variantsEdit_->setMaxLength(255);
  variantsEdit_->setGeometry(8, 32, 600, 23);
  macroNameEdit_ = new QLineEdit(macroFields_);
  macroNameEdit_->setObjectName(QStringLiteral("macroNameEdit"));
  macroNameEdit_->setGeometry(8, 74, 153, 23);
  orderCombo_ = new QComboBox(macroFields_);
  orderCombo_->setObjectName(QStringLiteral("orderCombo"));
  // The index of an item is stored as the macro's order, 0 for sequential and 1 for random, so the
  // items must keep this sequence.
  orderCombo_->addItems(
      {QStringLiteral("Последовательная подстановка"), QStringLiteral("Случайный вариант")});
  orderCombo_->setGeometry(168, 74, 201, 23);
  for (QWidget* field : std::initializer_list<QWidget*>{variantsEdit_, macroNameEdit_, orderCombo_}) {
    field->setFont(GeorgiaFont(12));
    PaintBase(field, MoneyGreen());
  }
  // Where Georgia is missing the serif face that stands in is wider: the order list and the buttons after
  // it move right as far as the list needs, so that its items are never cut.
  orderCombo_->resize(std::max(201, orderCombo_->sizeHint().width()), 23);
  // A list 240 pixels wide gives a shift of 39, which puts the apply button at 415 instead of 376
  // and moves the buttons after it by the same amount.
  const int shift = orderCombo_->width() - 201;
  applyMacroButton_ = Button(macroFields_, "applyMacroButton", QStringLiteral("Добавить"));
  applyMacroButton_->setGeometry(376 + shift, 73, 73, 24);
  applyMacroButton_->setEnabled(false);
  variantsFromFileButton_ = Button(macroFields_, "variantsFromFileButton", QStringLiteral("Из файла…"));
  variantsFromFileButton_->setGeometry(456 + shift, 73, 73, 24);
  openVariantsFileButton_ = Button(macroFields_, "openVariantsFileButton", QString());
  openVariantsFileButton_->setIcon(macroFields_->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  openVariantsFileButton_->setToolTip(QStringLiteral("Открыть файл с вариантами в текстовом редакторе"));
  openVariantsFileButton_->setGeometry(536 + shift, 73, 25, 24);
  deleteMacroButton_ = Button(macroFields_, "deleteMacroButton", QStringLiteral("Удалить"));
  deleteMacroButton_->setGeometry(568 + shift, 73, 73, 24);
  deleteMacroButton_->setEnabled(false);
  // However narrow the window, the last button stays whole.
  macroFields_->setMinimumWidth(deleteMacroButton_->geometry().right() + 8);
  macroFields_->installEventFilter(this);
  variantsEdit_->installEventFilter(this);

  connect(macroNameEdit_, &QLineEdit::textChanged, this, &MacroPanel::UpdateMacroButtons);
  connect(orderCombo_, &QComboBox::currentIndexChanged, this, [this] {
    // While LoadCurrentMacro fills the fields, the combo box would trigger an update from
    // half-loaded fields; LoadCurrentMacro updates the buttons itself when it is done.
    if (!loading_) UpdateMacroButtons();
  });
  connect(macroGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    // The signal also comes when only the column changes; reloading then would discard what was
    // typed in the fields.
    if (row != previous) LoadCurrentMacro();
  });
  // A click on the row that is already current changes no cell, so this connection is what loads
  // its macro again and replaces unapplied edits in the fields.
  connect(macroGrid_, &QTableWidget::cellClicked, this, [this] { LoadCurrentMacro(); });
  connect(applyMacroButton_, &QPushButton::clicked, this, &MacroPanel::AddOrApplyMacro);
  connect(deleteMacroButton_, &QPushButton::clicked, this, &MacroPanel::DeleteSelectedMacros);
  connect(variantsFromFileButton_, &QPushButton::clicked, this, &MacroPanel::ChooseVariantsFile);
  connect(openVariantsFileButton_, &QPushButton::clicked, this, &MacroPanel::OpenVariantsFile);
  connect(runButton_, &QPushButton::clicked, this, &MacroPanel::goRequested);
  connect(clearMacrosButton_, &QPushButton::clicked, this, &MacroPanel::clearRequested);
  connect(loadMacrosButton_, &QPushButton::clicked, this, &MacroPanel::loadRequested);
  connect(saveMacrosButton_, &QPushButton::clicked, this, &MacroPanel::saveRequested);
  connect(collectVariantMacrosButton_, &QPushButton::clicked, this, &MacroPanel::collectRequested);
}

void MacroPanel::EnableCommands() {
  for (QPushButton* b : {runButton_, clearMacrosButton_, loadMacrosButton_, saveMacrosButton_})
    b->setEnabled(true);
}

// Without a current cell currentRow is -1, so the result is 0 here too, as for an empty grid.
int MacroPanel::CurrentRow() const {
  return macroGrid_->rowCount() == 0 ? 0 : macroGrid_->currentRow() + 1;
}

// A row outside the grid is ignored. Unless the grid's signals are blocked, a change of row runs
// LoadCurrentMacro before this returns.
void MacroPanel::SetCurrentRow(int row) {
  if (row >= 1 && row <= macroGrid_->rowCount()) macroGrid_->setCurrentCell(row - 1, 0);
}

// Returns false when the check of the set throws, yet still shows the rows that can be read.
// reportErrors decides only whether the user sees the message.
bool MacroPanel::RefreshMacroGrid(bool reportErrors) {
  std::vector<Macro> rows;
  bool ok = true;
  QString error;
  try {
    rows = CheckMacroRows(ws_.macros);
  } catch (const Error& e) {
    // A wrong macro file leaves an empty set; a broken line leaves the rows before it.
    error = Utf8(e.what());
    ok = false;
    for (int i = 0; i < ws_.macros.Count(); ++i) {
      try {
        rows.push_back(ws_.macros.ReadMacro(i));
      } catch (const Error&) {
        // Stopping rather than skipping keeps grid row i equal to macro i, which loading and
        // deleting rely on.
        break;
      }
    }
  }
  {
    // Filling the grid is no row change of the user's; the rules below decide what gets loaded.
    const QSignalBlocker blocker(macroGrid_);
    // Taken before setRowCount, which may drop the current row when the set has shrunk.
    const int keep = macroGrid_->currentRow();
    macroGrid_->setRowCount(static_cast<int>(rows.size()));
    macroGrid_->horizontalHeader()->setVisible(!rows.empty());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      macroGrid_->setItem(i, 0, new QTableWidgetItem(ToQt(rows[i].Name)));
      macroGrid_->setItem(i, 1, new QTableWidgetItem(QString::number(rows[i].Order)));
      auto* variants = new QTableWidgetItem(ToQt(rows[i].Variants));
      variants->setToolTip(variants->text());
      macroGrid_->setItem(i, 2, variants);
    }
    if (!rows.empty()) {
      // The current row survives a refill if it still exists: with row 4 kept and only 3 rows
      // left, row 0 becomes current. The fields are not loaded here because the signals are
      // blocked.
      macroGrid_->setCurrentCell(keep >= 0 && keep < static_cast<int>(rows.size()) ? keep : 0, 0);
    }
  }
  if (!ok && reportErrors) services_.ShowError(window_, error);
  // The blocker is gone by now, so if the name in the fields belongs to another row, that row
  // becomes current and is loaded. This is how a macro just added gets selected.
  UpdateMacroButtons();
  emit macroSetShown();
  return ok;
}

// The name field decides what the buttons do: a name found in the set means apply and delete, an
// unknown one means add. With an empty name or no order chosen, the lookup is skipped and both
// buttons are off.
void MacroPanel::UpdateMacroButtons() {
  const bool ready = !macroNameEdit_->text().isEmpty() && orderCombo_->currentIndex() >= 0;
  applyMacroButton_->setEnabled(ready);
  const int index = ready ? ws_.macros.FindMacro(FromQt(macroNameEdit_->text())) : -1;
  if (index < 0) {
    applyMacroButton_->setText(QStringLiteral("Добавить"));
    deleteMacroButton_->setEnabled(false);
    return;
  }
  applyMacroButton_->setText(QStringLiteral("Применить"));
  deleteMacroButton_->setEnabled(true);
  // Typing the full name of an existing macro therefore jumps to its row and loads its stored
  // variants over those in the field. LoadCurrentMacro calls back into this method, and the
  // comparison ends the recursion because the row then matches.
  if (CurrentRow() != index + 1) SetCurrentRow(index + 1);
}

void MacroPanel::LoadCurrentMacro() {
  const int row = CurrentRow();
  if (row <= 0) return;
  // Set before the macro is read, so a row whose macro cannot be read still counts as the selected
  // one, while the fields keep their former contents.
  ws_.selectedMacro = row - 1;
  Macro macro;
  if (!services_.Attempt(window_, [&] { macro = ws_.macros.ReadMacro(row - 1); })) return;
  loading_ = true;
  macroNameEdit_->setText(ToQt(macro.Name));
  variantsEdit_->setText(ToQt(macro.Variants));
  // An order other than 0 or 1 leaves the list without a choice, and UpdateMacroButtons then
  // disables the apply button until the user picks one.
  orderCombo_->setCurrentIndex(macro.Order == 0 || macro.Order == 1 ? macro.Order : -1);
  loading_ = false;
  UpdateMacroButtons();
  emit macroSetShown();
}

// Takes a row counted from 1. The grid gets the focus even when the row does not exist and the
// current one stays.
void MacroPanel::SelectMacroRow(int row) {
  SetCurrentRow(row);
  macroGrid_->setFocus();
}

void MacroPanel::AddOrApplyMacro() {
  // Enter in the variants field and ChooseVariantsFile call this directly, so the button's state
  // has to be checked here as well.
  if (!applyMacroButton_->isEnabled()) return;
  const std::string name = FromQt(macroNameEdit_->text());
  const std::string variants = FromQt(variantsEdit_->text());
  const int order = orderCombo_->currentIndex();
  // The macro is found by the typed name, not by the current row. Changing the name to one the set
  // lacks therefore adds a macro and leaves the current one untouched.
  const int index = ws_.macros.FindMacro(name);
  undo_.Do([&] {
    if (index < 0) {
      ws_.macros.AddMacro(name, variants, order);
    } else {
      ws_.macros.ReplaceMacro(index, name, order, variants);
    }
  });
  // Ready for the next macro: after an apply the row moves one down unless it is the last.
  if (index >= 0 && CurrentRow() < macroGrid_->rowCount()) SetCurrentRow(CurrentRow() + 1);
  RefreshMacroGrid();
}

void MacroPanel::DeleteSelectedMacros() {
  std::vector<int> rows;  // 0-based, the last first
  for (const QModelIndex& index : macroGrid_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // With nothing selected, the current row is the one to delete.
  if (rows.empty() && CurrentRow() > 0) rows.push_back(CurrentRow() - 1);
  if (rows.empty()) return;
  // Deleting from the end keeps the remaining indexes valid: with rows 1 and 3, removing 1 first
  // would turn the old 3 into 2.
  std::sort(rows.rbegin(), rows.rend());
  undo_.Do([&] {
    for (int row : rows) ws_.macros.DeleteMacro(row);
  });
  RefreshMacroGrid();
  // The rows are sorted in descending order, so the last entry is the topmost one. After rows 1
  // and 3 of five are deleted, row 1 holds what used to be row 2.
  const int next = rows.back();  // where the first deleted row stood: the macro that followed it
  // Selection changes below must not load a macro by signal. LoadCurrentMacro is called explicitly
  // instead, which also works when the current cell has the same position as before.
  const QSignalBlocker quiet(macroGrid_);
  macroGrid_->clearSelection();
  if (next < macroGrid_->rowCount()) {
    macroGrid_->setCurrentCell(next, 0);
    LoadCurrentMacro();
    return;
  }
  // The last rows went: no macro is current, so that one more click on "Удалить" deletes nothing; the
  // fields keep what was deleted, and "Добавить" puts it back.
  macroGrid_->setCurrentIndex(QModelIndex());
  // LoadCurrentMacro is not run on this path, so the index has to be reset here or it would still
  // name a deleted row.
  ws_.selectedMacro = -1;
  UpdateMacroButtons();
  emit macroSetShown();
}

void MacroPanel::ChooseVariantsFile() {
  // Beside the variants file the field names, else in the program folder.
  const auto current = VariantsFileForEditor(FromQt(variantsEdit_->text()), ws_.home);
  const QString file = services_.OpenFileName(
      window_, FileFilter::kText,
      QString::fromStdString(
          OpenDialogFolder(current ? current->string() : std::string(), ws_.home).string()));
  // An empty name means the dialog was cancelled, and the field keeps its text.
  if (file.isEmpty()) return;
  variantsEdit_->setText(file);
  // With a current row the new path is stored at once, under the name in the name field; otherwise
  // it waits in the field until the user adds the macro.
  if (CurrentRow() > 0) AddOrApplyMacro();
}

void MacroPanel::OpenVariantsFile() {
  // The field is read, not the stored macro, so a file name typed but not yet applied can be
  // opened.
  const auto file = VariantsFileForEditor(FromQt(variantsEdit_->text()), ws_.home);
  if (!file) {
    services_.ShowWarning(window_, QStringLiteral("В поле вариантов нет имени файла. Впишите его (например "
                                                  "\\списки\\города.txt из папки программы) или выберите "
                                                  "файл кнопкой «Из файла…»."));
    return;
  }
  services_.OpenExternally(window_, QString::fromStdString(file->string()));
}

void MacroPanel::ApplySplitterRule() {
  // The position depends on the group's present width and is held at 0 or more, so a narrow panel
  // does not push the button's left edge out of view.
  runButton_->move(std::max(0, layout::GoButtonLeft(runGroup_->width())), runButton_->y());
}

void MacroPanel::ApplyFieldsWidthRule() {
  variantsEdit_->resize(std::max(50, layout::VariantsFieldWidth(macroFields_->width())),
                        variantsEdit_->height());
}

int MacroPanel::nameColumnWidth() const {
  return macroGrid_->columnWidth(0);
}
void MacroPanel::setNameColumnWidth(int width) {
  macroGrid_->setColumnWidth(0, width);
}

// Resize events are only observed and still reach their widget, while the keys handled below are
// consumed by returning true.
bool MacroPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == runGroup_)
      runButton_->move(std::max(0, layout::GoButtonLeft(runGroup_->width())), runButton_->y());
    if (watched == macroFields_) ApplyFieldsWidthRule();
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == variantsEdit_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      AddOrApplyMacro();
      return true;
    }
    if (watched == macroGrid_ && key->key() == Qt::Key_Delete) {
      DeleteSelectedMacros();
      return true;
    }
    // Typing in the grid goes on in the variants field.
    if (watched == macroGrid_ && key->text().size() == 1 && IsWordChar(FromQt(key->text())[0]) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // The key event ends here and never reaches the field, so its character is appended by hand
      // and the cursor placed behind it, ready for the next key. Combinations with Ctrl or Alt
      // stay with the grid.
      variantsEdit_->setFocus();
      variantsEdit_->setText(variantsEdit_->text() + key->text());
      variantsEdit_->setCursorPosition(static_cast<int>(variantsEdit_->text().size()));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavrelo
