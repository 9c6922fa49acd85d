#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavrelo {

// The find bar under the template editor (Ctrl+F): the next or the previous place of a text, with or
// without regard to case, going round at the end. Escape closes it and gives the editor the focus back.
class FindBar : public QWidget {
  Q_OBJECT

 public:
  FindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

  // Shows the bar with the editor's selection (one line of it) as the text to find, ready to type over.
  void Open();
  // Selects the next (previous) place from the caret; false when the text is nowhere.
  bool FindNext();
  bool FindPrevious();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Find(bool backward, bool fromSelectionStart);
  void ShowFound(bool found);

  QPlainTextEdit* editor_;
  QLineEdit* findEdit_;
  QCheckBox* matchCaseBox_;
  QLabel* findStatus_;
};

}  // namespace tavrelo
