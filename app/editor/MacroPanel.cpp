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
  gridPanel = new QWidget;
  gridPanel->setObjectName(QStringLiteral("gridPanel"));
  auto* right = new QVBoxLayout(gridPanel);
  right->setContentsMargins(2, 2, 2, 2);
  macroGrid = new QTableWidget(0, 3, gridPanel);
  macroGrid->setObjectName(QStringLiteral("macroGrid"));
  macroGrid->setFont(GeorgiaFont(11));
  macroGrid->setHorizontalHeaderLabels(
      {QStringLiteral("метка"), QStringLiteral("пор."), QStringLiteral("варианты")});
  macroGrid->horizontalHeaderItem(1)->setToolTip(
      QStringLiteral("Порядок подстановки: 0 — последовательная, 1 — случайный вариант"));
  macroGrid->verticalHeader()->hide();
  macroGrid->verticalHeader()->setDefaultSectionSize(16);
  macroGrid->verticalHeader()->setMinimumSectionSize(16);
  macroGrid->horizontalHeader()->setMinimumSectionSize(16);
  // The variants take what the name and the order leave: a long text ends in "…" and shows whole as the
  // cell's tip, and the grid needs no scrolling sideways.
  macroGrid->horizontalHeader()->setStretchLastSection(true);
  macroGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  macroGrid->setTextElideMode(Qt::ElideRight);
  macroGrid->setColumnWidth(0, 71);
  macroGrid->resizeColumnToContents(1);
  macroGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows at once for Delete; the current one is the macro in the fields.
  macroGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  macroGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  macroGrid->setShowGrid(true);
  macroGrid->setWordWrap(false);
  PaintBase(macroGrid, MoneyGreen());
  macroGrid->installEventFilter(this);
  right->addWidget(macroGrid, 1);

  auto* actions = new QGroupBox(QStringLiteral(" действия над макросами: "), gridPanel);
  auto* actionsRow = new QHBoxLayout(actions);
  actionsRow->setContentsMargins(6, 4, 6, 6);
  clearMacrosButton = Button(actions, "clearMacrosButton", QStringLiteral("Очистить"));
  loadMacrosButton = Button(actions, "loadMacrosButton", QStringLiteral("Загрузить"));
  saveMacrosButton = Button(actions, "saveMacrosButton", QStringLiteral("Сохранить"));
  collectVariantMacrosButton = Button(actions, "collectVariantMacrosButton", QStringLiteral("Собрать метки"));
  for (QPushButton* b : {clearMacrosButton, loadMacrosButton, saveMacrosButton, collectVariantMacrosButton})
    actionsRow->addWidget(b);
  right->addWidget(actions);

  runGroup = new QGroupBox(gridPanel);
  runGroup->setObjectName(QStringLiteral("runGroup"));
  runGroup->setFixedHeight(46);
  runButton = Button(runGroup, "runButton", QStringLiteral("Размножить"));
  runButton->setToolTip(QStringLiteral("Размножить статьи по шаблону (Ctrl+R)"));
  runButton->setFont(GeorgiaFont(14));
  runButton->setGeometry(0, 8, 114, 30);
  runGroup->setMinimumWidth(runButton->width() + 8);
  runGroup->installEventFilter(this);
  right->addWidget(runGroup);
  for (QPushButton* b : {runButton, clearMacrosButton, loadMacrosButton, saveMacrosButton})
    b->setEnabled(false);

  // The macro fields across the bottom of the editor page, placed as the form places them.
  macroFields = new QGroupBox;
  macroFields->setObjectName(QStringLiteral("macroFields"));
  macroFields->setFixedHeight(layout::kMacroFieldsHeight);
  auto label = [this](const char* name, const QString& caption, int x, int y) {
    auto* l = new QLabel(caption, macroFields);
    l->setObjectName(QLatin1String(name));
    l->setFont(GeorgiaFont(11));
    PaintHint(l);
    l->move(x, y - 3);
    return l;
  };
  variantsLabel =
      label("variantsLabel", QStringLiteral("Варианты через \"&\" или имя файла с вариантами:"), 8, 18);
  label("macroNameLabel", QStringLiteral("Имя метки:"), 8, 60);
  label("orderLabel", QStringLiteral("Порядок подстановки:"), 176, 60);
  variantsEdit = new QLineEdit(macroFields);
  variantsEdit->setObjectName(QStringLiteral("variantsEdit"));
  variantsEdit->setMaxLength(255);
  variantsEdit->setGeometry(8, 32, 600, 23);
  macroNameEdit = new QLineEdit(macroFields);
  macroNameEdit->setObjectName(QStringLiteral("macroNameEdit"));
  macroNameEdit->setGeometry(8, 74, 153, 23);
  orderCombo = new QComboBox(macroFields);
  orderCombo->setObjectName(QStringLiteral("orderCombo"));
  orderCombo->addItems({QStringLiteral("Последовательная подстановка"), QStringLiteral("Случайный вариант")});
  orderCombo->setGeometry(168, 74, 201, 23);
  for (QWidget* field : std::initializer_list<QWidget*>{variantsEdit, macroNameEdit, orderCombo}) {
    field->setFont(GeorgiaFont(12));
    PaintBase(field, MoneyGreen());
  }
  // Where Georgia is missing the serif face that stands in is wider: the order list and the buttons after
  // it move right as far as the list needs, so that its items are never cut.
  orderCombo->resize(std::max(201, orderCombo->sizeHint().width()), 23);
  const int shift = orderCombo->width() - 201;
  applyMacroButton = Button(macroFields, "applyMacroButton", QStringLiteral("Добавить"));
  applyMacroButton->setGeometry(376 + shift, 73, 73, 24);
  applyMacroButton->setEnabled(false);
  variantsFromFileButton = Button(macroFields, "variantsFromFileButton", QStringLiteral("Из файла.."));
  variantsFromFileButton->setGeometry(456 + shift, 73, 73, 24);
  openVariantsFileButton = Button(macroFields, "openVariantsFileButton", QString());
  openVariantsFileButton->setIcon(macroFields->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  openVariantsFileButton->setToolTip(QStringLiteral("Открыть файл с вариантами в текстовом редакторе"));
  openVariantsFileButton->setGeometry(536 + shift, 73, 25, 24);
  deleteMacroButton = Button(macroFields, "deleteMacroButton", QStringLiteral("Удалить"));
  deleteMacroButton->setGeometry(568 + shift, 73, 73, 24);
  deleteMacroButton->setEnabled(false);
  // However narrow the window, the last button stays whole.
  macroFields->setMinimumWidth(deleteMacroButton->geometry().right() + 8);
  macroFields->installEventFilter(this);
  variantsEdit->installEventFilter(this);

  connect(macroNameEdit, &QLineEdit::textChanged, this, &MacroPanel::UpdateMacroButtons);
  connect(orderCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) UpdateMacroButtons();
  });
  connect(macroGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row != previous) LoadCurrentMacro();
  });
  connect(macroGrid, &QTableWidget::cellClicked, this, [this] { LoadCurrentMacro(); });
  connect(applyMacroButton, &QPushButton::clicked, this, &MacroPanel::AddOrApplyMacro);
  connect(deleteMacroButton, &QPushButton::clicked, this, &MacroPanel::DeleteSelectedMacros);
  connect(variantsFromFileButton, &QPushButton::clicked, this, &MacroPanel::ChooseVariantsFile);
  connect(openVariantsFileButton, &QPushButton::clicked, this, &MacroPanel::OpenVariantsFile);
  connect(runButton, &QPushButton::clicked, this, &MacroPanel::goRequested);
  connect(clearMacrosButton, &QPushButton::clicked, this, &MacroPanel::clearRequested);
  connect(loadMacrosButton, &QPushButton::clicked, this, &MacroPanel::loadRequested);
  connect(saveMacrosButton, &QPushButton::clicked, this, &MacroPanel::saveRequested);
  connect(collectVariantMacrosButton, &QPushButton::clicked, this, &MacroPanel::collectRequested);
}

