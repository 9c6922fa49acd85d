/*
 * Lists findings over a pane as a child widget and watches the application's events to know when
 * to close. The filter is installed on construction but passes everything through until Open has
 * shown the list. Choosing an entry closes the list first and then emits its row.
 */
#include "app/editor/FindingsPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace tavrelo {

FindingsPopup::FindingsPopup(QWidget* pane, const QWidget* above) : QListWidget(pane), above_(above) {
  setObjectName(QStringLiteral("checkFindings"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWordWrap(true);
  setFrameShape(QFrame::Box);
  // A widget inside the window, not a window of its own: nothing to grab, so every click outside reaches
  // its target, and the application's events tell when to close.
  qApp->installEventFilter(this);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The row is read before close. WA_DeleteOnClose defers the deletion to the event loop, so
    // emitting afterwards still works.
    const int chosenRow = row(item);
    close();
    emit chosen(chosenRow);
  });
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const int chosenRow = row(item);
    close();
    emit chosen(chosenRow);
  });
}

void FindingsPopup::Open() {
  auto* pane = parentWidget();
  const int bottom = above_->mapTo(pane, QPoint(0, 0)).y();
  // Three entries give 60 + 66 = 126 pixels, eleven reach the limit of 300; the list never rises
  // above the pane's top.
  const int height = std::min({60 + 22 * count(), 300, bottom});
  setGeometry(0, bottom - height, pane->width(), height);
  show();
  raise();
  setFocus();
  setCurrentRow(0);
}

bool FindingsPopup::eventFilter(QObject* watched, QEvent* event) {
  if (!isVisible()) return QListWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      const QPoint here = mapFromGlobal(press->globalPosition().toPoint());
      if (!rect().contains(here)) close();
      break;
    }
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
      }
      break;
    case QEvent::WindowDeactivate:
      // Other windows' deactivation also passes here and is ignored.
      if (watched == window()) close();
      break;
    default:
      break;
  }
  return QListWidget::eventFilter(watched, event);
}

}  // namespace tavrelo
