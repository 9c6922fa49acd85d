#pragma once

#include <QObject>
#include <QTextCursor>
#include <functional>

class QTextDocument;

namespace tavrelo {

struct Workspace;

// The window's one undo history, kept in the template editor's document so that the editor's own Ctrl+Z
// and Ctrl+Y walk it: what a command does to the template and to the macro side (the set, and the files
// the template and the set belong to, see UndoableState) is one step, taken back and done again as one.
class UndoSteps : public QObject {
  Q_OBJECT

 public:
  // "caret" gives the editor's caret, in the document whose history this is; an undo puts the caret back
  // where it stood when the step began. The document and "workspace" must outlive the history.
  UndoSteps(std::function<QTextCursor()> caret, Workspace& workspace, QObject* parent = nullptr);

  // Runs "change" as one step. Its text changes must edit the document (EditorPane::ReplaceText,
  // InsertAtCaret), never set it anew, which empties the history, and it must show no dialog (the step is
  // open meanwhile). A step run inside a step joins it.
  void Do(const std::function<void()>& change);

 signals:
  // An undo or a redo has put back the macro side, and the document is whole again: what shows the set
  // and the files' names must show them anew.
  void restored();

 private:
  class Step;

  std::function<QTextCursor()> caret_;
  QTextDocument* document_;
  Workspace& ws_;
  int depth_ = 0;
  bool restoredPending_ = false;
};

}  // namespace tavrelo
