#include "app/editor/EditorPane.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/editor/MacroHighlighter.h"
#include "app/editor/TemplateEditor.h"

namespace tavrelo {
namespace {

// Small drawn icons for the editing buttons, which the style does not provide.
enum class Glyph { kCut, kCopy, kPaste, kClear };

QIcon PaintedIcon(Glyph glyph) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 60, 50), 1.6));
  switch (glyph) {
    case Glyph::kCut:
      p.drawEllipse(QPointF(6, 15), 3, 3);
      p.drawEllipse(QPointF(14, 15), 3, 3);
      p.drawLine(QPointF(8, 13), QPointF(15, 2));
      p.drawLine(QPointF(12, 13), QPointF(5, 2));
      break;
    case Glyph::kCopy:
      p.drawRect(QRectF(3, 2, 10, 12));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 6, 10, 12));
      break;
    case Glyph::kPaste:
      p.setBrush(QColor(230, 210, 160));
      p.drawRect(QRectF(3, 4, 14, 15));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 2, 6, 4));
      break;
    case Glyph::kClear:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 2, 12, 16));
      p.setPen(QPen(QColor(190, 40, 40), 2));
      p.drawLine(QPointF(6, 6), QPointF(14, 14));
      p.drawLine(QPointF(14, 6), QPointF(6, 14));
      break;
  }
  return QIcon(pixmap);
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QIcon& icon, const QString& text,
                        const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setToolTip(hint.isEmpty() ? text : hint);
  if (!icon.isNull()) button->setIcon(icon);
  if (!text.isEmpty()) {
    button->setText(text);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
  } else {
    button->setFixedWidth(33);
  }
  return button;
}

QFrame* Divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

