#include "app/editor/FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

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

}  // namespace

FindBar::FindBar(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("findBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(new QLabel(QStringLiteral("Найти:"), this));
  findEdit_ = new QLineEdit(this);
  findEdit_->setObjectName(QStringLiteral("findEdit"));
  findEdit_->setClearButtonEnabled(true);
  findEdit_->setToolTip(QStringLiteral("Enter: следующее, Shift+Enter: предыдущее, Escape: закрыть"));
  findEdit_->installEventFilter(this);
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
  row->addWidget(findStatus_);
  auto* close = BarButton(this, "closeFindButton", QStringLiteral("✕"), QStringLiteral("Закрыть (Escape)"));
  row->addWidget(close);

  connect(previous, &QToolButton::clicked, this, &FindBar::FindPrevious);
  connect(next, &QToolButton::clicked, this, &FindBar::FindNext);
  // Typing looks again from where the found place begins, so that the selection grows with the text.
  connect(findEdit_, &QLineEdit::textEdited, this, [this] { Find(false, true); });
  connect(matchCaseBox_, &QCheckBox::toggled, this, [this] { Find(false, true); });
  connect(close, &QToolButton::clicked, this, [this] {
    hide();
    editor_->setFocus();
  });
  hide();
}

void FindBar::Open() {
  const QString selected = editor_->textCursor().selectedText();
  // A selection of several lines holds paragraph separators: no text to find.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) findEdit_->setText(selected);
  findStatus_->clear();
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

bool FindBar::Find(bool backward, bool fromSelectionStart) {
  const QString text = findEdit_->text();
  if (text.isEmpty()) {
    ShowFound(true);
    return false;
  }
  QTextDocument::FindFlags flags;
  if (backward) flags |= QTextDocument::FindBackward;
  if (matchCaseBox_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  QTextCursor from = editor_->textCursor();
  if (fromSelectionStart) from.setPosition(from.selectionStart());
  QTextDocument* document = editor_->document();
  QTextCursor found = document->find(text, from, flags);
  if (found.isNull()) {
    // Round the end: from the other end of the text.
    QTextCursor edge(document);
    if (backward) edge.movePosition(QTextCursor::End);
    found = document->find(text, edge, flags);
  }
  if (!found.isNull()) editor_->setTextCursor(found);
  ShowFound(!found.isNull());
  return !found.isNull();
}

void FindBar::ShowFound(bool found) {
  findStatus_->setText(found ? QString() : QStringLiteral("Не найдено"));
  findEdit_->setStyleSheet(found ? QString() : QStringLiteral("background: #f6d0d0;"));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == findEdit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Find(key->modifiers().testFlag(Qt::ShiftModifier), false);
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      hide();
      editor_->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavrelo
