#pragma once

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <string>

#include "similarity/CheckerShingles.h"
#include "similarity/SharedFragments.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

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
  // The shingle length of the options page, which the page's own length starts at and returns to
  // whenever the options change it.
  void ShowShingleWords(int32_t words);
  // How the options page counts new text; the page says how much of the second text is new by it.
  void ShowCheckerProfile(const CheckerProfile& profile) { checker_ = profile; }

 signals:
  // The comparison has ended and comparisonResult_ shows its result or error.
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
  QLabel* comparisonIntro_;
  QPushButton* loadFirstButton_;
  QPushButton* loadSecondButton_;
  QPushButton* compareButton_;
  QCheckBox* compareStopWordsCheck_;
  QCheckBox* compareLemmatizeCheck_;
  QSpinBox* compareShingleWordsSpin_;
  QPlainTextEdit* firstText_;
  QPlainTextEdit* secondText_;
  QLabel* comparisonResult_;
  QLabel* comparisonNovelty_;
  CheckerProfile checker_;
  QLabel* firstName_;
  QLabel* secondName_;
  QLabel* fragmentCount_;
  QPushButton* nextFragmentButton_;
  SharedFragments shared_;
  size_t nextPair_ = 0;
  uint64_t textChanges_ = 0;  // edits and loads of either text, so that a comparison knows it is stale
};

}  // namespace tavrelo