EditorPane::EditorPane(const Workspace& workspace, QWidget* parent)
    : QGroupBox(QStringLiteral(" действия над проектом и текстом: "), parent) {
  setObjectName(QStringLiteral("GroupBox2"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 0);
  column->setSpacing(2);
  eText = new TemplateEditor(this);
  BuildToolbar();
  column->addWidget(ToolBar1);
  column->addWidget(eText, 1);
  auto* strip = new QWidget(this);
  strip->setFixedHeight(layout::kStatusStripHeight);
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(4, 0, 4, 0);
  sLT = new QLabel(QStringLiteral("*"), strip);
  sLT->setObjectName(QStringLiteral("sLT"));
  sLT->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sLost = new QLabel(strip);
  sLost->setObjectName(QStringLiteral("sLost"));
  sLost->setStyleSheet(QStringLiteral("color: #a01010;"));
  sLost->hide();
  sNote = new QLabel(strip);
  sNote->setObjectName(QStringLiteral("sNote"));
  sNote->hide();
  noteTimer = new QTimer(this);
  noteTimer->setSingleShot(true);
  noteTimer->setInterval(10000);
  connect(noteTimer, &QTimer::timeout, this, [this] {
    sNote->hide();
    (sLost->text().isEmpty() ? sLT : sLost)->show();
  });
  // A long path is cut at the pane's edge (and shown whole as a tip) rather than widening the window.
  for (QLabel* label : {sLT, sLost, sNote}) {
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stripRow->addWidget(label, 1);
  }
  // The template check: "Копий: 240 · 2 предупреждения"; a click lists the findings.
  sCheck = new QToolButton(strip);
  sCheck->setObjectName(QStringLiteral("sCheck"));
  sCheck->setAutoRaise(true);
  sCheck->setToolTip(QStringLiteral("Проверка шаблона: щелкните, чтобы увидеть замечания"));
  connect(sCheck, &QToolButton::clicked, this, &EditorPane::ShowFindings);
  stripRow->addWidget(sCheck);
  bPreview = new QToolButton(strip);
  bPreview->setObjectName(QStringLiteral("bPreview"));
  bPreview->setText(QStringLiteral("Просмотр копии…"));
  bPreview->setToolTip(QStringLiteral("Копия так, как ее построит размножение (Ctrl+P)"));
  bPreview->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
  connect(bPreview, &QToolButton::clicked, this, &EditorPane::previewRequested);
  stripRow->addWidget(bPreview);
  column->addWidget(strip);
  // What typing or a paste lost takes the path's place until the text is loaded, saved or cleared.
  connect(eText, &TemplateEditor::charactersLost, this, [this](const QString& message) {
    sLost->setText(message);
    sLost->setToolTip(message);
    noteTimer->stop();
    sNote->hide();
    sLT->hide();
    sLost->show();
  });

  highlighter = new MacroHighlighter(eText->document(), workspace);
  BuildContextMenu();
  connect(eText, &QPlainTextEdit::copyAvailable, this, [this](bool available) {
    bTextCopy->setEnabled(available);
    bTextCut->setEnabled(available);
    N1->setEnabled(available);
  });
  connect(eText->document(), &QTextDocument::modificationChanged, this, &EditorPane::modifiedChanged);
  connect(eText, &QPlainTextEdit::textChanged, this, &EditorPane::textEdited);
  // Ctrl+T, Ctrl+S and Ctrl+L of the editor (eTextKeyDown).
  eText->installEventFilter(this);
}

void EditorPane::BuildToolbar() {
  ToolBar1 = new QWidget(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  auto* rows = new QVBoxLayout(ToolBar1);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (auto*& row : toolbarRows) {
    row = new QHBoxLayout;
    row->setSpacing(1);
    rows->addLayout(row);
  }
  QStyle* s = style();
  ToolButton3 =
      ToolButton(ToolBar1, "ToolButton3", PaintedIcon(Glyph::kClear), {}, QStringLiteral("Очистить текст"));
  bTextLoad = ToolButton(ToolBar1, "bTextLoad", s->standardIcon(QStyle::SP_DialogOpenButton), {},
                         QStringLiteral("Загрузить текстовый файл"));
  bTextSave = ToolButton(ToolBar1, "bTextSave", s->standardIcon(QStyle::SP_DialogSaveButton), {},
                         QStringLiteral("Сохранить текст"));
  bTextCut = ToolButton(ToolBar1, "bTextCut", PaintedIcon(Glyph::kCut), {}, QStringLiteral("Вырезать"));
  bTextCopy = ToolButton(ToolBar1, "bTextCopy", PaintedIcon(Glyph::kCopy), {}, QStringLiteral("Скопировать"));
  bTextPaste = ToolButton(ToolBar1, "bTextPaste", PaintedIcon(Glyph::kPaste), {}, QStringLiteral("Вставить"));
  bGetTags = ToolButton(ToolBar1, "bGetTags", {}, QStringLiteral("Собрать Метки"),
                        QStringLiteral("Собрать все макросы из текста"));
  bGetSyns =
      ToolButton(ToolBar1, "bGetSyns", {}, QStringLiteral("Найти Синонимы"),
                 QStringLiteral("Заменить слова, у которых есть синонимы в словаре, ссылками на макросы; "
                                "разметку HTML стрелка справа позволяет тоже не пропускать"));
  // The option beside the command: its menu, so that the toolbar keeps its width.
  auto* synonymsMenu = new QMenu(bGetSyns);
  aSynsAllText = synonymsMenu->addAction(
      QStringLiteral("Заменять и внутри разметки HTML (теги, атрибуты, комментарии, script, style)"));
  aSynsAllText->setObjectName(QStringLiteral("aSynsAllText"));
  aSynsAllText->setCheckable(true);
  bGetSyns->setMenu(synonymsMenu);
  bGetSyns->setPopupMode(QToolButton::MenuButtonPopup);
  bOptions = ToolButton(ToolBar1, "bOptions", {}, QStringLiteral("Настройки.."), {});
  for (QFrame*& divider : dividers) divider = Divider(ToolBar1);
  bTextCut->setEnabled(false);
  bTextCopy->setEnabled(false);
  connect(ToolButton3, &QToolButton::clicked, this, &EditorPane::clearRequested);
  connect(bTextLoad, &QToolButton::clicked, this, &EditorPane::loadRequested);
  connect(bTextSave, &QToolButton::clicked, this, &EditorPane::saveRequested);
  connect(bTextCut, &QToolButton::clicked, eText, &QPlainTextEdit::cut);
  connect(bTextCopy, &QToolButton::clicked, eText, &QPlainTextEdit::copy);
  connect(bTextPaste, &QToolButton::clicked, eText, &QPlainTextEdit::paste);
  connect(bGetTags, &QToolButton::clicked, this, &EditorPane::collectRequested);
  connect(bGetSyns, &QToolButton::clicked, this, &EditorPane::synonymsRequested);
  connect(bOptions, &QToolButton::clicked, this, &EditorPane::optionsRequested);
  ApplyToolbarRule();
}

bool EditorPane::SynonymsInMarkup() const {
  return aSynsAllText->isChecked();
}

void EditorPane::BuildContextMenu() {
  PopupMenu1 = new QMenu(this);
  N1 = PopupMenu1->addAction(PaintedIcon(Glyph::kCopy), QStringLiteral("Скопировать"), eText,
                             &QPlainTextEdit::copy);
  N1->setEnabled(false);
  PopupMenu1->addAction(PaintedIcon(Glyph::kPaste), QStringLiteral("Вставить"), eText,
                        &QPlainTextEdit::paste);
  PopupMenu1->addAction(QStringLiteral("Выделить все"), eText, &QPlainTextEdit::selectAll);
  PopupMenu1->addSeparator();
  // Empties the editor but keeps the remembered file, unlike the toolbar's clear.
  PopupMenu1->addAction(QStringLiteral("Очистить"), this, [this] { eText->SetTextUnchanged(QString()); });
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Сохранить текст"),
                        this, &EditorPane::saveRequested);
  PopupMenu1->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Загрузить текст"),
                        this, &EditorPane::loadRequested);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(QStringLiteral("Просмотр копии…"), this, &EditorPane::previewRequested);
  PopupMenu1->addAction(QStringLiteral("Импорт спинтакса…"), this, &EditorPane::spintaxImportRequested)
      ->setObjectName(QStringLiteral("aImportSpintax"));
  PopupMenu1->addAction(QStringLiteral("Экспорт спинтакса…"), this, &EditorPane::spintaxExportRequested)
      ->setObjectName(QStringLiteral("aExportSpintax"));
  connect(eText, &TemplateEditor::contextMenuWanted, PopupMenu1,
          [this](const QPoint& at) { PopupMenu1->popup(at); });
}

