/*
 * Puts questions, messages and file dialogs in front of the user and hands files to the desktop.
 * Confirm, Choose and ShowAbout go through one helper that returns the index of the clicked
 * button, and each turns that index into its own answer. The dialogs that open and save files
 * share one filter string. Attempt and ShowDiagnostics turn the core's errors and findings into
 * message boxes, while OpenExternally does not wait for the program it starts and reports a
 * failure later.
 */
#include "app/UiServices.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include "app/Qt1251.h"
#include "app/SaveQuestionDialog.h"
#include "base/Errors.h"

namespace tavrelo {
namespace {

// FileFilterEntry picks an entry by the number of the FileFilter value, so the order here must
// follow that enum: 0 gives the texts, 1 the macro files, 2 all files.
const QString kFilter =
    QStringLiteral("Текстовые файлы и HTML (*.txt *.html *.htm);;Файлы с макросами (*.tag);;Все файлы (*)");

// The dialogs propose ".txt" or ".tag" when the user types a name without an extension.
QString WithExtension(QString name, FileFilter filter) {
  // "garden" becomes "garden.txt", or "garden.tag" for macros; "garden.html" stays as it is.
  if (name.isEmpty() || filter == FileFilter::kAll || !QFileInfo(name).suffix().isEmpty()) return name;
  return name + (filter == FileFilter::kMacros ? QStringLiteral(".tag") : QStringLiteral(".txt"));
}

// Why xdg-open could not open a file, by its exit status.
QString OpenFailure(int exitCode) {
  switch (exitCode) {
    case 2:
      return QStringLiteral("файл не найден");
    case 3:
    case 4:
      return QStringLiteral("в системе нет программы, которая открыла бы файл такого типа");
    default:
      return QStringLiteral("xdg-open завершилась с кодом %1").arg(exitCode);
  }
}

// A message box with one button per answer; the index of the one clicked. Enter answers "byDefault";
// Escape, or closing the box, answers the last.
int Ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text, const char* name,
        const QStringList& answers, int byDefault) {
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  box.setObjectName(QLatin1String(name));
  QList<QPushButton*> buttons;
  for (const QString& answer : answers) buttons << box.addButton(answer, QMessageBox::AcceptRole);
  box.setDefaultButton(buttons.at(byDefault));
  // The buttons all have the same role, so with several of them QMessageBox could not find the one
  // for Escape by itself. answers must not be empty, and byDefault must be an index in it.
  box.setEscapeButton(buttons.last());
  box.exec();
  // The index is -1 when no button was clicked, which then counts as the last answer: index 2 of
  // three.
  const auto clicked = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
  return clicked < 0 ? static_cast<int>(buttons.size()) - 1 : static_cast<int>(clicked);
}

}  // namespace

QString FileFilterEntry(FileFilter filter) {
  return kFilter.split(QStringLiteral(";;")).at(static_cast<int>(filter));
}

void UiServices::ShowError(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QStringLiteral("Ошибка"), message);
}

void UiServices::ShowWarning(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QStringLiteral("Предупреждение"), message);
}

QString UiServices::OpenFileName(QWidget* parent, FileFilter filter, const QString& folder) {
  QString selected = FileFilterEntry(filter);
  return QFileDialog::getOpenFileName(parent, QString(), folder, kFilter, &selected);
}

std::unique_ptr<QFileDialog> SaveFileDialog(QWidget* parent, FileFilter filter, const QString& proposal) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(kFilter.split(QStringLiteral(";;")));
  // The filter first: choosing one gives the proposed name the filter's first extension ("garden.html"
  // would become "garden.txt"), so the name comes after it.
  dialog->selectNameFilter(FileFilterEntry(filter));
  const QFileInfo proposed(proposal);
  // A folder is only opened; for a file its folder is opened and its name filled in.
  if (proposed.isDir()) {
    dialog->setDirectory(proposal);
  } else {
    dialog->setDirectory(proposed.absolutePath());
    dialog->selectFile(proposed.fileName());
  }
  return dialog;
}

QString UiServices::SaveFileName(QWidget* parent, FileFilter filter, const QString& proposal) {
  const std::unique_ptr<QFileDialog> dialog = SaveFileDialog(parent, filter, proposal);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return WithExtension(dialog->selectedFiles().constFirst(), filter);
}

QString UiServices::OpenFolderName(QWidget* parent, const QString& caption, const QString& folder) {
  return QFileDialog::getExistingDirectory(parent, caption, folder);
}

SaveAnswer UiServices::AskSave(QWidget* parent, const QString& question) {
  SaveQuestionDialog dialog(parent);
  return dialog.Ask(question);
}

bool UiServices::Confirm(QWidget* parent, const QString& question) {
  // "Нет" is both the default and the last answer, so Escape and closing the box give false; only
  // "Да", index 0, gives true.
  return Ask(parent, QMessageBox::Question, QStringLiteral("Tavrelo"), question, "confirmBox",
             {QStringLiteral("Да"), QStringLiteral("Нет")}, 1) == 0;
}

int UiServices::Choose(QWidget* parent, const QString& question, const QStringList& answers) {
  // "Отмена" goes after the caller's answers: with two of them it has index 2, which is not below
  // 2 and gives -1.
  const int answer = Ask(parent, QMessageBox::Question, QStringLiteral("Tavrelo"), question, "chooseBox",
                         answers + QStringList{QStringLiteral("Отмена")}, 0);
  return answer < answers.size() ? answer : -1;
}

bool UiServices::ShowAbout(QWidget* parent, const QString& text) {
  return Ask(parent, QMessageBox::Information, QStringLiteral("О программе"), text, "aboutBox",
             {QStringLiteral("Справка"), QStringLiteral("Закрыть")}, 1) == 0;
}

void UiServices::OpenExternally(QWidget* parent, const QString& path) {
  // xdg-open picks the program the desktop has for the file; it says by its exit status when there is
  // none. It may run as long as that program does, so it is watched, not waited for.
  auto* opener = new QProcess;
  // The window may be gone before xdg-open ends; the pointer is then null and the warning opens
  // without a parent.
  QPointer<QWidget> window(parent);
  auto fail = [this, window, path](const QString& why) {
    ShowWarning(window, QStringLiteral("Не удалось открыть «%1»: %2.").arg(path, why));
  };
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fail](QProcess::ProcessError error) {
    // A crash is left to finished, which deletes opener; a failed start never reaches finished, so
    // this branch deletes it.
    if (error != QProcess::FailedToStart) return;
    fail(QStringLiteral("не найдена программа xdg-open, которая выбирает программу для файла"));
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, fail](int exitCode, QProcess::ExitStatus status) {
                     if (status == QProcess::NormalExit && exitCode != 0) fail(OpenFailure(exitCode));
                     opener->deleteLater();
                   });
  // Started last, when both connections are there to hear even an immediate failure.
  opener->start(QStringLiteral("xdg-open"), {path});
}

// True means that no Error came out, so an action that returned early at a refused question counts
// as done too. Other exceptions pass through to the caller.
bool UiServices::Attempt(QWidget* parent, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const Error& e) {
    ShowError(parent, Utf8(e.what()));
    return false;
  }
}

void UiServices::ShowDiagnostics(QWidget* parent, const Diagnostics& diagnostics) {
  // One box after another, in the order of the list; an empty list shows nothing.
  for (const Diagnostic& diagnostic : diagnostics) {
    const QString text = Utf8(DiagnosticText(diagnostic));
    if (diagnostic.severity == Severity::kError) {
      ShowError(parent, text);
    } else {
      ShowWarning(parent, text);
    }
  }
}

}  // namespace tavrelo
