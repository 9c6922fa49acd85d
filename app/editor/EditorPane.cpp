/*
 * Builds the pane where the template is edited: toolbar, editor, find bar and a status strip, plus
 * the context menu. Commands that reach beyond the editor go out as signals, while cut, undo and
 * the like act on the editor directly. The strip shows one of three labels at a time, the path,
 * the loss note or a passing note, and the text of the loss label decides what returns when a note
 * goes. Edits made by commands pass through ReplaceText, which keeps them undoable. ShowCheck
 * stores the latest check, which the summary and the findings list then draw on.
 */
#include "app/editor/EditorPane.h"

#include <algorithm>

#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ElidedLabel.h"
#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/editor/FindBar.h"
#include "app/editor/FindingsPopup.h"
#include "app/editor/MacroHighlighter.h"
#include "app/editor/TemplateEditor.h"
#include "project/Workspace.h"

namespace tavrelo {
namespace {

// Small drawn icons for the editing buttons, which the style does not provide.
enum class Glyph { kCut, kCopy, kPaste, kClear };

// Coordinates are pixels of the 20 by 20 pixmap. It starts transparent, so the button's own
// background shows around the strokes.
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
      // Set only after the back sheet is drawn: the front sheet is then filled and covers the part
      // of the other behind it.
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

// An empty hint makes the text the tip, as for the options button. A button without text gets a
// fixed width, so icon buttons line up whatever their icons measure; one with text keeps its
// natural width, which ApplyToolbarRule measures.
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

// The editor's text as UTF-8 lines and back, every character kept.
Lines Utf8LinesOf(const QString& text) {
  Lines lines;
  // Splitting an empty string would give one empty line, so empty text is answered here with no
  // lines. A final line break counts: "a\n" becomes "a" and an empty line.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
  return lines;
}

// Puts a break between lines and none after the last, so "a" and an empty line give "a\n" again.
// No lines and a single empty line both give empty text.
QString TextOfUtf8(const Lines& lines) {
  QStringList list;
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list.join(QLatin1Char('\n'));
}

QFrame* Divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

EditorPane::EditorPane(const Workspace& workspace, QWidget* parent)
    : QGroupBox(QStringLiteral(" действия над проектом и текстом: "), parent), ws_(workspace) {
  setObjectName(QStringLiteral("editorGroup"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 0);
  column->setSpacing(2);
  // The editor is made first because the toolbar, the find bar, the highlighter and the context
  // menu all attach to it.
  templateEditor_ = new TemplateEditor(this);
  BuildToolbar();
  column->addWidget(toolBar_);
  column->addWidget(templateEditor_, 1);
  findBar_ = new FindBar(templateEditor_, this);
  column->addWidget(findBar_);
  connect(templateEditor_, &TemplateEditor::filesDropped, this, &EditorPane::filesDropped);
  auto* strip = new QWidget(this);
  strip->setFixedHeight(layout::kStatusStripHeight);
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(4, 0, 4, 0);
  // A long path loses its middle, a long note its end, rather than widening the window or cutting a word
  // at the pane's edge; each shows whole as its tip.
  pathLabel_ = new ElidedLabel(Qt::ElideMiddle, strip);
  pathLabel_->setObjectName(QStringLiteral("pathLabel"));
  pathLabel_->setText(QStringLiteral("*"));
  lossLabel_ = new ElidedLabel(Qt::ElideRight, strip);
  lossLabel_->setObjectName(QStringLiteral("lossLabel"));
  lossLabel_->setStyleSheet(QStringLiteral("color: #a01010;"));
  lossLabel_->hide();
  noteLabel_ = new ElidedLabel(Qt::ElideRight, strip);
  noteLabel_->setObjectName(QStringLiteral("noteLabel"));
  noteLabel_->hide();
  // A note stays ten seconds at most. When the time is up, the loss note returns if its label
  // still holds text, otherwise the path does.
  noteTimer_ = new QTimer(this);
  noteTimer_->setSingleShot(true);
  noteTimer_->setInterval(10000);
  connect(noteTimer_, &QTimer::timeout, this, [this] {
    noteLabel_->hide();
    (lossLabel_->text().isEmpty() ? pathLabel_ : lossLabel_)->show();
  });
  // The three labels have equal stretch, and a layout gives hidden widgets no room, so the one on
  // show gets all the width the two buttons leave. Showing two at once would split it.
  for (ElidedLabel* label : {pathLabel_, lossLabel_, noteLabel_}) stripRow->addWidget(label, 1);
  // The template check: "Копий: 240 · 2 предупреждения"; a click lists the findings.
  checkStatus_ = new QToolButton(strip);
  checkStatus_->setObjectName(QStringLiteral("checkStatus"));
  checkStatus_->setAutoRaise(true);
  connect(checkStatus_, &QToolButton::clicked, this, &EditorPane::ShowFindings);
  stripRow->addWidget(checkStatus_);
  previewButton_ = new QToolButton(strip);
  previewButton_->setObjectName(QStringLiteral("previewButton"));
  previewButton_->setText(QStringLiteral("Просмотр копии…"));
  previewButton_->setToolTip(QStringLiteral("Копия так, как ее построит размножение (Ctrl+P)"));
  connect(previewButton_, &QToolButton::clicked, this, &EditorPane::previewRequested);
  stripRow->addWidget(previewButton_);
  column->addWidget(strip);
  // Characters without a Windows-1251 form take the path's place until the text is loaded, saved or
  // cleared, or they are gone from it; the note counts those of the whole text.
  connect(templateEditor_, &TemplateEditor::charactersLost, this, [this] {
    noteTimer_->stop();
    noteLabel_->hide();
    pathLabel_->hide();
    // Shown before TellLoss runs, because TellLoss puts the path back when it counts no lost
    // characters; in the other order this would uncover an empty label.
    lossLabel_->show();
    TellLoss();
  });

  highlighter_ = new MacroHighlighter(templateEditor_->document(), workspace);
  BuildContextMenu();
  // The signal follows the selection, so the toolbar buttons and the menu items for cutting and
  // copying are switched together and stay in step.
  connect(templateEditor_, &QPlainTextEdit::copyAvailable, this, [this](bool available) {
    copyButton_->setEnabled(available);
    cutButton_->setEnabled(available);
    copyAction_->setEnabled(available);
    cutAction_->setEnabled(available);
  });
  connect(templateEditor_, &QPlainTextEdit::textChanged, this, &EditorPane::textEdited);
  // What the notes say holds until the text changes: the loss note is told again, or goes with the last
  // character it counts; a note on a command goes at the next edit.
  connect(templateEditor_->document(), &QTextDocument::contentsChange, this,
          [this](int, int removed, int added) {
            if (removed + added > 0) NotesOutdated();
          });
  // Ctrl+T, Ctrl+S, Ctrl+L and Ctrl+Y of the editor.
  templateEditor_->installEventFilter(this);
}

void EditorPane::BuildToolbar() {
  toolBar_ = new QWidget(this);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  auto* rows = new QVBoxLayout(toolBar_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  // The loop variable is a reference to the pointer, so the members themselves are set. Both rows
  // exist from here on; ApplyToolbarRule decides what sits in them.
  for (auto*& row : toolbarRows_) {
    row = new QHBoxLayout;
    row->setSpacing(1);
    rows->addLayout(row);
  }
  QStyle* s = style();
  clearTextButton_ = ToolButton(toolBar_, "clearTextButton", PaintedIcon(Glyph::kClear), {},
                                QStringLiteral("Очистить текст (Ctrl+Z вернет его)"));
  loadTextButton_ = ToolButton(toolBar_, "loadTextButton", s->standardIcon(QStyle::SP_DialogOpenButton), {},
                               QStringLiteral("Загрузить текстовый файл"));
  saveTextButton_ = ToolButton(toolBar_, "saveTextButton", s->standardIcon(QStyle::SP_DialogSaveButton), {},
                               QStringLiteral("Сохранить текст"));
  cutButton_ = ToolButton(toolBar_, "cutButton", PaintedIcon(Glyph::kCut), {}, QStringLiteral("Вырезать"));
  copyButton_ =
      ToolButton(toolBar_, "copyButton", PaintedIcon(Glyph::kCopy), {}, QStringLiteral("Скопировать"));
  pasteButton_ =
      ToolButton(toolBar_, "pasteButton", PaintedIcon(Glyph::kPaste), {}, QStringLiteral("Вставить"));
  collectMacrosButton_ = ToolButton(toolBar_, "collectMacrosButton", {}, QStringLiteral("Собрать Метки"),
                                    QStringLiteral("Собрать все макросы из текста"));
  findSynonymsButton_ =
      ToolButton(toolBar_, "findSynonymsButton", {}, QStringLiteral("Найти Синонимы"),
                 QStringLiteral("Заменить слова, у которых есть синонимы в словаре, ссылками на макросы; "
                                "разметку HTML стрелка справа позволяет тоже не пропускать"));
  // The option beside the command: its menu, so that the toolbar keeps its width.
  auto* synonymsMenu = new QMenu(findSynonymsButton_);
  synonymsInMarkupAction_ = synonymsMenu->addAction(
      QStringLiteral("Заменять и внутри разметки HTML (теги, атрибуты, комментарии, script, style)"));
  synonymsInMarkupAction_->setObjectName(QStringLiteral("synonymsInMarkupAction"));
  // This option has no signal of its own: its state is read through SynonymsInMarkup() when it is
  // wanted.
  synonymsInMarkupAction_->setCheckable(true);
  wordFormsAction_ = synonymsMenu->addAction(QStringLiteral("Учитывать формы слов"));
  wordFormsAction_->setObjectName(QStringLiteral("wordFormsAction"));
  wordFormsAction_->setCheckable(true);
  stopWordsAction_ = synonymsMenu->addAction(QStringLiteral("Заменять служебные слова"));
  stopWordsAction_->setObjectName(QStringLiteral("stopWordsAction"));
  stopWordsAction_->setCheckable(true);
  stopWordsAction_->setToolTip(QStringLiteral(
      "Заменять и служебные слова (местоимения, предлоги, союзы, частицы, формы «быть» и т. п.), "
      "которые иначе остаются как есть"));
  // Which synonyms are put: one level of three.
  synonymsMenu->addSection(QStringLiteral("Какие синонимы ставить"));
  auto* levels = new QActionGroup(synonymsMenu);
  const struct {
    const char* name;
    QString text, tip;
  } levelItems[] = {
      {"confidenceCautiousAction", QStringLiteral("Осторожно"),
       QStringLiteral("Только самые надежные синонимы: меньше замен, почти все читаются по-русски")},
      {"confidenceNormalAction", QStringLiteral("Обычно"),
       QStringLiteral("Синонимы, подходящие по грамматике, частые и в основном значении слова")},
      {"confidenceBoldAction", QStringLiteral("Смело"),
       QStringLiteral("Все синонимы словаря, подходящие по грамматике: больше замен, больше правки вручную")},
  };
  // The index is the level itself. It goes out with confidenceChosen and comes back as
  // "confidence" in ShowSynonymOptions, so the order of levelItems carries meaning: 0 is the
  // cautious level, 2 the bold one.
  for (int level = 0; level < 3; ++level) {
    QAction* action = synonymsMenu->addAction(levelItems[level].text);
    action->setObjectName(QString::fromLatin1(levelItems[level].name));
    action->setToolTip(levelItems[level].tip);
    action->setCheckable(true);
    // An action group is exclusive by default, so checking one level unchecks the one before.
    levels->addAction(action);
    confidenceActions_[level] = action;
    // triggered comes from a choice of the user and not from setChecked, so ShowSynonymOptions can
    // set the marks without the choice being sent back as a new one. The two options connected
    // below rely on the same.
    connect(action, &QAction::triggered, this, [this, level] { emit confidenceChosen(level); });
  }
  // Why an item is greyed out is said in its tip.
  synonymsMenu->setToolTipsVisible(true);
  connect(wordFormsAction_, &QAction::triggered, this, &EditorPane::wordFormsChosen);
  connect(stopWordsAction_, &QAction::triggered, this, &EditorPane::stopWordsChosen);
  findSynonymsButton_->setMenu(synonymsMenu);
  // The body of the button still runs the command; only the arrow beside it opens the menu.
  findSynonymsButton_->setPopupMode(QToolButton::MenuButtonPopup);
  dictionaryButton_ = ToolButton(toolBar_, "dictionaryButton", {}, QStringLiteral("Словарь синонимов"),
                                 QStringLiteral("Страница словаря синонимов: слова, их синонимы, импорт"));
  optionsButton_ = ToolButton(toolBar_, "optionsButton", {}, QStringLiteral("Настройки…"), {});
  for (QFrame*& divider : dividers_) divider = Divider(toolBar_);
  // Nothing is selected yet, and copyAvailable reports only changes, so the starting state is set
  // by hand.
  cutButton_->setEnabled(false);
  copyButton_->setEnabled(false);
  connect(clearTextButton_, &QToolButton::clicked, this, &EditorPane::clearRequested);
  connect(loadTextButton_, &QToolButton::clicked, this, &EditorPane::loadRequested);
  connect(saveTextButton_, &QToolButton::clicked, this, &EditorPane::saveRequested);
  connect(cutButton_, &QToolButton::clicked, templateEditor_, &QPlainTextEdit::cut);
  connect(copyButton_, &QToolButton::clicked, templateEditor_, &QPlainTextEdit::copy);
  connect(pasteButton_, &QToolButton::clicked, templateEditor_, &QPlainTextEdit::paste);
  connect(collectMacrosButton_, &QToolButton::clicked, this, &EditorPane::collectRequested);
  connect(findSynonymsButton_, &QToolButton::clicked, this, &EditorPane::synonymsRequested);
  connect(dictionaryButton_, &QToolButton::clicked, this, &EditorPane::dictionaryRequested);
  connect(optionsButton_, &QToolButton::clicked, this, &EditorPane::optionsRequested);
  // Has to come last, since it measures the buttons and dividers made above and puts them into the
  // rows.
  ApplyToolbarRule();
}

bool EditorPane::SynonymsInMarkup() const {
  return synonymsInMarkupAction_->isChecked();
}

// "formsMissing" is empty when word forms can be used; otherwise it is the reason they cannot,
// shown as the tip of the disabled item. A confidence outside 0 to 2 leaves the chosen level as it
// is.
void EditorPane::ShowSynonymOptions(bool wordForms, bool stopWords, int confidence,
                                    const QString& formsMissing) {
  if (confidence >= 0 && confidence < 3) confidenceActions_[confidence]->setChecked(true);
  wordFormsAction_->setEnabled(formsMissing.isEmpty());
  // A wish for word forms that cannot be met shows as unchecked. As this does not emit
  // wordFormsChosen, it does not pass for the user having switched the option off.
  wordFormsAction_->setChecked(wordForms && formsMissing.isEmpty());
  wordFormsAction_->setToolTip(
      formsMissing.isEmpty()
          ? QStringLiteral("Находить слова словаря и в других формах («воды» для «вода») и "
                           "ставить синонимы в ту же форму")
          : formsMissing);
  stopWordsAction_->setChecked(stopWords);
}

void EditorPane::BuildContextMenu() {
  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName(QStringLiteral("editorMenu"));
  // The keys are the editor's own and the window's (see MainWindow), not the menu's.
  auto* undo =
      contextMenu_->addAction(QStringLiteral("Отменить\tCtrl+Z"), templateEditor_, &QPlainTextEdit::undo);
  auto* redo =
      contextMenu_->addAction(QStringLiteral("Повторить\tCtrl+Y"), templateEditor_, &QPlainTextEdit::redo);
  // A new editor has no history; the two signals connected below switch the items as steps appear
  // or run out.
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(templateEditor_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
  connect(templateEditor_, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
  contextMenu_->addSeparator();
  cutAction_ = contextMenu_->addAction(PaintedIcon(Glyph::kCut), QStringLiteral("Вырезать\tCtrl+X"),
                                       templateEditor_, &QPlainTextEdit::cut);
  cutAction_->setObjectName(QStringLiteral("cutAction"));
  cutAction_->setEnabled(false);
  copyAction_ = contextMenu_->addAction(PaintedIcon(Glyph::kCopy), QStringLiteral("Скопировать\tCtrl+C"),
                                        templateEditor_, &QPlainTextEdit::copy);
  copyAction_->setEnabled(false);
  contextMenu_->addAction(PaintedIcon(Glyph::kPaste), QStringLiteral("Вставить\tCtrl+V"), templateEditor_,
                          &QPlainTextEdit::paste);
  contextMenu_->addAction(QStringLiteral("Выделить все\tCtrl+A"), templateEditor_,
                          &QPlainTextEdit::selectAll);
  contextMenu_->addSeparator();
  // Empties the editor as an edit of the user's, but keeps the remembered file, unlike the toolbar's clear.
  contextMenu_->addAction(QStringLiteral("Очистить"), this, [this] { ReplaceText({}); })
      ->setObjectName(QStringLiteral("clearAction"));
  contextMenu_->addSeparator();
  contextMenu_->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                          QStringLiteral("Сохранить текст"), this, &EditorPane::saveRequested);
  contextMenu_->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton),
                          QStringLiteral("Загрузить текст"), this, &EditorPane::loadRequested);
  contextMenu_->addSeparator();
  contextMenu_->addAction(QStringLiteral("Просмотр копии…"), this, &EditorPane::previewRequested);
  contextMenu_->addAction(QStringLiteral("Импорт спинтакса…"), this, &EditorPane::spintaxImportRequested)
      ->setObjectName(QStringLiteral("importSpintaxAction"));
  contextMenu_->addAction(QStringLiteral("Экспорт спинтакса…"), this, &EditorPane::spintaxExportRequested)
      ->setObjectName(QStringLiteral("exportSpintaxAction"));
  // popup() takes a position on the screen, not one within the editor, so that is what
  // contextMenuWanted has to carry. It returns at once and does not wait for a choice.
  connect(templateEditor_, &TemplateEditor::contextMenuWanted, contextMenu_,
          [this](const QPoint& at) { contextMenu_->popup(at); });
}

// Chooses between one row and two and fills them anew. With 210 pixels of editing buttons, 500 of
// commands, a divider of 3 and margins of 20, the pane may not get narrower than 520, and from 733
// on everything stands in one row.
void EditorPane::ApplyToolbarRule() {
  const std::initializer_list<QWidget*> editing = {clearTextButton_, loadTextButton_, saveTextButton_,
                                                   cutButton_,       copyButton_,     pasteButton_};
  const std::initializer_list<QWidget*> commands = {collectMacrosButton_, findSynonymsButton_,
                                                    dictionaryButton_, dividers_[1], optionsButton_};
  auto widthOf = [](std::initializer_list<QWidget*> widgets) {
    int width = 0;
    // The extra pixel is the spacing BuildToolbar gives the rows.
    for (QWidget* w : widgets) width += w->sizeHint().width() + 1;
    return width;
  };
  // The pane must hold the longer of the two rows; one row when both fit side by side.
  const int margins = contentsMargins().left() + contentsMargins().right() + 12;
  const int editingWidth = widthOf(editing), commandsWidth = widthOf(commands);
  setMinimumWidth(std::max(editingWidth, commandsWidth) + margins);
  oneRowWidth_ = editingWidth + dividers_[0]->sizeHint().width() + commandsWidth + margins;
  // Read after the minimum is set, because raising the minimum can itself widen the pane.
  const bool oneRow = width() >= oneRowWidth_;
  // The widgets stay; only the rows they sit in change.
  for (auto* row : toolbarRows_) {
    while (row->count() > 0) delete row->takeAt(0);
  }
  QHBoxLayout* first = toolbarRows_[0];
  // In one row both pointers name the same layout, so the commands below simply follow the editing
  // buttons.
  QHBoxLayout* second = oneRow ? toolbarRows_[0] : toolbarRows_[1];
  // Emptying the rows deleted only their layout items. The buttons are still children of toolBar_
  // and can be added again.
  for (QWidget* b : editing) first->addWidget(b);
  if (oneRow) first->addWidget(dividers_[0]);
  // With two rows this divider sits in no layout, so it must be hidden or it would stay painted
  // where it last stood.
  dividers_[0]->setVisible(oneRow);
  for (QWidget* b : commands) second->addWidget(b);
  // Added after the commands, so that in one row the stretch ends up behind them and keeps
  // everything to the left. The second row needs its own only when it is a separate layout.
  first->addStretch(1);
  if (!oneRow) second->addStretch(1);
  // The height also records which arrangement is in force: resizeEvent compares it with the height
  // for one row. The heights for one and two rows must therefore differ.
  toolBar_->setFixedHeight(layout::ToolbarHeight(oneRow));
}

// The room is two fifths of the pane's width, but at least 120 pixels, less 16: a pane of 700
// leaves 264, one of 250 leaves 104. Needed again whenever the width or the summaries change.
void EditorPane::FitCheckStatus() {
  // The status leaves the better part of the strip to the path and the notes: the longest form of the
  // summary that fits, never a word cut; the whole of it shows as the tip.
  const int room = std::max(120, width() * 2 / 5) - 16;
  const QFontMetrics metrics = checkStatus_->fontMetrics();
  QString shown;
  // Takes the first form that fits, so the list has to run from the longest to the shortest. When
  // none fits, the last one is shown all the same; before the first check the list is empty, and
  // so is the text.
  for (const QString& form : checkSummaries_) {
    shown = form;
    if (metrics.horizontalAdvance(form) <= room) break;
  }
  checkStatus_->setText(shown);
}

void EditorPane::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  FitCheckStatus();
  // The rows are rebuilt only when the width crosses oneRowWidth_, not at each step of dragging
  // the window's edge.
  const bool wasOneRow = toolBar_->height() == layout::ToolbarHeight(true);
  if (wasOneRow != (width() >= oneRowWidth_)) ApplyToolbarRule();
}

// A new font can change how many rows are needed while the pane keeps its width, which resizeEvent
// would not notice.
void EditorPane::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // The buttons' widths follow the font the window gives the pane.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ApplyToolbarRule();
}

// Sees the editor's keys before the editor does. Returning true keeps a key from it, so Ctrl+Y,
// for one, does not redo a second time there.
bool EditorPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == templateEditor_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Looks for Ctrl among the modifiers, not for Ctrl alone, so a key pressed with Shift as well
    // is taken in the same way.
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
        case Qt::Key_Y:
          // Redo, also where the desktop's key for it is another and the window's shortcut does not reach
          // the key (see MainWindow).
          templateEditor_->redo();
          return true;
        default:
          break;
      }
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