void EditorPane::ApplyToolbarRule() {
  // Wide enough: one row of buttons; else the text buttons move to a second row. The widgets stay; only
  // the rows they sit in change.
  const bool oneRow = layout::ToolbarHeight(width()) == 33;
  for (auto* row : toolbarRows) {
    while (row->count() > 0) delete row->takeAt(0);
  }
  QHBoxLayout* first = toolbarRows[0];
  QHBoxLayout* second = oneRow ? toolbarRows[0] : toolbarRows[1];
  for (QWidget* b :
       std::initializer_list<QWidget*>{ToolButton3, bTextLoad, bTextSave, bTextCut, bTextCopy, bTextPaste}) {
    first->addWidget(b);
  }
  if (oneRow) first->addWidget(dividers[0]);
  dividers[0]->setVisible(oneRow);
  for (QWidget* b : std::initializer_list<QWidget*>{bGetTags, bGetSyns, dividers[1], bOptions}) {
    second->addWidget(b);
  }
  first->addStretch(1);
  if (!oneRow) second->addStretch(1);
  ToolBar1->setFixedHeight(layout::ToolbarHeight(width()));
}

void EditorPane::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const bool wasOneRow = ToolBar1->height() == 33;
  if (wasOneRow != (layout::ToolbarHeight(width()) == 33)) ApplyToolbarRule();
}

