#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "base/Trash.h"
#include "commands/Collect.h"
#include "commands/Project.h"
#include "project/Workspace.h"

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;

namespace tavrelo {

class BackgroundWork;
class CopyPreviewDialog;
class Banner;
class ComparisonPage;
class DictionaryPage;
class EditorPane;
class Generation;
class HelpWindow;
class MacroPanel;
class OptionsPage;
class ProgressPage;
class UiServices;
enum class FileFilter;
class UndoSteps;

// The main window: owns the working state and every page, and wires them together. Creating it runs the
// start-up sequence; closing it asks about unsaved work and stores the settings.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow(std::filesystem::path home, UiServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  Workspace& workspace() { return ws_; }
  // Opens a file given on the command line: a macro file (".tag") into the macro set, any other file into
  // the editor, as the load commands do.
  void OpenFile(const std::filesystem::path& file);
  // The help file the about box offers (the user guide the installation ships).
  void SetHelpFile(std::filesystem::path file) { helpFile_ = std::move(file); }
  // Where a run's clearing moves the earlier articles (the desktop's trash); none: beside the folder.
  void SetTrash(TrashPlaces trash) { trash_ = std::move(trash); }
  // The editor's text differs from what the template's file held when last loaded or saved.
  bool isTemplateModified() const;
  // Where the Russian Hunspell dictionary is looked for; kInstalledHunspellFolder unless a test says
  // otherwise.
  void SetHunspellFolder(std::filesystem::path folder);

  // Handlers, one per command; toolbar buttons, menu items and shortcuts that do the same call the same.
  void StartRun();
  // "Сравнивать также с папкой…": asks for a folder of published texts, then runs, counting new text
  // against them too.
  void StartRunAgainstFolder();
  void StopOrLeaveRun();
  void ClearText();
  void OpenTextFile();
  // "Сохранить": into the file the template came from; a new template asks for a name, as "Сохранить как…"
  // always does.
  bool SaveText();
  bool SaveTextAs();
  void OpenMacroFile();
  // The same for the macro file.
  bool SaveMacros();
  bool SaveMacrosAs();
  // "Файл → Последние": opens a recent file, with the save question first.
  void OpenRecentFile(const std::filesystem::path& file);
  // Files dropped on the window: the first template and the first macro file among them are opened.
  void OpenDroppedFiles(const QStringList& files);
  // "Открыть папку статей": the folder the run writes its articles to, in the desktop's file manager.
  void OpenArticlesFolder();
  void ClearMacros();
  void CollectTemplateMacros();
  void CollectVariantMacros();
  void FindSynonymsInTemplate();
  // "Импорт спинтакса…": a spintax file becomes the template, its groups new macros of the set.
  void ImportSpintaxFile();
  // "Экспорт спинтакса…": the template with its macros' variants written as spintax.
  void ExportSpintaxFile();
  void ShowOptionsPage();
  void ApplyOptionsPage();
  void LeaveOptionsPage();
  // The banner picture and "Справка → О программе": the about box, which offers the help.
  void ShowAbout();
  // "Справка" (F1): the user guide in a window of the program.
  void OpenHelp();
  // The banner's dot: the dictionary tab shows, and stays.
  void RevealDictionary();
  // "Словарь синонимов": the dictionary tab shows, and opens.
  void ShowDictionary();
  void ApplyPanelWidth();

  // The help file when none is set: the user guide beside the program.
  static constexpr const char* kHelpFileName = "guide.ru.md";

