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

#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "app/UiServices.h"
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

MacroPanel::MacroPanel(Workspace& workspace, UiServices& services, QWidget* window)
    : QObject(window), ws_(workspace), services_(services), window_(window) {
  // Right panel: the grid, the macro set actions, "Размножить".
  GroupBox3 = new QWidget;
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  auto* right = new QVBoxLayout(GroupBox3);
  right->setContentsMargins(2, 2, 2, 2);
  eTemplates = new QTableWidget(0, 3, GroupBox3);
  eTemplates->setObjectName(QStringLiteral("eTemplates"));
  eTemplates->setFont(GeorgiaFont(11));
  eTemplates->setHorizontalHeaderLabels({QStringLiteral("метка"), QString(), QStringLiteral("варианты")});
  eTemplates->verticalHeader()->hide();
  eTemplates->verticalHeader()->setDefaultSectionSize(16);
  eTemplates->verticalHeader()->setMinimumSectionSize(16);
  eTemplates->horizontalHeader()->setMinimumSectionSize(16);
  eTemplates->horizontalHeader()->setStretchLastSection(false);
  eTemplates->setColumnWidth(0, 71);
  eTemplates->setColumnWidth(1, 22);
  eTemplates->setColumnWidth(2, 278);
  eTemplates->setSelectionBehavior(QAbstractItemView::SelectRows);
  eTemplates->setSelectionMode(QAbstractItemView::SingleSelection);
  eTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
  eTemplates->setShowGrid(true);
  eTemplates->setWordWrap(false);
  PaintBase(eTemplates, MoneyGreen());
  eTemplates->installEventFilter(this);
  right->addWidget(eTemplates, 1);

  auto* actions = new QGroupBox(QStringLiteral(" действия над макросами: "), GroupBox3);
  auto* actionsRow = new QHBoxLayout(actions);
  actionsRow->setContentsMargins(6, 4, 6, 6);
  bTempClear = Button(actions, "bTempClear", QStringLiteral("Очистить"));
  bTempLoad = Button(actions, "bTempLoad", QStringLiteral("Загрузить"));
  bTempSave = Button(actions, "bTempSave", QStringLiteral("Сохранить"));
  bGetTags2 = Button(actions, "bGetTags2", QStringLiteral("Собрать метки"));
  for (QPushButton* b : {bTempClear, bTempLoad, bTempSave, bGetTags2}) actionsRow->addWidget(b);
  right->addWidget(actions);

  GroupBox8 = new QGroupBox(GroupBox3);
  GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
  GroupBox8->setFixedHeight(46);
  bGo = Button(GroupBox8, "bGo", QStringLiteral("Размножить"));
  bGo->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
  bGo->setToolTip(QStringLiteral("Размножить статьи по шаблону (Ctrl+R)"));
  bGo->setFont(GeorgiaFont(14));
  bGo->setGeometry(0, 8, 114, 30);
  GroupBox8->installEventFilter(this);
  right->addWidget(GroupBox8);
  for (QPushButton* b : {bGo, bTempClear, bTempLoad, bTempSave}) b->setEnabled(false);

  // The macro fields across the bottom of the editor page, placed as the form places them.
  GroupBox28 = new QGroupBox;
  GroupBox28->setObjectName(QStringLiteral("GroupBox28"));
  GroupBox28->setFixedHeight(layout::kMacroFieldsHeight);
  auto label = [this](const char* name, const QString& caption, int x, int y) {
    auto* l = new QLabel(caption, GroupBox28);
    l->setObjectName(QLatin1String(name));
    l->setFont(GeorgiaFont(11));
    PaintHint(l);
    l->move(x, y - 3);
    return l;
  };
  Label1 = label("Label1", QStringLiteral("Варианты через \"&\" или имя файла с вариантами:"), 8, 18);
  label("Label2", QStringLiteral("Имя метки:"), 8, 60);
  label("Label21", QStringLiteral("Порядок подстановки:"), 176, 60);
  eValue = new QLineEdit(GroupBox28);
  eValue->setObjectName(QStringLiteral("eValue"));
  eValue->setMaxLength(255);
  eValue->setGeometry(8, 32, 600, 23);
  eKey = new QLineEdit(GroupBox28);
  eKey->setObjectName(QStringLiteral("eKey"));
  eKey->setGeometry(8, 74, 153, 23);
  eVariant = new QComboBox(GroupBox28);
  eVariant->setObjectName(QStringLiteral("eVariant"));
  eVariant->addItems({QStringLiteral("Последовательная подстановка"), QStringLiteral("Случайный вариант")});
  eVariant->setGeometry(168, 74, 201, 23);
  for (QWidget* field : std::initializer_list<QWidget*>{eValue, eKey, eVariant}) {
    field->setFont(GeorgiaFont(12));
    PaintBase(field, MoneyGreen());
  }
  // Where Georgia is missing the serif face that stands in is wider: the order list and the buttons after
  // it move right as far as the list needs, so that its items are never cut.
  eVariant->resize(std::max(201, eVariant->sizeHint().width()), 23);
  const int shift = eVariant->width() - 201;
  bApplyTag = Button(GroupBox28, "bApplyTag", QStringLiteral("Добавить"));
  bApplyTag->setGeometry(376 + shift, 73, 73, 24);
  bApplyTag->setEnabled(false);
  bTagFile = Button(GroupBox28, "bTagFile", QStringLiteral("Из файла.."));
  bTagFile->setGeometry(456 + shift, 73, 73, 24);
  bNotepad = Button(GroupBox28, "bNotepad", QString());
  bNotepad->setIcon(GroupBox28->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  bNotepad->setToolTip(QStringLiteral("Открыть файл с вариантами в текстовом редакторе"));
  bNotepad->setGeometry(536 + shift, 73, 25, 24);
  bDelTag = Button(GroupBox28, "bDelTag", QStringLiteral("Удалить"));
  bDelTag->setGeometry(568 + shift, 73, 73, 24);
  bDelTag->setEnabled(false);
  GroupBox28->installEventFilter(this);
  eValue->installEventFilter(this);

  connect(eKey, &QLineEdit::textChanged, this, &MacroPanel::UpdateMacroButtons);
  connect(eVariant, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) UpdateMacroButtons();
  });
  connect(eTemplates, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row != previous) eTemplatesClick();
  });
  connect(eTemplates, &QTableWidget::cellClicked, this, [this] { eTemplatesClick(); });
  connect(bApplyTag, &QPushButton::clicked, this, &MacroPanel::bApplyTagClick);
  connect(bDelTag, &QPushButton::clicked, this, &MacroPanel::bDelTagClick);
  connect(bTagFile, &QPushButton::clicked, this, &MacroPanel::bTagFileClick);
  connect(bNotepad, &QPushButton::clicked, this, &MacroPanel::bNotepadClick);
  connect(bGo, &QPushButton::clicked, this, &MacroPanel::goRequested);
  connect(bTempClear, &QPushButton::clicked, this, &MacroPanel::clearRequested);
  connect(bTempLoad, &QPushButton::clicked, this, &MacroPanel::loadRequested);
  connect(bTempSave, &QPushButton::clicked, this, &MacroPanel::saveRequested);
  connect(bGetTags2, &QPushButton::clicked, this, &MacroPanel::collectRequested);
}

