#pragma once

// What the desktop program asks of the desktop: error boxes, file dialogs, questions, opening a file in
// another program. The window goes through this seam so that tests can answer instead.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/SaveQuestionDialog.h"
#include "base/Diagnostics.h"

class QFileDialog;
class QWidget;

namespace tavrelo {

// The filter entries of the shared open and save dialogs.
enum class FileFilter { kText = 0, kMacros = 1, kAll = 2 };
// The entry a dialog starts with: templates are text or HTML files.
QString FileFilterEntry(FileFilter filter);

// The save dialog as SaveFileName shows it: proposing "proposal" (a file, whose name and extension it
// keeps, or a folder) with the filter of "filter" chosen.
std::unique_ptr<QFileDialog> SaveFileDialog(QWidget* parent, FileFilter filter, const QString& proposal);

class UiServices {
 public:
  virtual ~UiServices() = default;
  virtual void ShowError(QWidget* parent, const QString& message);
  // Something the user should know and the program went on past (characters lost in reading a file).
  virtual void ShowWarning(QWidget* parent, const QString& message);
  // Empty when the user cancels. The open dialog starts in "folder"; the save dialog proposes "proposal",
  // a file name or a folder (see project/FileDialogs.h).
  virtual QString OpenFileName(QWidget* parent, FileFilter filter, const QString& folder);
  virtual QString SaveFileName(QWidget* parent, FileFilter filter, const QString& proposal);
  // A folder to read, starting in "folder"; empty when the user cancels.
  virtual QString OpenFolderName(QWidget* parent, const QString& caption, const QString& folder);
  // The save-changes question.
  virtual SaveAnswer AskSave(QWidget* parent, const QString& question);
  // A yes-or-no question; true for yes. "Нет" is the default, so that Enter changes nothing.
  virtual bool Confirm(QWidget* parent, const QString& question);
  // A question with several answers and "Отмена": the index of the answer chosen, -1 for "Отмена" (also
  // Escape, or closing the box). The first answer is the default.
  virtual int Choose(QWidget* parent, const QString& question, const QStringList& answers);
  // The about box; true when the user asks for the help file.
  virtual bool ShowAbout(QWidget* parent, const QString& text);
  // Opens a file in the program the desktop has for it (xdg-open). When there is none, or it cannot be
  // started, a warning says so, as soon as that is known.
  virtual void OpenExternally(QWidget* parent, const QString& path);

  // Runs "action"; an Error it throws is shown in an error box and the program goes on with the state the
  // action reached. False when it threw.
  bool Attempt(QWidget* parent, const std::function<void()>& action);
  // What a command had to tell: each error in an error box, each warning and note in a warning box, in
  // order.
  void ShowDiagnostics(QWidget* parent, const Diagnostics& diagnostics);
};

}  // namespace tavrelo
