#pragma once

#include <QListWidget>

namespace tavrelo {

// A list of the template check's findings laid over the editor pane, as a menu is: a click on an entry,
// or Enter, chooses it; Escape, or a click anywhere outside it, closes the list, and that click goes on
// to what it was aimed at. It deletes itself when closed.
class FindingsPopup : public QListWidget {
  Q_OBJECT

 public:
  // A child of "pane", which it covers from the top of "above" upwards, as far as its entries need.
  FindingsPopup(QWidget* pane, const QWidget* above);
  // Places the list and gives it the focus, once its entries are in.
  void Open();

 signals:
  void chosen(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget* above_;
};

}  // namespace tavrelo