void MacroPanel::EnableCommands() {
  for (QPushButton* b : {runButton, clearMacrosButton, loadMacrosButton, saveMacrosButton})
    b->setEnabled(true);
}

int MacroPanel::CurrentRow() const {
  return macroGrid->rowCount() == 0 ? 0 : macroGrid->currentRow() + 1;
}

void MacroPanel::SetCurrentRow(int row) {
  if (row >= 1 && row <= macroGrid->rowCount()) macroGrid->setCurrentCell(row - 1, 0);
}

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
        break;
      }
    }
  }
  {
    // Filling the grid is no row change of the user's; the rules below decide what gets loaded.
    const QSignalBlocker blocker(macroGrid);
    const int keep = macroGrid->currentRow();
    macroGrid->setRowCount(static_cast<int>(rows.size()));
    macroGrid->horizontalHeader()->setVisible(!rows.empty());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      macroGrid->setItem(i, 0, new QTableWidgetItem(ToQt(rows[i].Name)));
      macroGrid->setItem(i, 1, new QTableWidgetItem(QString::number(rows[i].Order)));
      auto* variants = new QTableWidgetItem(ToQt(rows[i].Variants));
      variants->setToolTip(variants->text());
      macroGrid->setItem(i, 2, variants);
    }
    if (!rows.empty()) {
      macroGrid->setCurrentCell(keep >= 0 && keep < static_cast<int>(rows.size()) ? keep : 0, 0);
    }
  }
  if (!ok && reportErrors) services_.ShowError(window_, error);
  UpdateMacroButtons();
  emit macroSetShown();
  return ok;
}

void MacroPanel::UpdateMacroButtons() {
  const bool ready = !macroNameEdit->text().isEmpty() && orderCombo->currentIndex() >= 0;
  applyMacroButton->setEnabled(ready);
  const int index = ready ? ws_.macros.FindMacro(FromQt(macroNameEdit->text())) : -1;
  if (index < 0) {
    applyMacroButton->setText(QStringLiteral("Добавить"));
    deleteMacroButton->setEnabled(false);
    return;
  }
  applyMacroButton->setText(QStringLiteral("Применить"));
  deleteMacroButton->setEnabled(true);
  if (CurrentRow() != index + 1) SetCurrentRow(index + 1);
}