 signals:
  // A generation run has ended and the run page shows its result.
  void runFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;  // the save questions, then the shutdown
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildUi();
  QMenuBar* BuildMenuBar();
  // Before "Файл → Последние" shows: the files that are gone are taken out, with a note.
  void FillRecentMenu();
  // The menu commands that act on the editor page work while it shows.
  void EnableEditorCommands(bool enabled);
  // The save question for the kind of "file" (template or macro file), then the file, unless cancelled.
  void AskAndOpenFile(const std::filesystem::path& file);
  // The file a save writes: "currentFile", or the one the user names when "askName" or there is none
  // (empty when the user cancels).
  QString FileToSave(const std::string& currentFile, FileFilter filter, bool askName);
  bool SaveTextFile(bool askName);
  bool SaveMacroFileAs(bool askName);
  QWidget* BuildEditorPage();
  void StartUpWindow();
  // The place the settings remember (or, for a window never placed, one by the screen's size), fitted into
  // the screen's available area; true when the window had no place of its own yet.
  bool PlaceWindow();
  // The window's place and the grid's column, into the workspace for the profile.
  void KeepPlace();
  // The editor's text is what the template's file holds now.
  void MarkTemplateSaved();
  // The title's "*": the template or the macro set holds unsaved changes.
  void UpdateChangedMark();
  // After an undo or a redo: the grid, the fields and the path label show the macro side anew.
  void ShowRestoredState();
  bool MayClose();
  void ShutDownWindow();
  // The template check, and the copy preview while it is open, run a moment after the last change,
  // beside the window's thread.
  void ScheduleCheck();
  // The template check on a worker; with "showFindings", its findings are shown once it is done.
  void StartCheck(bool showFindings = false);
  // "Проверить шаблон" (F7): the check at once, its findings shown when it is done.
  void CheckAndShowFindings();
  void ShowPreview();
  void StartPreview();
  // The template and the macro set as a run and the preview read them (the template as copies take it).
  Project ProjectInHand() const;
  // Before unsaved changes would be lost: the save question. False when the user cancels, or chose to
  // save and the save did not happen.
  bool MayLoseTextChanges();
  bool MayLoseMacroChanges();
  void LoadTextFile(const std::filesystem::path& file);
  // "Собрать метки" from the template or from the variants, as one undo step.
  void CollectInto(CollectOptions options);
  // What a command had to tell: errors and warnings in boxes, a note in the strip under the editor.
  void ShowDiagnostics(const Diagnostics& diagnostics);
  void LoadMacros(const std::filesystem::path& file);
  // The saved options of "Найти Синонимы" in its menu, word forms greyed out where they cannot be had.
  void ShowSynonymOptions();
  // A run, also against a folder of published texts when "published" is not empty.
  void RunAgainst(const std::filesystem::path& published);
  // The history's part of the options page (MainWindowHistory.cpp).
  // What it holds, after "news" of what was just done, when given.
  void ShowHistorySummary(const QString& news = {});
  void AddPublishedToHistory();
  void ForgetLastHistoryAddition();
  void ClearHistory();
  // The run page's "Убрать эти копии из истории".
  void ForgetRunFromHistory();

  Workspace ws_;
  UiServices& services_;
  BackgroundWork* work_;
  BackgroundWork* checkWork_;
  QTimer* checkTimer_;
  CopyPreviewDialog* preview_ = nullptr;
  BackgroundWork* previewWork_;
  BackgroundWork* historyWork_;  // adding published texts to the history
  uint64_t recordedRun_ = 0;     // the last run's number in the history, when it added copies
  uint64_t previewSeed_;  // one seed for the preview, so that random variants do not change at every edit
  std::shared_ptr<Generation> run_;
  bool closeAfterRun_ = false;
  bool closeAgreed_ = false;  // the save questions of a close were answered; the close waits for the run
  bool shutDown_ = false;
  std::filesystem::path helpFile_;
  TrashPlaces trash_;
  HelpWindow* help_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QList<QAction*> editorCommands_;  // see EnableEditorCommands

  Banner* banner_;
  // The pages of pageStack_: workPage_ (its tabs: editorPage_, comparison_, dictionary_), progress_ and
  // options_.
  QStackedWidget* pageStack_;
  QWidget* workPage_;
  QWidget* editorPage_;
  QTabWidget* workTabs_;
  QSplitter* panelSplitter_;
  EditorPane* editor_;
  UndoSteps* undo_;
  MacroPanel* panel_;
  ProgressPage* progress_;
  ComparisonPage* comparison_;
  DictionaryPage* dictionary_;
  OptionsPage* options_;
};

}  // namespace tavrelo
