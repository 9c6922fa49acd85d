#pragma once

#include <QGroupBox>
#include <filesystem>

#include "base/TextEncoding.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavrelo {

class UiServices;

// "Не заменять при поиске синонимов": the user's protected words, a word a line, kept in the program
// folder; "Найти Синонимы" leaves them as they are. Saved by its button, and when the page is left with the
// list changed, as every change of the dictionary page is kept.
class ProtectedWordsBox : public QGroupBox {
  Q_OBJECT
 public:
  ProtectedWordsBox(std::filesystem::path home, UiServices& services, QWidget* parent = nullptr);
  // Reads the list from the program folder again.
  void Load();
  // Load, unless the list shown holds changes not saved yet.
  void Refresh();
  // "Сохранить список".
  void Save();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowState();

  std::filesystem::path home_;
  TextEncoding encoding_ = TextEncoding::kCp1251;  // the file's, kept when it is written back
  UiServices& services_;
  QPlainTextEdit* wordsEdit_;
  QPushButton* saveButton_;
  QLabel* stateLabel_;
};

}  // namespace tavrelo