std::string EditorPane::TemplateText() const {
  return JoinLines(LinesOf(templateEditor_->toPlainText()));
}

std::string EditorPane::TemplateTextForCopies() const {
  return JoinLines(CharacterLinesOf(templateEditor_->toPlainText()));
}

// Goes straight from the editor's text to UTF-8, without the Windows-1251 step, so characters that
// code page lacks are kept.
Lines EditorPane::Utf8Lines() const {
  return Utf8LinesOf(templateEditor_->toPlainText());
}

// The labels are reset first: once the loss text is empty, the change of the document finds
// nothing to count again. setPlainText also drops the undo history, so loading cannot be undone,
// unlike ReplaceText.
void EditorPane::LoadText(const Lines& utf8Lines) {
  ShowPathAgain();
  templateEditor_->setPlainText(TextOfUtf8(utf8Lines));
}

// The loss label is cleared and not merely hidden, because the timer and NotesOutdated go by its
// text; text left in it would bring it back after the next note.
void EditorPane::ShowPathAgain() {
  lossLabel_->clear();
  lossLabel_->hide();
  noteTimer_->stop();
  noteLabel_->hide();
  pathLabel_->show();
}

// The loss label is hidden with its text kept, so it returns when the note goes. Starting a
// running timer begins its time anew, so a second note also gets its full ten seconds.
void EditorPane::ShowNote(const QString& note, const QString& tip) {
  noteLabel_->setText(note);
  noteLabel_->setToolTip(tip);
  pathLabel_->hide();
  lossLabel_->hide();
  noteLabel_->show();
  noteTimer_->start();
}

std::string EditorPane::Utf8Text() const {
  return templateEditor_->toPlainText().toStdString();
}

// The cursor returned is a copy; moving it leaves the visible caret where it is.
QTextCursor EditorPane::Caret() const {
  return templateEditor_->textCursor();
}

// Also here, not only on a change of the text: a step of the macro set's changes no character.
void EditorPane::Undo() {
  templateEditor_->undo();
  NotesOutdated();
}

void EditorPane::Redo() {
  templateEditor_->redo();
  NotesOutdated();
}

// Runs after each change of characters and after Undo() and Redo(). A passing note is taken down
// early, with the same choice of label as when its time runs out; a loss still being told is then
// counted afresh.
void EditorPane::NotesOutdated() {
  // isHidden() asks whether the label itself was hidden. isVisible() would also be false while the
  // whole window is off the screen, and an outdated note would then survive.
  if (!noteLabel_->isHidden()) {
    noteTimer_->stop();
    noteLabel_->hide();
    (lossLabel_->text().isEmpty() ? static_cast<QWidget*>(pathLabel_) : lossLabel_)->show();
  }
  // Counting decodes the whole text, so typing pays for it only while there is a loss to tell.
  if (!lossLabel_->text().isEmpty()) TellLoss();
}

// Counts over the whole text and not only the last insertion. At zero ShowPathAgain empties the
// label, which also ends the counting on later edits.
void EditorPane::TellLoss() {
  const DecodedText decoded = DecodeInserted(Utf8Text(), 1, 1);
  if (decoded.lost == 0) {
    ShowPathAgain();
    return;
  }
  const QString message = Utf8(TypedLossMessage(decoded));
  lossLabel_->setText(message);
  lossLabel_->setToolTip(message + QStringLiteral(". Сохранить их можно в файле UTF-8."));
}

// Replaces only the stretch between the common beginning and the common end. Turning "a cat sat"
// into "a dog sat" finds a prefix of 2 and a suffix of 4, selects positions 2 to 5 and inserts
// "dog". The caret goes back to its line and column as far as they still exist.
void EditorPane::ReplaceText(const Lines& lines) {
  const QString now = templateEditor_->toPlainText();
  const QString wanted = TextOf(lines);
  // Compared in Windows-1251, one byte per UTF-16 unit, where a character that code page cannot hold reads
  // "?" on both sides: it stays in the editor wherever the new text keeps the old.
  const std::string before = FromQt(now), after = FromQt(wanted);
  // With no difference there is no edit, so the undo history and the caret are left alone.
  if (before == after) return;
  const size_t limit = std::min(before.size(), after.size());
  size_t prefix = 0;
  while (prefix < limit && before[prefix] == after[prefix]) ++prefix;
  size_t suffix = 0;
  // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix takes both characters,
  // so the suffix stays 0 and one "a" is inserted at the end; without the limit the suffix would
  // be 2 and the length of the insertion would drop below zero.
  while (suffix < limit - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  const QTextCursor caret = templateEditor_->textCursor();
  // Kept as line and column, not as a position, since the edit may change the length of the text
  // before the caret.
  const int line = caret.blockNumber();
  const int column = caret.positionInBlock();
  // As each unit of the editor's text is one byte in "before", the indexes found there serve as
  // positions in the document.
  QTextCursor cursor(templateEditor_->document());
  cursor.setPosition(static_cast<int>(prefix));
  cursor.setPosition(static_cast<int>(before.size() - suffix), QTextCursor::KeepAnchor);
  // One edit: undo takes it back whole.
  cursor.insertText(
      wanted.mid(static_cast<qsizetype>(prefix), static_cast<qsizetype>(after.size() - prefix - suffix)));
  // If the text shrank from ten lines to four, a caret on the tenth goes to the fourth. The length
  // of a block includes its separator, so length() - 1 is the place after its last character.
  const QTextBlock block =
      templateEditor_->document()->findBlockByNumber(std::min(line, templateEditor_->blockCount() - 1));
  QTextCursor back(block);
  back.setPosition(block.position() + std::min(column, block.length() - 1));
  templateEditor_->setTextCursor(back);
}

void EditorPane::InsertAtCaret(const std::string& text) {
  QString inserted = ToQt(text);
  // Pairs are replaced before single carriage returns; the other way round each "\r\n" would turn
  // into two line breaks.
  inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QTextCursor caret = templateEditor_->textCursor();
  // Takes the place of the selection, if there is one. The cursor is a copy, so it is handed back
  // to the editor to leave the caret behind the inserted text.
  caret.insertText(inserted);
  templateEditor_->setTextCursor(caret);
}

// Goes through ReplaceText, so all the replacements are undone in one step. Both characters are
// single bytes in the encoding LinesOf gives.
void EditorPane::ReplaceCharacter(char from, char to) {
  Lines lines = LinesOf(templateEditor_->toPlainText());
  for (std::string& line : lines) std::replace(line.begin(), line.end(), from, to);
  ReplaceText(lines);
}

void EditorPane::Cut() {
  templateEditor_->cut();
}

void EditorPane::Copy() {
  templateEditor_->copy();
}

void EditorPane::Paste() {
  templateEditor_->paste();
}

void EditorPane::SelectAll() {
  templateEditor_->selectAll();
}

void EditorPane::ShowFindBar() {
  findBar_->Open(false);
}

void EditorPane::ShowReplaceBar() {
  findBar_->Open(true);
}

// With the bar hidden the command opens it instead of searching, so the user sees what is being
// looked for.
void EditorPane::FindNext() {
  if (findBar_->isHidden()) {
    findBar_->Open(false);
  } else {
    findBar_->FindNext();
  }
}

void EditorPane::FindPrevious() {
  if (findBar_->isHidden()) {
    findBar_->Open(false);
  } else {
    findBar_->FindPrevious();
  }
}

void EditorPane::SetWordWrap(bool wrap) {
  templateEditor_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Expects the path in UTF-8; an empty one shows as "*" without a tip. It also ends a loss note or
// passing note, so a note meant to stay has to be shown after this call.
void EditorPane::ShowPath(const std::string& path) {
  pathLabel_->setText(path.empty() ? QStringLiteral("*") : QString::fromStdString(path));
  pathLabel_->setToolTip(QString::fromStdString(path));
  ShowPathAgain();
}

void EditorPane::RefreshHighlighting() {
  highlighter_->Refresh();
}

// The check is kept because ShowFindings reads it at a later click. The summaries are replaced
// before FitCheckStatus, which picks the visible text from them.
void EditorPane::ShowCheck(const TemplateCheck& check) {
  check_ = check;
  highlighter_->ShowFindings(check_);
  checkSummary_ = QString::fromStdString(CheckSummary(check_));
  checkSummaries_.clear();
  for (const std::string& form : CheckSummaries(check_)) checkSummaries_ << QString::fromStdString(form);
  checkStatus_->setToolTip(checkSummary_ +
                           QStringLiteral("\nПроверка шаблона: щелкните, чтобы увидеть замечания"));
  FitCheckStatus();
  QPalette palette = checkStatus_->palette();
  // Only errors turn the summary red; with warnings alone it keeps the usual colour.
  palette.setColor(QPalette::ButtonText, check_.Errors() > 0 ? QColor(190, 0, 0) : QColor(40, 60, 50));
  checkStatus_->setPalette(palette);
}

void EditorPane::ShowFindings() {
  // Without findings a click on the status does nothing, rather than opening an empty list.
  if (check_.findings.empty()) return;
  // Over the editor, as wide as the pane, right above the status line.
  auto* popup = new FindingsPopup(this, checkStatus_->parentWidget());
  // The errors first, each kind in its order.
  std::vector<CheckFinding> findings = check_.findings;
  // Works on a copy, leaving check_ in its order. The partition is stable, so errors and warnings
  // each keep the sequence the check gave them.
  std::stable_partition(findings.begin(), findings.end(), [](const CheckFinding& f) { return f.error; });
  for (const CheckFinding& f : findings) {
    QString place;
    // Zero means that the finding has no such place. One with neither a line nor a macro row is
    // listed by its message alone, and choosing it moves nothing.
    if (f.line > 0) {
      place = QStringLiteral("Строка %1, столбец %2: ").arg(f.line).arg(f.column);
    } else if (f.macroRow > 0) {
      place = QStringLiteral("Макрос «%1» (строка %2 в таблице): ").arg(ToQt(f.macroName)).arg(f.macroRow);
    }
    // Giving the popup as parent appends the item to it, so row n of the list is findings[n],
    // which the handler below depends on.
    auto* item = new QListWidgetItem(place + QString::fromStdString(f.message), popup);
    item->setForeground(f.error ? QColor(190, 0, 0) : QColor(90, 70, 0));
  }
  // The handler takes the sorted findings with it. A later ShowCheck may replace check_ while the
  // list is open, and its rows still match.
  connect(popup, &FindingsPopup::chosen, this, [this, findings = std::move(findings)](int row) {
    const CheckFinding& f = findings.at(static_cast<size_t>(row));
    if (f.line > 0) GoTo(f.line, f.column);
    if (f.macroRow > 0) emit macroFindingChosen(f.macroRow);
  });
  popup->Open();
}

void EditorPane::GoTo(size_t line, size_t column) {
  const QTextBlock block = templateEditor_->document()->findBlockByNumber(static_cast<int>(line) - 1);
  // The text may have been shortened since the check, so the line may no longer exist; the caret
  // then stays where it is.
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + std::min(static_cast<int>(column) - 1, block.length() - 1));
  templateEditor_->setTextCursor(cursor);
  templateEditor_->setFocus();
}

}  // namespace tavrelo