void MacroPanel::EnableCommands() {
  for (QPushButton* b : {bGo, bTempClear, bTempLoad, bTempSave}) b->setEnabled(true);
}

int MacroPanel::CurrentRow() const {
  return eTemplates->rowCount() == 0 ? 0 : eTemplates->currentRow() + 1;
}

void MacroPanel::SetCurrentRow(int row) {
  if (row >= 1 && row <= eTemplates->rowCount()) eTemplates->setCurrentCell(row - 1, 0);
}

bool MacroPanel::RefreshMacroGrid(bool reportErrors) {
  std::vector<Macro> rows;
  bool ok = true;
  QString error;
  try {
    rows = CheckMacroRows(ws_.macros, ws_.config);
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
    const QSignalBlocker blocker(eTemplates);
    const int keep = eTemplates->currentRow();
    eTemplates->setRowCount(static_cast<int>(rows.size()));
    eTemplates->horizontalHeader()->setVisible(!rows.empty());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      eTemplates->setItem(i, 0, new QTableWidgetItem(ToQt(rows[i].Name)));
      eTemplates->setItem(i, 1, new QTableWidgetItem(QString::number(rows[i].Order)));
      eTemplates->setItem(i, 2, new QTableWidgetItem(ToQt(rows[i].Variants)));
    }
    if (!rows.empty()) {
      eTemplates->setCurrentCell(keep >= 0 && keep < static_cast<int>(rows.size()) ? keep : 0, 0);
    }
  }
  if (!ok && reportErrors) services_.ShowError(window_, error);
  UpdateMacroButtons();
  emit macroSetShown();
  return ok;
}

