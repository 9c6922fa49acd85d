#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "similarity/SharedFragments.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavrelo {

class BackgroundWork;
class UiServices;

// "Сравнение текстов": two texts, typed or loaded, compared by the shingle measure of the generation run.
class ComparisonPage : public QWidget {
  Q_OBJECT

 public:
  // "home" is the program folder, where the open dialog starts until a text was loaded.
  ComparisonPage(UiServices& services, std::filesystem::path home, QWidget* parent = nullptr);

  void LoadFirstText();
  void LoadSecondText();
  void Compare();
  bool comparing() const;

 signals:
  // The comparison has ended and comparisonResult shows its result or error.
  void compared();

 private:
  void Load(QPlainTextEdit* memo);
  // Marks what the texts share; "Следующий общий фрагмент" steps through it in both at once.
  void ShowFragments(const SharedFragments& shared);
  void ClearFragments();
  void ShowNextFragment();

  UiServices& services_;
  std::filesystem::path home_;
  std::string lastFile_;  // the text last loaded, where the next open dialog starts
  BackgroundWork* work_;
  QLabel* comparisonIntro;
  QPushButton* loadFirstButton;
  QPushButton* loadSecondButton;
  QPushButton* compareButton;
  QCheckBox* compareStopWordsCheck;
  QCheckBox* compareLemmatizeCheck;
  QPlainTextEdit* firstText;
  QPlainTextEdit* secondText;
  QLabel* comparisonResult;
  QLabel* firstName;
  QLabel* secondName;
  QLabel* fragmentCount;
  QPushButton* nextFragmentButton;
  SharedFragments shared_;
  size_t nextPair_ = 0;
};

}  // namespace tavrelo
