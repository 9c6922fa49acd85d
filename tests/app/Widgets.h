#pragma once

// Reaching the program's controls as a user's script would: by their object names.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtGlobal>
#include <functional>

#include "app/MainWindow.h"
#include "app/editor/MacroPanel.h"
#include "app/editor/TemplateEditor.h"

namespace tavrelo {

// The control of that name and class under "root"; the test stops when there is none.
template <typename T>
T* Find(const QObject& root, const char* name) {
  T* found = root.findChild<T*>(QLatin1String(name));
  if (found == nullptr) qFatal("no %s named %s", T::staticMetaObject.className(), name);
  return found;
}

// Types "text" as key presses that carry their characters, as a keyboard layout delivers the letters that
// QTest::keyClicks cannot name (Cyrillic, "Ω").
inline void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &press);
  }
}

inline TemplateEditor* Editor(const MainWindow& w) {
  return Find<TemplateEditor>(w, "templateEditor");
}

// The editor's text is what the template's file holds: as if it had just been saved.
inline void MarkTemplateUnchanged(MainWindow& w) {
  w.workspace().templateFile.saved = Editor(w)->toPlainText().toStdString();
}

// Puts "text" into the editor as what the template's file holds: where a test starts, not an edit of the
// user's (the undo history starts afresh too).
inline void SetTemplateUnchanged(MainWindow& w, const QString& text) {
  w.workspace().templateFile.saved = text.toStdString();
  Editor(w)->setPlainText(text);
}

// The names in the macro grid, top to bottom.
inline QStringList GridNames(const MainWindow& w) {
  QStringList names;
  auto* grid = Find<QTableWidget>(w, "macroGrid");
  for (int row = 0; row < grid->rowCount(); ++row) names << grid->item(row, 0)->text();
  return names;
}

inline MacroPanel& Panel(const MainWindow& w) {
  return *w.findChild<MacroPanel*>();
}

// Starts a run with "Размножить", does "whileRunning" at once, while the run is at its very beginning,
// and waits until the run page shows the result.
inline bool RunAndWait(MainWindow& w, const std::function<void()>& whileRunning = {}) {
  QSignalSpy finished(&w, &MainWindow::runFinished);
  Find<QPushButton>(w, "runButton")->click();
  if (whileRunning) whileRunning();
  return finished.wait(60000);
}

}  // namespace tavrelo