void MacroPanel::LoadCurrentMacro() {
  const int row = CurrentRow();
  if (row <= 0) return;
  ws_.selectedMacro = row - 1;
  Macro macro;
  if (!services_.Attempt(window_, [&] { macro = ws_.macros.ReadMacro(row - 1); })) return;
  loading_ = true;
  macroNameEdit->setText(ToQt(macro.Name));
  variantsEdit->setText(ToQt(macro.Variants));
  orderCombo->setCurrentIndex(macro.Order == 0 || macro.Order == 1 ? macro.Order : -1);
  loading_ = false;
  UpdateMacroButtons();
  emit macroSetShown();
}

void MacroPanel::SelectMacroRow(int row) {
  SetCurrentRow(row);
  macroGrid->setFocus();
}

void MacroPanel::AddOrApplyMacro() {
  if (!applyMacroButton->isEnabled()) return;
  const std::string name = FromQt(macroNameEdit->text());
  const std::string variants = FromQt(variantsEdit->text());
  const int order = orderCombo->currentIndex();
  const int index = ws_.macros.FindMacro(name);
  undo_.Do([&] {
    if (index < 0) {
      ws_.macros.AddMacro(name, variants, order);
    } else {
      ws_.macros.ReplaceMacro(index, name, order, variants);
    }
  });
  // Ready for the next macro: after an apply the row moves one down unless it is the last.
  if (index >= 0 && CurrentRow() < macroGrid->rowCount()) SetCurrentRow(CurrentRow() + 1);
  RefreshMacroGrid();
}

void MacroPanel::DeleteSelectedMacros() {
  std::vector<int> rows;  // 0-based, the last first
  for (const QModelIndex& index : macroGrid->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.empty() && CurrentRow() > 0) rows.push_back(CurrentRow() - 1);
  if (rows.empty()) return;
  std::sort(rows.rbegin(), rows.rend());
  undo_.Do([&] {
    for (int row : rows) ws_.macros.DeleteMacro(row);
  });
  RefreshMacroGrid();
  const int next = rows.back();  // where the first deleted row stood: the macro that followed it
  const QSignalBlocker quiet(macroGrid);
  macroGrid->clearSelection();
  if (next < macroGrid->rowCount()) {
    macroGrid->setCurrentCell(next, 0);
    LoadCurrentMacro();
    return;
  }
  // The last rows went: no macro is current, so that one more click on "Удалить" deletes nothing; the
  // fields keep what was deleted, and "Добавить" puts it back.
  macroGrid->setCurrentIndex(QModelIndex());
  ws_.selectedMacro = -1;
  UpdateMacroButtons();
  emit macroSetShown();
}

void MacroPanel::ChooseVariantsFile() {
  // Beside the variants file the field names, else in the program folder.
  const auto current = VariantsFileForEditor(FromQt(variantsEdit->text()), ws_.home);
  const QString file = services_.OpenFileName(
      window_, FileFilter::kText,
      QString::fromStdString(
          OpenDialogFolder(current ? current->string() : std::string(), ws_.home).string()));
  if (file.isEmpty()) return;
  variantsEdit->setText(file);
  if (CurrentRow() > 0) AddOrApplyMacro();
}

void MacroPanel::OpenVariantsFile() {
  const auto file = VariantsFileForEditor(FromQt(variantsEdit->text()), ws_.home);
  if (!file) {
    services_.ShowWarning(window_, QStringLiteral("В поле вариантов нет имени файла. Впишите его (например "
                                                  "\\списки\\города.txt из папки программы) или выберите "
                                                  "файл кнопкой «Из файла..»."));
    return;
  }
  services_.OpenExternally(window_, QString::fromStdString(file->string()));
}

void MacroPanel::ApplySplitterRule() {
  runButton->move(std::max(0, layout::GoButtonLeft(runGroup->width())), runButton->y());
}

void MacroPanel::ApplyFieldsWidthRule() {
  variantsEdit->resize(std::max(50, layout::VariantsFieldWidth(macroFields->width())),
                       variantsEdit->height());
}

int MacroPanel::nameColumnWidth() const {
  return macroGrid->columnWidth(0);
}
void MacroPanel::setNameColumnWidth(int width) {
  macroGrid->setColumnWidth(0, width);
}

bool MacroPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == runGroup)
      runButton->move(std::max(0, layout::GoButtonLeft(runGroup->width())), runButton->y());
    if (watched == macroFields) ApplyFieldsWidthRule();
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == variantsEdit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      AddOrApplyMacro();
      return true;
    }
    if (watched == macroGrid && key->key() == Qt::Key_Delete) {
      DeleteSelectedMacros();
      return true;
    }
    // Typing in the grid goes on in the variants field.
    if (watched == macroGrid && key->text().size() == 1 && IsWordChar(FromQt(key->text())[0]) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      variantsEdit->setFocus();
      variantsEdit->setText(variantsEdit->text() + key->text());
      variantsEdit->setCursorPosition(static_cast<int>(variantsEdit->text().size()));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavrelo
