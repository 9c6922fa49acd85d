#pragma once

#include <QPlainTextEdit>

namespace tavrelo {

// The template editor: plain text only. A paste inserts the clipboard's text without formatting. The editor
// keeps every character typed, pasted or read, also those Windows-1251 has no form for: the copies get "?"
// for them, and a save in Windows-1251 asks first (see MainWindow::SaveText). charactersLost tells of
// such characters as they come in.
class TemplateEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TemplateEditor(QWidget* parent = nullptr);

 signals:
  void contextMenuWanted(const QPoint& globalPosition);
  // Characters just typed, pasted or read have no Windows-1251 form: how many, and where the first stands
  // (UTF-8 text of TypedLossMessage).
  void charactersLost(const QString& message);
  // Files of this computer were dropped on the editor: they are to be opened, not their names inserted.
  void filesDropped(const QStringList& files);

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void TellLostCharacters(int position, int added);
};

}  // namespace tavrelo