bool EditorPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eText && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & Qt::ControlModifier) {
      switch (key->key()) {
        case Qt::Key_T:
          emit collectRequested();
          return true;
        case Qt::Key_S:
          emit saveRequested();
          return true;
        case Qt::Key_L:
          emit loadRequested();
          return true;
        default:
          break;
      }
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

std::string EditorPane::TemplateText() const {
  return JoinLines(TextLines());
}

Lines EditorPane::TextLines() const {
  return LinesOf(eText->toPlainText());
}

void EditorPane::SetTextUnchanged(const Lines& lines) {
  eText->SetTextUnchanged(TextOf(lines));
  ShowPathAgain();
}

void EditorPane::ShowPathAgain() {
  sLost->clear();
  sLost->hide();
  noteTimer->stop();
  sNote->hide();
  sLT->show();
}

void EditorPane::ShowNote(const QString& note, const QString& tip) {
  sNote->setText(note);
  sNote->setToolTip(tip);
  sLT->hide();
  sLost->hide();
  sNote->show();
  noteTimer->start();
}

bool EditorPane::IsModified() const {
  return eText->document()->isModified();
}

void EditorPane::SetModified(bool modified) {
  eText->document()->setModified(modified);
}

void EditorPane::ReplaceText(const Lines& lines) {
  const QString text = TextOf(lines);
  if (text == eText->toPlainText()) return;
  const QTextCursor caret = eText->textCursor();
  const int line = caret.blockNumber();
  const int column = caret.positionInBlock();
  QTextCursor cursor(eText->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);  // one edit: undo takes it back whole, and the document counts as modified
  const QTextBlock block = eText->document()->findBlockByNumber(std::min(line, eText->blockCount() - 1));
  QTextCursor back(block);
  back.setPosition(block.position() + std::min(column, block.length() - 1));
  eText->setTextCursor(back);
}

void EditorPane::ReplaceCharacter(char from, char to) {
  Lines lines = TextLines();
  for (std::string& line : lines) std::replace(line.begin(), line.end(), from, to);
  ReplaceText(lines);
  SetModified(true);  // a change of the prefix counts as an edit even where the text holds none
}

void EditorPane::SetWordWrap(bool wrap) {
  eText->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void EditorPane::ShowPath(const std::string& path) {
  sLT->setText(path.empty() ? QStringLiteral("*") : QString::fromStdString(path));
  sLT->setToolTip(QString::fromStdString(path));
  ShowPathAgain();
}

void EditorPane::RefreshHighlighting() {
  highlighter->Refresh();
}

void EditorPane::ShowCheck(const TemplateCheck& check) {
  check_ = check;
  sCheck->setText(QString::fromStdString(CheckSummary(check_)));
  QPalette palette = sCheck->palette();
  palette.setColor(QPalette::ButtonText, check_.Errors() > 0 ? QColor(190, 0, 0) : QColor(40, 60, 50));
  sCheck->setPalette(palette);
}

void EditorPane::ShowFindings() {
  if (check_.findings.empty()) return;
  // A list that closes when it loses the focus, right above the status.
  auto* popup = new QListWidget(this);
  popup->setObjectName(QStringLiteral("checkFindings"));
  popup->setWindowFlags(Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setWordWrap(true);
  for (const CheckFinding& f : check_.findings) {
    QString place;
    if (f.line > 0) {
      place = QStringLiteral("Строка %1, столбец %2: ").arg(f.line).arg(f.column);
    } else if (f.macroRow > 0) {
      place = QStringLiteral("Макрос «%1» (строка %2 в таблице): ").arg(ToQt(f.macroName)).arg(f.macroRow);
    }
    auto* item = new QListWidgetItem(place + QString::fromStdString(f.message), popup);
    item->setForeground(f.error ? QColor(190, 0, 0) : QColor(90, 70, 0));
  }
  connect(popup, &QListWidget::itemClicked, this, [this, popup](QListWidgetItem* item) {
    const CheckFinding& f = check_.findings.at(static_cast<size_t>(popup->row(item)));
    popup->close();
    if (f.line > 0) GoTo(f.line, f.column);
    if (f.macroRow > 0) emit macroFindingChosen(f.macroRow);
  });
  // As wide as the editor, right above the status line.
  popup->resize(width(), std::min(60 + 22 * popup->count(), 300));
  popup->move(mapToGlobal(QPoint(0, sCheck->mapTo(this, QPoint()).y() - popup->height())));
  popup->show();
  popup->setFocus();
}

void EditorPane::GoTo(size_t line, size_t column) {
  const QTextBlock block = eText->document()->findBlockByNumber(static_cast<int>(line) - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + std::min(static_cast<int>(column) - 1, block.length() - 1));
  eText->setTextCursor(cursor);
  eText->setFocus();
}

}  // namespace tavrelo
