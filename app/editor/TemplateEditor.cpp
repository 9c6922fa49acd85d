/*
 * Keeps the text area plain and passes on what it does not handle itself: dropped files, the wish
 * for a context menu and characters with no Windows-1251 form all leave as signals. Pasted text is
 * reduced to plain lines before it goes in. Changes of the document reach one check through
 * contentsChange, so typing, pasting and setting the whole text are covered alike.
 */
#include "app/editor/TemplateEditor.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "app/DraggedFiles.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "base/TextEncoding.h"

namespace tavrelo {

TemplateEditor::TemplateEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("templateEditor"));
  setFrameShape(QFrame::NoFrame);
  setFont(GeorgiaFont(13));
  PaintBase(this, TextAreaGreen());
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { TellLostCharacters(position, added); });
}

void TemplateEditor::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  QString text = source->text();
  // The pair goes first: were single CRs replaced before it, "a\r\nb" would get two line breaks
  // instead of one.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  insertPlainText(text);
}

void TemplateEditor::TellLostCharacters(int position, int added) {
  if (added <= 0) return;
  // The last position of a document is its closing paragraph mark, which is no text.
  const int end = std::min(position + added, document()->characterCount() - 1);
  // Nothing is left when the change held only the closing mark: in an empty document, position 0
  // and added 1 give end = min(1, 0) = 0.
  if (end <= position) return;
  QTextCursor inserted(document());
  inserted.setPosition(position);
  inserted.setPosition(end, QTextCursor::KeepAnchor);
  QString text = inserted.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  QTextCursor start(document());
  start.setPosition(position);
  const DecodedText decoded = DecodeInserted(text.toStdString(), static_cast<size_t>(start.blockNumber()) + 1,
                                             static_cast<size_t>(start.positionInBlock()) + 1);
  if (decoded.lost > 0) emit charactersLost(Utf8(TypedLossMessage(decoded)));
}

void TemplateEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty()) {
    QPlainTextEdit::dragEnterEvent(event);
  } else {
    // Without this acceptance Qt would not go on to deliver the drop.
    event->acceptProposedAction();
  }
}

void TemplateEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty()) {
    QPlainTextEdit::dragMoveEvent(event);
  } else {
    event->acceptProposedAction();
  }
}

void TemplateEditor::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFiles(event->mimeData());
  if (files.isEmpty()) {
    QPlainTextEdit::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
  emit filesDropped(files);
}

void TemplateEditor::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuWanted(event->globalPos());
}

}  // namespace tavrelo
