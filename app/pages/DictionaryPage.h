#pragma once

#include <QWidget>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tavrelo {

class DictionaryEditor;
class UiServices;
class WordListModel;
struct Workspace;

// "Словарь синонимов": lists and searches the dictionary, adds entries and groups of synonyms, edits,
// deletes and links them. Every change is saved to base.dic at once.
class DictionaryPage : public QWidget {
  Q_OBJECT

 public:
  DictionaryPage(Workspace& workspace, UiServices& services, QWidget* parent = nullptr);
  ~DictionaryPage() override;

  // The user switched pages of the work area: the page starts on "Новое" with a fresh list.
  void Page1Change();
  void RefreshWordList();
  void bShowDicClick();
  void bFindWordClick();
  void BoxWordsClick();
  void bAddWordClick();
  void bAddNewWordsClick();
  void bEditWordClick();
  void bDelWordClick();
  void bSearchSynClick();
  void bLinkSynClick();
  void bAddSynClick();
  void bDelSynClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCurrentEntry();
  void RefreshSynonymList();
  // BoxSyn: the synonym candidates the editor holds for the current entry.
  void RefreshCandidates();
  // Runs a change; a failed save is shown, and the change stays in memory.
  template <typename Change>
  bool Changing(Change change);
  void Problem();

  QLineEdit* eFindWord;
  QPushButton* bFindWord;
  QCheckBox* bShowDic;
  QListView* BoxWords;
  QPushButton* SpeedButton2;
  QPushButton* SpeedButton3;
  QLabel* sDicSearch;
  QLabel* sDicCount;
  QStackedWidget* PageDic;
  QLineEdit* eNewWord;
  QPushButton* bAddWord;
  QButtonGroup* newMorphology;
  QLineEdit* eEditWord;
  QPushButton* bEditWord;
  QPushButton* bDelWord;
  QButtonGroup* editMorphology;
  QListWidget* BoxWordSyn;
  QPushButton* bDelSyn;
  QPushButton* bLinkSyn;
  QPushButton* bAddSyn;
  QLineEdit* eFindSyn;
  QPushButton* bSearchSyn;
  QListWidget* BoxSyn;
  QPlainTextEdit* eNewWords;
  QPushButton* bAddNewWords;
  QButtonGroup* groupMorphology;
  Workspace& ws_;
  UiServices& services_;
  std::unique_ptr<DictionaryEditor> editor_;
  WordListModel* model_;
};

}  // namespace tavrelo
