#include "app/editor/TemplateEditor.h"

#include <QContextMenuEvent>
#include <QMimeData>

#include "app/Qt1251.h"
#include "app/Theme.h"
#include "base/Cp1251.h"

namespace tavrelo {

TemplateEditor::TemplateEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("eText"));
  setFrameShape(QFrame::NoFrame);
  setFont(GeorgiaFont(13));
  PaintBase(this, TextAreaGreen());
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TemplateEditor::SetTextUnchanged(const QString& text) {
  const bool modified = document()->isModified();
  setPlainText(text);
  document()->setModified(modified);
}

void TemplateEditor::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  // Through Windows-1251 and back: what the editor shows is what a save writes.
  QString text = ToQt(FromUtf8(source->text().toStdString()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  insertPlainText(text);
}

void TemplateEditor::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuWanted(event->globalPos());
}

}  // namespace tavrelo
