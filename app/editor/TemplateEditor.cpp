#include "app/editor/TemplateEditor.h"

#include <QContextMenuEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "app/Qt1251.h"
#include "app/Theme.h"
#include "base/Cp1251.h"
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
          [this](int position, int, int added) { ReplaceLostCharacters(position, added); });
}

void TemplateEditor::SetTextUnchanged(const QString& text) {
  const bool modified = document()->isModified();
  replacing_ = true;  // a text from the core holds Windows-1251 characters only
  setPlainText(text);
  replacing_ = false;
  document()->setModified(modified);
}

void TemplateEditor::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  insertPlainText(text);
}

void TemplateEditor::ReplaceLostCharacters(int position, int added) {
  if (replacing_ || added <= 0) return;
  // The last position of a document is its closing paragraph mark, which is no text.
  const int end = std::min(position + added, document()->characterCount() - 1);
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
  if (decoded.lost == 0) return;
  // Through Windows-1251 and back, in the same undo step as the typing: what the editor shows is what a
  // save writes.
  replacing_ = true;
  inserted.joinPreviousEditBlock();
  inserted.insertText(ToQt(decoded.text));
  inserted.endEditBlock();
  replacing_ = false;
  emit charactersLost(Utf8(TypedLossMessage(decoded)));
}

void TemplateEditor::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuWanted(event->globalPos());
}

}  // namespace tavrelo
