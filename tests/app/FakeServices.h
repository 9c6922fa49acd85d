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
  void ShowWarning(QWidget*, const QString& message) override { warnings << message; }
  QString OpenFileName(QWidget*, FileFilter filter, const QString& folder) override {
    filters << filter;
    openFolders << folder;
    return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
  }
  QString SaveFileName(QWidget*, FileFilter filter, const QString& proposal) override {
    filters << filter;
    saveProposals << proposal;
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
  }
  QString OpenFolderName(QWidget*, const QString& caption, const QString&) override {
    folderCaptions << caption;
    return folders.isEmpty() ? QString() : folders.takeFirst();
  }
  SaveAnswer AskSave(QWidget*, const QString& question) override {
    questions << question;
    return answers.isEmpty() ? SaveAnswer::kDontSave : answers.takeFirst();
  }
  bool Confirm(QWidget*, const QString& question) override {
    confirmations << question;
    return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
  }
  int Choose(QWidget*, const QString& question, const QStringList& answers) override {
    choices << question;
    choiceAnswers << answers;
    return chosen.isEmpty() ? 0 : chosen.takeFirst();
  }
  bool ShowAbout(QWidget*, const QString& text) override {
    about << text;
    return false;
  }
  void OpenExternally(QWidget*, const QString& path) override { opened << path; }

  QStringList errors, warnings, openFiles, saveFiles, questions, opened, confirmations, choices, about;
  QStringList openFolders, saveProposals;  // where each dialog started
  QStringList folders, folderCaptions;     // what the folder dialog answers, in order, and what it asked
  QList<QStringList> choiceAnswers;        // the answers each Choose offered
  QList<int> chosen;                       // what Choose answers, in order; the first answer when empty
  QList<bool> confirmAnswers;
  QList<FileFilter> filters;
  QList<SaveAnswer> answers;
};

inline QString Path(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

}  // namespace tavrelo
