#pragma once

#include <QList>
#include <QStringList>
#include <filesystem>

#include "app/UiServices.h"

namespace tavrelo {

// Answers the desktop's dialogs for the tests and records what was asked.
class FakeServices : public UiServices {
 public:
  void ShowError(QWidget*, const QString& message) override { errors << message; }
  QString OpenFileName(QWidget*, FileFilter filter) override {
    filters << filter;
    return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
  }
  QString SaveFileName(QWidget*, FileFilter filter) override {
    filters << filter;
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
  }
  int AskSave(QWidget*, const QString& question) override {
    questions << question;
    return answers.isEmpty() ? 0 : answers.takeFirst();
  }
  bool Confirm(QWidget*, const QString& question) override {
    confirmations << question;
    return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
  }
  void OpenExternally(const QString& path) override { opened << path; }

  QStringList errors, openFiles, saveFiles, questions, opened, confirmations;
  QList<bool> confirmAnswers;
  QList<FileFilter> filters;
  QList<int> answers;
};

inline QString Path(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

}  // namespace tavrelo
