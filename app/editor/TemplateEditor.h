#pragma once

#include <QPlainTextEdit>

namespace tavrelo {

// The template editor eText: plain text only, in the characters Windows-1251 can hold. Every paste
// inserts the clipboard's text without formatting, with characters that have no Windows-1251 form
// already shown as the "?" they will be saved as.
class TemplateEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TemplateEditor(QWidget* parent = nullptr);

  // Replaces the whole text without counting it as the user's change.
  void SetTextUnchanged(const QString& text);

 signals:
  void contextMenuWanted(const QPoint& globalPosition);

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace tavrelo