void MacroPanel::UpdateMacroButtons() {
  const bool ready = !eKey->text().isEmpty() && eVariant->currentIndex() >= 0;
  bApplyTag->setEnabled(ready);
  const int index = ready ? ws_.macros.FindMacro(FromQt(eKey->text())) : -1;
  if (index < 0) {
    bApplyTag->setText(QStringLiteral("Добавить"));
    bDelTag->setEnabled(false);
    return;
  }
  bApplyTag->setText(QStringLiteral("Применить"));
  bDelTag->setEnabled(true);
  if (CurrentRow() != index + 1) SetCurrentRow(index + 1);
}

void MacroPanel::eTemplatesClick() {
  const int row = CurrentRow();
  if (row <= 0) return;
  ws_.selectedMacro = row - 1;
  Macro macro;
  if (!services_.Attempt(window_, [&] { macro = ws_.macros.ReadMacro(row - 1); })) return;
  loading_ = true;
  eKey->setText(ToQt(macro.Name));
  eValue->setText(ToQt(macro.Variants));
  eVariant->setCurrentIndex(macro.Order == 0 || macro.Order == 1 ? macro.Order : -1);
  loading_ = false;
  UpdateMacroButtons();
  emit macroSetShown();
}

void MacroPanel::SelectMacroRow(int row) {
  SetCurrentRow(row);
  eTemplates->setFocus();
}

void MacroPanel::bApplyTagClick() {
  if (!bApplyTag->isEnabled()) return;
  const std::string name = FromQt(eKey->text());
  const std::string variants = FromQt(eValue->text());
  const int order = eVariant->currentIndex();
  const int index = ws_.macros.FindMacro(name);
  if (index < 0) {
    ws_.macros.AddMacro(name, variants, order);
  } else {
    ws_.macros.ReplaceMacro(index, name, order, variants);
    // Ready for the next macro: the row moves one down unless it is the last.
    if (CurrentRow() < eTemplates->rowCount()) SetCurrentRow(CurrentRow() + 1);
  }
  RefreshMacroGrid();
}

void MacroPanel::bDelTagClick() {
  const int row = CurrentRow();
  if (row > 0) ws_.macros.DeleteMacro(row - 1);
  RefreshMacroGrid();
  // The row of the macro that follows, or the new last row when the last one went.
  if (row > eTemplates->rowCount()) {
    const QSignalBlocker quiet(eTemplates);
    SetCurrentRow(eTemplates->rowCount());
  }
  eTemplatesClick();
}

void MacroPanel::bTagFileClick() {
  // Beside the variants file the field names, else in the program folder.
  const auto current = VariantsFileForEditor(FromQt(eValue->text()), ws_.home);
  const QString file = services_.OpenFileName(
      window_, FileFilter::kText,
      QString::fromStdString(
          OpenDialogFolder(current ? current->string() : std::string(), ws_.home).string()));
  if (file.isEmpty()) return;
  eValue->setText(file);
  if (CurrentRow() > 0) bApplyTagClick();
}

void MacroPanel::bNotepadClick() {
  const auto file = VariantsFileForEditor(FromQt(eValue->text()), ws_.home);
  if (file) services_.OpenExternally(QString::fromStdString(file->string()));
}

void MacroPanel::ApplySplitterRule(int panelWidth) {
  eTemplates->setColumnWidth(2, std::max(20, layout::VariantsColumnWidth(panelWidth)));
  bGo->move(std::max(0, layout::GoButtonLeft(GroupBox8->width())), bGo->y());
}

void MacroPanel::ApplyFieldsWidthRule() {
  eValue->resize(std::max(50, layout::VariantsFieldWidth(GroupBox28->width())), eValue->height());
}

int MacroPanel::nameColumnWidth() const {
  return eTemplates->columnWidth(0);
}
void MacroPanel::setNameColumnWidth(int width) {
  eTemplates->setColumnWidth(0, width);
}

bool MacroPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == GroupBox8) bGo->move(std::max(0, layout::GoButtonLeft(GroupBox8->width())), bGo->y());
    if (watched == GroupBox28) ApplyFieldsWidthRule();
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == eValue && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      bApplyTagClick();
      return true;
    }
    // Typing in the grid goes on in the variants field.
    if (watched == eTemplates && key->text().size() == 1 && IsWordChar(FromQt(key->text())[0]) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      eValue->setFocus();
      eValue->setText(eValue->text() + key->text());
      eValue->setCursorPosition(static_cast<int>(eValue->text().size()));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavrelo
