/*
 * Searches and replaces text in a QPlainTextEdit, using the editor's own cursor both as the place
 * to search from and as the result. Typing, the arrow buttons and Enter lead to Find, which
 * selects a place and has ShowFound report success or failure. ReplaceOne works on the selection a
 * search left behind, while ReplaceAll walks the document from its start and moves the editor's
 * caret once it is done. An edit of the document clears the last verdict, and replacing_ keeps
 * ReplaceAll's own edits out of that.
 */
#include "app/editor/FindBar.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Qt1251.h"

namespace tavrelo {
namespace {

QToolButton* BarButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

// A field of the bar, whose keys (Enter, Escape) "keys" watches.
QLineEdit* BarField(QWidget* parent, QObject* keys, const char* name, const QString& tip) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setClearButtonEnabled(true);
  field->setToolTip(tip);
  field->installEventFilter(keys);
  return field;
}

}  // namespace

FindBar::FindBar(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("findBar"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  rows->addLayout(row);
  auto* findLabel = new QLabel(QStringLiteral("Найти:"), this);
  row->addWidget(findLabel);
  findEdit_ = BarField(this, this, "findEdit",
                       QStringLiteral("Enter: следующее, Shift+Enter: предыдущее, Escape: закрыть"));
  row->addWidget(findEdit_, 1);
  auto* previous =
      BarButton(this, "findPreviousButton", QStringLiteral("▲"), QStringLiteral("Предыдущее (Shift+F3)"));
  auto* next = BarButton(this, "findNextButton", QStringLiteral("▼"), QStringLiteral("Следующее (F3)"));
  row->addWidget(previous);
  row->addWidget(next);
  matchCaseBox_ = new QCheckBox(QStringLiteral("Учитывать регистр"), this);
  matchCaseBox_->setObjectName(QStringLiteral("matchCaseBox"));
  row->addWidget(matchCaseBox_);
  findStatus_ = new QLabel(this);
  findStatus_->setObjectName(QStringLiteral("findStatus"));
  // Room for what it may say, so that the fields keep their width when it speaks.
  findStatus_->setMinimumWidth(
      findStatus_->fontMetrics().horizontalAdvance(QStringLiteral("Заменено: 99 999")));
  row->addWidget(findStatus_);
  auto* close = BarButton(this, "closeFindButton", QStringLiteral("✕"), QStringLiteral("Закрыть (Escape)"));
  row->addWidget(close);

  replaceRow_ = new QWidget(this);
  auto* replaceRow = new QHBoxLayout(replaceRow_);
  replaceRow->setContentsMargins(0, 0, 0, 0);
  replaceRow->setSpacing(4);
  auto* replaceLabel = new QLabel(QStringLiteral("Заменить на:"), replaceRow_);
  replaceRow->addWidget(replaceLabel);
  replaceEdit_ = BarField(replaceRow_, this, "replaceEdit",
                          QStringLiteral("Enter: заменить и найти следующее, Escape: закрыть"));
  replaceRow->addWidget(replaceEdit_, 1);
  auto* replace = new QPushButton(QStringLiteral("Заменить"), replaceRow_);
  replace->setObjectName(QStringLiteral("replaceButton"));
  auto* replaceAll = new QPushButton(QStringLiteral("Заменить все"), replaceRow_);
  replaceAll->setObjectName(QStringLiteral("replaceAllButton"));
  replaceRow->addWidget(replace);
  replaceRow->addWidget(replaceAll);
  rows->addWidget(replaceRow_);
  // The two fields begin at one edge.
  const int labelWidth = std::max(findLabel->sizeHint().width(), replaceLabel->sizeHint().width());
  findLabel->setMinimumWidth(labelWidth);
  replaceLabel->setMinimumWidth(labelWidth);
  connect(replace, &QPushButton::clicked, this, &FindBar::ReplaceOne);
  connect(replaceAll, &QPushButton::clicked, this, &FindBar::ReplaceAll);

  connect(previous, &QToolButton::clicked, this, &FindBar::FindPrevious);
  connect(next, &QToolButton::clicked, this, &FindBar::FindNext);
  // Typing looks again from where the found place begins, so that the selection grows with the text.
  connect(findEdit_, &QLineEdit::textEdited, this, [this] { Find(false, true); });
  // Toggling the box also searches from the start of the selection, so a place that still matches
  // stays selected. With "Abc" selected for "abc", turning case on moves to the next exact "abc".
  connect(matchCaseBox_, &QCheckBox::toggled, this, [this] { Find(false, true); });
  connect(close, &QToolButton::clicked, this, &FindBar::Close);
  // Escape closes the bar wherever in it the focus is, a button too.
  auto* escape =
      new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &FindBar::Close);
  // What the status says of the last search or replacement is no longer true once the text changes.
  connect(editor_->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    // A change that neither adds nor removes characters leaves the status alone. While ReplaceAll
    // runs, replacing_ blocks this handler, and ReplaceAll writes the status itself at the end.
    if (removed + added > 0 && !replacing_) ShowFound(true);
  });
  // Hidden explicitly, or the bar would appear together with its parent; Open shows it.
  hide();
}

// setText does not emit textEdited, so taking over the selection starts no search and the caret
// stays. With no usable selection the previous text to find remains.
void FindBar::Open(bool replacing) {
  const QString selected = editor_->textCursor().selectedText();
  // A selection of several lines holds paragraph separators: no text to find.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) findEdit_->setText(selected);
  findStatus_->clear();
  replaceRow_->setVisible(replacing);
  show();
  findEdit_->setFocus();
  findEdit_->selectAll();
}

bool FindBar::FindNext() {
  return Find(false, false);
}

bool FindBar::FindPrevious() {
  return Find(true, false);
}

// QTextDocument::find goes on from the end of a cursor's selection, or from its start when
// searching backward, so repeated calls step from place to place. fromSelectionStart collapses the
// cursor first: with "ab" found at 10 to 12 and "c" typed, the search restarts at 10 and can grow
// to "abc", where starting at 12 would miss it.
bool FindBar::Find(bool backward, bool fromSelectionStart) {
  const QString text = findEdit_->text();
  // An empty text clears an earlier "Не найдено" and leaves the selection as it is.
  if (text.isEmpty()) {
    ShowFound(true);
    return false;
  }
  QTextDocument::FindFlags flags = Flags();
  if (backward) flags |= QTextDocument::FindBackward;
  QTextCursor from = editor_->textCursor();
  if (fromSelectionStart) from.setPosition(from.selectionStart());
  QTextDocument* document = editor_->document();
  QTextCursor found = document->find(text, from, flags);
  if (found.isNull()) {
    // Round the end: from the other end of the text.
    QTextCursor edge(document);
    // A new cursor stands at the start of the document, which suits the forward search; only the
    // backward one has to move. A sole place that is already selected is found again this way and
    // counts as found.
    if (backward) edge.movePosition(QTextCursor::End);
    found = document->find(text, edge, flags);
  }
  if (!found.isNull()) editor_->setTextCursor(found);
  ShowFound(!found.isNull());
  return !found.isNull();
}

QTextDocument::FindFlags FindBar::Flags() const {
  return matchCaseBox_->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
}

// When the selection is not a place of the text, nothing is replaced and the call only finds one,
// so the first click may select and the second replace. The comparison follows the same case
// setting as the search.
void FindBar::ReplaceOne() {
  const QString text = findEdit_->text();
  QTextCursor selection = editor_->textCursor();
  const Qt::CaseSensitivity sensitivity =
      matchCaseBox_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (!text.isEmpty() && selection.hasSelection() &&
      selection.selectedText().compare(text, sensitivity) == 0) {
    selection.insertText(replaceEdit_->text());
    // The cursor is a copy and now stands after the inserted text; handing it back makes FindNext
    // go on from there.
    editor_->setTextCursor(selection);
  }
  FindNext();
}

// The bar is only hidden, so its text and case setting stay and FindNext and FindPrevious still
// work with them.
void FindBar::Close() {
  hide();
  editor_->setFocus();
}

int FindBar::ReplaceAll() {
  const QString text = findEdit_->text();
  if (text.isEmpty()) return 0;
  replacing_ = true;
  QTextDocument* document = editor_->document();
  QTextCursor edit(document);
  int replaced = 0;
  // One edit block: one undo takes every replacement back. Each search goes on after the text put in, so a
  // replacement that holds the text is not replaced again.
  for (QTextCursor found = document->find(text, 0, Flags()); !found.isNull();
       found = document->find(text, found, Flags())) {
    // The block is opened at the first place found, so a search without result adds no undo step.
    if (replaced++ == 0) {
      edit = found;
      edit.beginEditBlock();
    } else {
      edit.setPosition(found.selectionStart());
      edit.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
    }
    edit.insertText(replaceEdit_->text());
    // The search resumes behind the insertion. Replacing "a" by "ab" in "aa" gives "aba" with the
    // cursor at 2, then "abab" with it at 4, and ends with two replacements.
    found = edit;
  }
  if (replaced > 0) {
    edit.endEditBlock();
    editor_->setTextCursor(edit);
  }
  // Reset only after endEditBlock, so the change signal of the closed block is still ignored.
  replacing_ = false;
  ShowFound(replaced > 0);
  // Must follow ShowFound, which overwrites the status text.
  if (replaced > 0) findStatus_->setText(QStringLiteral("Заменено: %1").arg(Grouped(replaced)));
  return replaced;
}

void FindBar::ShowFound(bool found) {
  findStatus_->setText(found ? QString() : QStringLiteral("Не найдено"));
  findEdit_->setStyleSheet(found ? QString() : QStringLiteral("background: #f6d0d0;"));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == findEdit_ || watched == replaceEdit_) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == replaceEdit_) {
        ReplaceOne();
      } else {
        // Shift reverses the direction. Returning true below keeps Enter from travelling on to the
        // field.
        Find(key->modifiers().testFlag(Qt::ShiftModifier), false);
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavrelo
