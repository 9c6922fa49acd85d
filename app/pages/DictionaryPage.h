#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

class QButtonGroup;
class QFrame;
class QProgressBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tavrelo {

class BackgroundWork;
class ProtectedWordsBox;
class DictionaryEditor;
class UiServices;
class WordListModel;
struct Workspace;

// "Словарь синонимов": lists and searches the dictionary, adds entries and groups of synonyms, edits,
// deletes and links them, imports a thesaurus or a synonym list and exports the links. Every change is
// saved to base.dic at once. While the dictionary is empty and the Russian thesaurus is installed, the page
// offers to import it.
class DictionaryPage : public QWidget {
  Q_OBJECT

 public:
  DictionaryPage(Workspace& workspace, UiServices& services, QWidget* parent = nullptr);
  ~DictionaryPage() override;

  // The user switched pages of the work area: the page starts on "Новое" with a fresh list.
  void StartAfresh();
  void RefreshWordList();
  void ShowAllToggled();
  void FindEntries();
  void ShowChosenEntry();
  void AddEntry();
  void AddGroup();
  void ApplyEntry();
  void DeleteEntry();
  void SearchCandidates();
  void LinkCandidate();
  void AddCandidate();
  void UnlinkSynonym();
  // "Импорт…": a thesaurus or a synonym list, read on a worker thread with a progress bar when the file is
  // large, then added and saved; the summary is shown under the buttons.
  void ImportDictionary();
  // "Экспорт…": the links as a synonym list in Windows-1251.
  void ExportDictionary();
  // The offer's "Импортировать тезаурус".
  void ImportThesaurus();
  // Where the page looks for the thesaurus it offers (tests point it elsewhere).
  void SetThesaurusPath(const std::filesystem::path& path);

 signals:
  // An import has ended, added or refused; its summary or its error has been shown.
  void importFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCurrentEntry();
  void RefreshSynonymList();
  // candidateList_: the synonym candidates the editor holds for the current entry.
  void RefreshCandidates();
  // Runs a change; a failed save is shown, and the change stays in memory.
  template <typename Change>
  bool Changing(Change change);
  void Problem();
  void StartImport(const std::filesystem::path& file);
  void ShowThesaurusOffer();

  QLineEdit* entrySearchEdit_;
  QPushButton* findEntriesButton_;
  QCheckBox* showAllCheck_;
  QListView* entryList_;
  QPushButton* newEntryButton_;
  QPushButton* newGroupButton_;
  QLabel* searchStatus_;
  QLabel* entryCount_;
  QStackedWidget* entryPages_;
  QLineEdit* newEntryEdit_;
  QPushButton* addEntryButton_;
  QButtonGroup* newMorphology_;
  QLineEdit* entryEdit_;
  QPushButton* applyEntryButton_;
  QPushButton* deleteEntryButton_;
  QButtonGroup* editMorphology_;
  QListWidget* synonymList_;
  QPushButton* unlinkSynonymButton_;
  QPushButton* linkCandidateButton_;
  QPushButton* addCandidateButton_;
  QLineEdit* candidateSearchEdit_;
  QPushButton* searchCandidatesButton_;
  QListWidget* candidateList_;
  QPlainTextEdit* newGroupEdit_;
  QPushButton* addGroupButton_;
  QButtonGroup* groupMorphology_;
  QFrame* thesaurusOffer_;
  QLabel* thesaurusNote_;
  QPushButton* importThesaurusButton_;
  QPushButton* importDictionaryButton_;
  QPushButton* exportDictionaryButton_;
  QProgressBar* importProgress_;
  QLabel* importSummary_;
  ProtectedWordsBox* protectedWords_;
  Workspace& ws_;
  UiServices& services_;
  // Where the next dialogs open: the files last imported and exported. An export never proposes the file
  // just imported, which it would overwrite.
  std::string lastImport_, lastExport_;
  std::unique_ptr<DictionaryEditor> editor_;
  WordListModel* model_;
  BackgroundWork* work_;
};

}  // namespace tavrelo
