#pragma once

#include <QTextDocument>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavrelo {

// The find bar under the template editor (Ctrl+F): the next or the previous place of a text, with or
// without regard to case, going round at the end; with its replace row (Ctrl+H), the place found or every
// place replaced, each replacement one edit of the user's (one undo step). Escape closes it and gives the
// editor the focus back.
class FindBar : public QWidget {
  Q_OBJECT

 public:
  FindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

  // Shows the bar with the editor's selection (one line of it) as the text to find, ready to type over;
  // with the replace row or without it.
  void Open(bool replacing);
  // Selects the next (previous) place from the caret; false when the text is nowhere.
  bool FindNext();
  bool FindPrevious();
  // Replaces the selection when it is a place of the text, then selects the next place.
  void ReplaceOne();
  // Replaces every place of the text; returns how many there were.
  int ReplaceAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Close();
  bool Find(bool backward, bool fromSelectionStart);
  QTextDocument::FindFlags Flags() const;
  void ShowFound(bool found);

  QPlainTextEdit* editor_;
  QLineEdit* findEdit_;
  QWidget* replaceRow_;
  QLineEdit* replaceEdit_;
  QCheckBox* matchCaseBox_;
  QLabel* findStatus_;
  bool replacing_ = false;  // the text changes by "Заменить все" itself
};

}  // namespace tavrelo
