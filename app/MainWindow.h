#pragma once

#include <QWidget>
#include <filesystem>

#include "project/Workspace.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace tavrelo {

class Banner;
class ComparisonPage;
class DictionaryPage;
class OptionsPage;
class GenerationRun;
class MacroHighlighter;
class MacroPanel;
class ProgressPage;
class TemplateEditor;
class UiServices;

// The main window: owns the working state and every page. Creating it runs the start-up sequence;
// closing it asks about unsaved work and stores the settings.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow(std::filesystem::path home, UiServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  Workspace& workspace() { return ws_; }
  // The text changed mark: the editor's text differs from the last loaded or saved file.
  bool textChanged() const;

  // Handlers, one per command; toolbar buttons, menu items and shortcuts that do the same call the same.
  void bGoClick();
  void bOKClick();
  void bTextClearClick();
  void bTextLoadClick();
  bool bTextSaveClick();
  void bTempLoadClick();
  bool bTempSaveClick();
  void bTempClearClick();
  void bGetTagsClick();
  void bGetTags2Click();
  void bGetSynsClick();
  void bOptionsClick();
  void bApplyOptionsClick();
  void bCancelOptionsClick();
  void Image1Click();
  void Label20Click();
  void SplitMoved();

  // The file the banner picture opens, in the program's own folder until the project has a public page.
  static constexpr const char* kHomePage = "README.md";

 protected:
  void closeEvent(QCloseEvent* event) override;  // the save questions, then the shutdown
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildUi();
  QWidget* BuildEditorPage();
  void BuildToolbar(QWidget* group);
  void ApplyToolbarRule();
  void FormCreate();
  bool FormClose();
  void FormDestroy();
  void ShowError(const QString& message);
  void RefreshPathLabel();
  std::string TemplateText() const;  // the editor's lines, each followed by CR LF

  Workspace ws_;
  UiServices& services_;
  GenerationRun* run_ = nullptr;
  bool closeAfterRun_ = false;
  bool shutDown_ = false;

 public:
  Banner* banner = nullptr;
  QStackedWidget* Pages = nullptr;
  QTabWidget* Page1 = nullptr;
  QSplitter* Split = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QWidget* ToolBar1 = nullptr;
  QHBoxLayout* toolbarRows[2] = {};
  QToolButton* ToolButton3 = nullptr;
  QToolButton* bTextLoad = nullptr;
  QToolButton* bTextSave = nullptr;
  QToolButton* bTextCut = nullptr;
  QToolButton* bTextCopy = nullptr;
  QToolButton* bTextPaste = nullptr;
  QToolButton* bGetTags = nullptr;
  QToolButton* bGetSyns = nullptr;
  QToolButton* bOptions = nullptr;
  TemplateEditor* eText = nullptr;
  MacroHighlighter* highlighter = nullptr;
  QLabel* sLT = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* N1 = nullptr;
  MacroPanel* panel = nullptr;
  ProgressPage* progress = nullptr;
  ComparisonPage* comparison = nullptr;
  DictionaryPage* dictionaryPage = nullptr;
  OptionsPage* options = nullptr;
};

}  // namespace tavrelo
