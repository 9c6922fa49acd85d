#include "app/editor/UndoSteps.h"

#include <QAbstractUndoItem>
#include <QTextCursor>
#include <QTextDocument>

#include "project/Workspace.h"

namespace tavrelo {

// The macro side of a step, in the document's undo history beside the step's text changes.
class UndoSteps::Step : public QAbstractUndoItem {
 public:
  Step(UndoSteps& steps, UndoableState before, UndoableState after)
      : steps_(steps), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { Put(after_, before_); }
  void redo() override { Put(before_, after_); }

 private:
  // Called while the document is in the middle of the undo: only the state changes here; what shows it
  // waits for the document's contentsChanged.
  void Put(const UndoableState& from, const UndoableState& to) {
    RestoreUndoableState(steps_.ws_, from, to);
    steps_.restoredPending_ = true;
  }

  UndoSteps& steps_;
  const UndoableState before_, after_;
};

UndoSteps::UndoSteps(std::function<QTextCursor()> caret, Workspace& workspace, QObject* parent)
    : QObject(parent), caret_(std::move(caret)), document_(caret_().document()), ws_(workspace) {
  connect(document_, &QTextDocument::contentsChanged, this, [this] {
    if (!restoredPending_) return;
    restoredPending_ = false;
    emit restored();
  });
}

void UndoSteps::Do(const std::function<void()>& change) {
  if (depth_ > 0) {
    change();
    return;
  }
  const UndoableState before = CurrentUndoableState(ws_);
  // Everything between the two ends of the edit block, text and the macro side's item, is one undo step;
  // begun at the caret, so that an undo puts the caret back there. Should "change" throw, the block still
  // ends, with what it did so far.
  struct Block {
    Block(QTextCursor cursor, int& depth) : cursor_(std::move(cursor)), depth_(depth) {
      ++depth_;
      cursor_.beginEditBlock();
    }
    ~Block() {
      cursor_.endEditBlock();
      --depth_;
    }
    QTextCursor cursor_;
    int& depth_;
  } block(caret_(), depth_);
  change();
  UndoableState after = CurrentUndoableState(ws_);
  if (after == before) return;
  document_->appendUndoItem(new Step(*this, before, std::move(after)));
}

}  // namespace tavrelo
