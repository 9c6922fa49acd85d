#include "app/UiServices.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "app/Qt1251.h"
#include "app/SaveQuestionDialog.h"
#include "base/Errors.h"

namespace tavrelo {
namespace {

const QString kFilter = QStringLiteral("Текстовые файлы (*.txt);;Файлы с макросами (*.tag);;Все файлы (*)");

QString FilterEntry(FileFilter filter) {
  return kFilter.split(QStringLiteral(";;")).at(static_cast<int>(filter));
}

// The dialogs propose ".txt" or ".tag" when the user types a name without an extension.
QString WithExtension(QString name, FileFilter filter) {
  if (name.isEmpty() || filter == FileFilter::kAll || !QFileInfo(name).suffix().isEmpty()) return name;
  return name + (filter == FileFilter::kMacros ? QStringLiteral(".tag") : QStringLiteral(".txt"));
}

}  // namespace

void UiServices::ShowError(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QStringLiteral("Ошибка"), message);
}

void UiServices::ShowWarning(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QStringLiteral("Предупреждение"), message);
}

QString UiServices::OpenFileName(QWidget* parent, FileFilter filter, const QString& folder) {
  QString selected = FilterEntry(filter);
  return QFileDialog::getOpenFileName(parent, QString(), folder, kFilter, &selected);
}

QString UiServices::SaveFileName(QWidget* parent, FileFilter filter, const QString& proposal) {
  QString selected = FilterEntry(filter);
  return WithExtension(QFileDialog::getSaveFileName(parent, QString(), proposal, kFilter, &selected), filter);
}

SaveAnswer UiServices::AskSave(QWidget* parent, const QString& question) {
  SaveQuestionDialog dialog(parent);
  return dialog.Ask(question);
}

bool UiServices::Confirm(QWidget* parent, const QString& question) {
  return QMessageBox::question(parent, QStringLiteral("Tavrelo"), question) == QMessageBox::Yes;
}

void UiServices::OpenExternally(const QString& pathOrUrl) {
  const QUrl url =
      pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
  QDesktopServices::openUrl(url);
}

bool UiServices::Attempt(QWidget* parent, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const Error& e) {
    ShowError(parent, Utf8(e.what()));
    return false;
  }
}

}  // namespace tavrelo
