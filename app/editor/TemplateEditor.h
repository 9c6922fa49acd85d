#pragma once

#include <QPlainTextEdit>

namespace tavrelo {

// The template editor: plain text only, in the characters Windows-1251 can hold. A paste inserts the
// clipboard's text without formatting; a character typed or pasted that has no Windows-1251 form is shown
// at once as the "?" it will be saved as, and charactersLost says so.
class TemplateEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TemplateEditor(QWidget* parent = nullptr);

  // Replaces the whole text without counting it as the user's change.
  void SetTextUnchanged(const QString& text);

 signals:
  void contextMenuWanted(const QPoint& globalPosition);
  // Characters just typed or pasted had no Windows-1251 form and became "?": how many, and where the
  // first stands (UTF-8 text of TypedLossMessage).
  void charactersLost(const QString& message);

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ReplaceLostCharacters(int position, int added);

  bool replacing_ = false;  // the text is being set or mended; nothing new was typed
};

}  // namespace tavrelo
