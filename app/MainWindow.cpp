/*
 * Puts the main window together and carries out its commands on one shared workspace, ws_, which
 * holds the macros, preferences, file paths and window place. Signals from the editor, the macro
 * panel and the pages arrive at the methods here, which change ws_ and then refresh the widgets
 * that show it. Checks, previews and runs get copies of the project and work on other threads, and
 * their results come back to this thread. Commands that change text and macros together do so in
 * one undo step. While run_ is set a generation run is under way, and closing the window has to
 * wait for it.
 */
#include "app/MainWindow.h"

#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/BackgroundWork.h"
#include "app/Banner.h"
#include "app/HelpWindow.h"
#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/RunReports.h"
#include "app/Theme.h"
#include "app/UiServices.h"
#include "app/editor/CopyPreviewDialog.h"
#include "app/editor/EditorPane.h"
#include "app/editor/MacroPanel.h"
#include "app/editor/UndoSteps.h"
#include "app/pages/ComparisonPage.h"
#include "app/pages/DictionaryPage.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/ProgressPage.h"
#include "base/Errors.h"
#include "base/Plural.h"
#include "base/ProgramFolder.h"
#include "base/TextFile.h"
#include "commands/Check.h"
#include "commands/Generate.h"
#include "commands/Preview.h"
#include "commands/RunEstimate.h"
#include "commands/Spintax.h"
#include "commands/StartUp.h"
#include "commands/Synonyms.h"
#include "project/FileDialogs.h"
#include "project/Options.h"
#include "project/Profile.h"

namespace tavrelo {

// BuildUi() must come before StartUpWindow(), which fills the widgets it creates. The preview seed
// is drawn once here, so each preview this window asks for is given the same one.
MainWindow::MainWindow(std::filesystem::path home, UiServices& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      work_(new BackgroundWork(this)),
      checkWork_(new BackgroundWork(this)),
      checkTimer_(new QTimer(this)),
      previewWork_(new BackgroundWork(this)),
      historyWork_(new BackgroundWork(this)),
      previewSeed_(ProcessRandom().Below(UINT64_MAX)) {
  ws_.home = std::move(home);
  // Each start() begins the 300 ms anew, so the check comes only after a pause: edits at 0, 100
  // and 200 ms lead to one check at 500 ms.
  checkTimer_->setSingleShot(true);
  checkTimer_->setInterval(300);
  connect(checkTimer_, &QTimer::timeout, this, [this] {
    StartCheck();
    // A hidden preview is left alone, as ShowPreview() asks for a fresh one when it is opened
    // again.
    if (preview_ != nullptr && preview_->isVisible()) StartPreview();
  });
  BuildUi();
  StartUpWindow();
}

MainWindow::~MainWindow() {
  // The work in the background holds copies of what it reads, never the workspace; the workers wait for it
  // as they go with the window's children, and a run stops soon when asked to.
  if (run_) run_->RequestStop();
}

void MainWindow::BuildUi() {
  setObjectName(QStringLiteral("mainWindow"));
  setFont(GeorgiaFont(11));

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  banner_ = new Banner(this);
  connect(banner_, &Banner::pictureClicked, this, &MainWindow::ShowAbout);
  connect(banner_, &Banner::dotClicked, this, &MainWindow::RevealDictionary);
  root->addWidget(banner_);

  pageStack_ = new QStackedWidget(this);
  pageStack_->setObjectName(QStringLiteral("pageStack"));
  root->addWidget(pageStack_, 1);

  workPage_ = new QWidget;
  workPage_->setObjectName(QStringLiteral("workPage"));
  auto* work = new QVBoxLayout(workPage_);
  work->setContentsMargins(2, 2, 2, 2);
  workTabs_ = new QTabWidget(workPage_);
  workTabs_->setObjectName(QStringLiteral("workTabs"));
  work->addWidget(workTabs_);
  editorPage_ = BuildEditorPage();
  workTabs_->addTab(editorPage_, QStringLiteral("Редактор"));
  comparison_ = new ComparisonPage(services_, ws_.home);
  workTabs_->addTab(comparison_, QStringLiteral("Сравнение текстов"));
  dictionary_ = new DictionaryPage(ws_, services_);
  workTabs_->addTab(dictionary_, QStringLiteral("Словарь синонимов"));
  // Hidden until RevealDictionary(). The tab is found by its widget, so the order of the tabs can
  // change without breaking this.
  workTabs_->setTabVisible(workTabs_->indexOf(dictionary_), false);
  // Connected once the tabs are in, because adding the first tab already changes the current one.
  // From then on each switch of tabs calls StartAfresh(), whichever tab is chosen.
  connect(workTabs_, &QTabWidget::currentChanged, dictionary_, &DictionaryPage::StartAfresh);
  pageStack_->addWidget(workPage_);

  progress_ = new ProgressPage;
  connect(progress_, &ProgressPage::okClicked, this, &MainWindow::StopOrLeaveRun);
  connect(progress_, &ProgressPage::openArticlesClicked, this, &MainWindow::OpenArticlesFolder);
  connect(progress_, &ProgressPage::forgetRunClicked, this, &MainWindow::ForgetRunFromHistory);
  pageStack_->addWidget(progress_);

  options_ = new OptionsPage;
  connect(options_, &OptionsPage::applyClicked, this, &MainWindow::ApplyOptionsPage);
  connect(options_, &OptionsPage::cancelClicked, this, &MainWindow::LeaveOptionsPage);
  connect(options_, &OptionsPage::addPublishedClicked, this, &MainWindow::AddPublishedToHistory);
  connect(options_, &OptionsPage::forgetLastClicked, this, &MainWindow::ForgetLastHistoryAddition);
  connect(options_, &OptionsPage::clearHistoryClicked, this, &MainWindow::ClearHistory);
  pageStack_->addWidget(options_);

  root->setMenuBar(BuildMenuBar());
  // Also connected after the pages are added, for the same reason. The editor's commands are on
  // only while the work page shows, so neither a run nor the options page leaves them within
  // reach.
  connect(pageStack_, &QStackedWidget::currentChanged, this,
          [this] { EnableEditorCommands(pageStack_->currentWidget() == workPage_); });
  setAcceptDrops(true);
}

// The order of creation matters: the undo steps ask editor_ for the caret, and the macro panel
// takes the undo steps by reference, so the editor comes first and the panel last.
QWidget* MainWindow::BuildEditorPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("editorPage"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  editor_ = new EditorPane(ws_);
  undo_ = new UndoSteps([this] { return editor_->Caret(); }, ws_, this);
  connect(undo_, &UndoSteps::restored, this, &MainWindow::ShowRestoredState);
  connect(editor_, &EditorPane::clearRequested, this, &MainWindow::ClearText);
  connect(editor_, &EditorPane::loadRequested, this, &MainWindow::OpenTextFile);
  connect(editor_, &EditorPane::saveRequested, this, &MainWindow::SaveText);
  connect(editor_, &EditorPane::collectRequested, this, &MainWindow::CollectTemplateMacros);
  connect(editor_, &EditorPane::synonymsRequested, this, &MainWindow::FindSynonymsInTemplate);
  // This and the next two connections write straight into the preferences, where the next
  // FindSynonymsInTemplate() reads them. The level travels as the enum's number, the reverse of
  // the cast in ShowSynonymOptions().
  connect(editor_, &EditorPane::wordFormsChosen, this,
          [this](bool on) { ws_.preferences.SynonymWordForms = on; });
  connect(editor_, &EditorPane::stopWordsChosen, this,
          [this](bool on) { ws_.preferences.SynonymStopWords = on; });
  connect(editor_, &EditorPane::confidenceChosen, this,
          [this](int level) { ws_.preferences.SynonymLevel = static_cast<SynonymConfidence>(level); });
  connect(editor_, &EditorPane::dictionaryRequested, this, &MainWindow::ShowDictionary);
  connect(editor_, &EditorPane::optionsRequested, this, &MainWindow::ShowOptionsPage);
  // Every edit does two things: it restarts the countdown to the check, and it compares the text
  // with the saved one at once, so the title's mark does not lag behind.
  connect(editor_, &EditorPane::textEdited, this, &MainWindow::ScheduleCheck);
  connect(editor_, &EditorPane::textEdited, this, &MainWindow::UpdateChangedMark);
  connect(editor_, &EditorPane::previewRequested, this, &MainWindow::ShowPreview);
  connect(editor_, &EditorPane::spintaxImportRequested, this, &MainWindow::ImportSpintaxFile);
  connect(editor_, &EditorPane::spintaxExportRequested, this, &MainWindow::ExportSpintaxFile);
  connect(editor_, &EditorPane::filesDropped, this, &MainWindow::OpenDroppedFiles);

  panel_ = new MacroPanel(ws_, services_, *undo_, this);
  // Whatever shows the macro set anew, or selects another macro, re-marks the references in the editor.
  connect(panel_, &MacroPanel::macroSetShown, editor_, &EditorPane::RefreshHighlighting);
  connect(panel_, &MacroPanel::macroSetShown, this, &MainWindow::ScheduleCheck);
  connect(panel_, &MacroPanel::macroSetShown, this, &MainWindow::UpdateChangedMark);
  connect(editor_, &EditorPane::macroFindingChosen, panel_, &MacroPanel::SelectMacroRow);
  connect(panel_, &MacroPanel::goRequested, this, &MainWindow::StartRun);
  connect(panel_, &MacroPanel::loadRequested, this, &MainWindow::OpenMacroFile);
  connect(panel_, &MacroPanel::saveRequested, this, &MainWindow::SaveMacros);
  connect(panel_, &MacroPanel::clearRequested, this, &MainWindow::ClearMacros);
  connect(panel_, &MacroPanel::collectRequested, this, &MainWindow::CollectVariantMacros);

  panelSplitter_ = new QSplitter(Qt::Horizontal, page);
  panelSplitter_->setObjectName(QStringLiteral("panelSplitter"));
  panelSplitter_->setHandleWidth(4);
  // The panes take their new widths when the handle is released, not all through the drag, so
  // ApplyPanelWidth() does not run for each pixel.
  panelSplitter_->setOpaqueResize(false);
  panelSplitter_->setChildrenCollapsible(false);
  panelSplitter_->addWidget(editor_);
  panelSplitter_->addWidget(panel_->rightPanel());
  // The panel grows with the window too, the editor more.
  panelSplitter_->setStretchFactor(0, 3);
  // Of 400 extra pixels of window width about 300 go to the editor and 100 to the panel.
  panelSplitter_->setStretchFactor(1, 1);
  connect(panelSplitter_, &QSplitter::splitterMoved, this, &MainWindow::ApplyPanelWidth);
  column->addWidget(panelSplitter_, 1);
  // The macro panel's two parts sit apart: the right panel beside the editor, the fields under
  // both.
  column->addWidget(panel_->fieldsGroup());
  return page;
}

// Order matters here: StartUp() fills ws_ before any widget reads it, and the window gets its size
// before width() is used to share it out between editor and panel.
void MainWindow::StartUpWindow() {
  StartupResult start = StartUp(ws_);
  editor_->ShowPath(ws_.templateFile.path);
  editor_->LoadText(start.text);
  // The saved text is read back from the editor rather than taken from start.text, so anything
  // loading does to the text does not count as a change by the user.
  MarkTemplateSaved();
  editor_->SetWordWrap(ws_.preferences.WordWrap);
  ShowSynonymOptions();
  // A first window larger than the classic one gives the panel its share of the width.
  const bool firstPlace = PlaceWindow();
  // Multiplied before it is divided, as a whole-number ratio would drop its fraction. A window one
  // and a half times kFirstWindowWidth gives the panel one and a half times its stored width, and
  // std::max keeps it from falling below that width.
  const int panelWidth =
      firstPlace ? std::max(ws_.window.PanelWidth, width() * ws_.window.PanelWidth / kFirstWindowWidth)
                 : ws_.window.PanelWidth;
  // The editor is asked for at least 100 even where the panel would take nearly everything. A
  // window 1000 wide with a panel of 300 is split into 688 and 300.
  panelSplitter_->setSizes({std::max(100, width() - panelWidth - 12), panelWidth});
  panel_->setNameColumnWidth(ws_.window.NameColWidth);
  panel_->ApplySplitterRule();
  panel_->RefreshMacroGrid(/*reportErrors=*/false);  // start-up has collected them below
  panel_->LoadCurrentMacro();
  pageStack_->setCurrentWidget(workPage_);
  panel_->EnableCommands();
  comparison_->ShowShingleWords(ws_.preferences.ShingleWords);
  comparison_->ShowCheckerProfile(ws_.preferences.Checker);
  UpdateChangedMark();
  ShowDiagnostics(start.diagnostics);
  StartCheck();
}

// Applies the stored place and tells whether it was still the built-in one, which StartUpWindow()
// needs for the panel's width. The size given to move() and resize() is a frame corner and an
// inside size, the same pair KeepPlace() stores.
bool MainWindow::PlaceWindow() {
  const WindowState& w = ws_.window;
  QRect wanted(w.Left, w.Top, w.Width, w.Height);
  // The screen is the one under the middle of the stored place. If that monitor is no longer
  // connected, the primary screen is used and FitWindow() brings the window onto it.
  const QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // A window the user has never placed takes its place from the screen, whatever its size.
  const bool neverPlaced = w.Left == kFirstWindowLeft && w.Top == kFirstWindowTop &&
                           w.Width == kFirstWindowWidth && w.Height == kFirstWindowHeight;
  // On a free area of 1920 by 1080 at (0, 0), and with a classic size and a minimum smaller than
  // the result, this gives a window of 1440 by 932 at (240, 58), which FitWindow() leaves as it
  // is.
  if (neverPlaced && screen != nullptr) {
    wanted = layout::FirstWindowPlace(screen->availableGeometry(), {kFirstWindowWidth, kFirstWindowHeight});
  }
  const QRect place =
      screen == nullptr ? wanted : layout::FitWindow(wanted, screen->availableGeometry(), minimumSizeHint());
  move(place.topLeft());
  resize(place.size());
  return neverPlaced;
}

void MainWindow::KeepPlace() {
  // Maximised, the window remembers where it goes back to; the frame's corner lies as far from the inside's
  // as it does now.
  const QRect inside = isMaximized() ? normalGeometry() : geometry();
  // With the inside at (104, 132) and the frame at (100, 100) the frame takes (4, 32), so an
  // inside at (204, 232) is stored as (200, 200). Storing the inside's corner would shift the
  // window by the frame's thickness at each start, since move() places the frame.
  const QPoint frameCorner = inside.topLeft() - (geometry().topLeft() - pos());
  WindowState& w = ws_.window;
  w.Maximized = isMaximized();
  w.Left = frameCorner.x();
  w.Top = frameCorner.y();
  w.Width = inside.width();
  w.Height = inside.height();
  // The panel's width is missing here because ApplyPanelWidth() keeps it up to date as the
  // splitter moves.
  w.NameColWidth = panel_->nameColumnWidth();
}

void MainWindow::UpdateChangedMark() {
  // As editors do: the files' names, each with "*" while it holds unsaved changes. The first "*" is Qt's
  // "[*]", so that the window is marked modified for the desktop too.
  const bool templateChanged = isTemplateModified(), macrosChanged = MacrosChanged(ws_);
  bool placed = false;
  // std::exchange returns the old value of "placed", so just the first changed name gets "[*]".
  // With both files changed the title is "a.txt[*] · m.txt* — Tavrelo"; with only the macros
  // changed it is "a.txt · m.txt[*] — Tavrelo".
  auto marked = [&placed](const QString& name, bool changed) {
    if (!changed) return name;
    return name + (std::exchange(placed, true) ? QStringLiteral("*") : QStringLiteral("[*]"));
  };
  auto nameOf = [](const std::string& path) {
    return path.empty() ? QString() : QFileInfo(QString::fromStdString(path)).fileName();
  };
  const QString templateName = nameOf(ws_.templateFile.path);
  const QString macrosName = nameOf(ws_.macroFile.path);
  QString title =
      marked(templateName.isEmpty() ? QStringLiteral("Без имени") : templateName, templateChanged);
  // A macro set without a file of its own is named only by its "*".
  if (!macrosName.isEmpty() || macrosChanged) {
    title += QStringLiteral(" · ") +
             marked(macrosName.isEmpty() ? QStringLiteral("макросы") : macrosName, macrosChanged);
  }
  setWindowTitle(title + QStringLiteral(" — Tavrelo"));
  // Set after the title, because Qt looks for the "[*]" placeholder when a window is marked
  // modified. If either flag is true, one of the two names has brought it.
  setWindowModified(templateChanged || macrosChanged);
}

void MainWindow::MarkTemplateSaved() {
  // Must be the same form of the text that isTemplateModified() compares with, or an untouched
  // template would show as changed.
  ws_.templateFile.saved = editor_->Utf8Text();
}

// After an undo or redo the widgets are filled again from ws_. The path is among them because a
// step can change the template's file too, as the spintax import does when it replaces the
// template.
void MainWindow::ShowRestoredState() {
  panel_->RefreshMacroGrid();
  panel_->LoadCurrentMacro();
  editor_->ShowPath(ws_.templateFile.path);
  UpdateChangedMark();
}

void MainWindow::ScheduleCheck() {
  checkTimer_->start();
}

void MainWindow::CheckAndShowFindings() {
  // An edit's check still to come is covered by this one. Left running, the timer could also ask
  // for a plain check while this one waits its turn, and the later request would take its place,
  // so that no findings would be shown.
  checkTimer_->stop();
  StartCheck(true);
}

void MainWindow::StartCheck(bool showFindings) {
  // The check works on copies: the user goes on editing meanwhile.
  // The template one byte per UTF-16 unit, so that the findings' columns are the editor's.
  checkWork_->Compute<TemplateCheck>(
      [project = Project{.templ = editor_->TemplateText(), .macros = ws_.macros, .home = ws_.home},
       options = CopyOptionsOf(ws_.preferences), checker = ws_.preferences.Checker] {
        // The editor shows the findings; what the variants files lose is told when a run reads them, not at
        // every edit.
        Diagnostics unshown;
        return CheckProject(project, options, FindingsTold::kAll, unshown, checker);
      },
      // The findings of this check, not of one that was under way when it was asked for.
      [this, showFindings](WorkOutcome<TemplateCheck>& outcome) {
        // A check that failed says nothing and leaves the findings of the last good one in the
        // editor.
        if (!outcome.ok()) return;
        editor_->ShowCheck(outcome.result);
        if (!showFindings) return;
        if (outcome.result.findings.empty()) {
          editor_->ShowNote(QStringLiteral("Проверка шаблона: замечаний нет"), {});
        } else {
          editor_->ShowFindings();
        }
      });
}

// The project as runs and previews read it, copied so that the worker does not depend on later
// edits. The template comes from TemplateTextForCopies(), unlike in StartCheck(), which needs the
// form whose columns match the editor's.
Project MainWindow::ProjectInHand() const {
  return {.templ = editor_->TemplateTextForCopies(), .macros = ws_.macros, .home = ws_.home};
}

bool MainWindow::isTemplateModified() const {
  return ws_.templateFile.ChangedFrom(editor_->Utf8Text());
}

// ---- Generation run ----

void MainWindow::ShowPreview() {
  // Made at the first use and kept afterwards, so other callers must test preview_ for null.
  // StartPreview() reads the wanted copy from the dialog and can only be called once it exists.
  if (preview_ == nullptr) {
    preview_ = new CopyPreviewDialog(this);
    connect(preview_, &CopyPreviewDialog::wantedChanged, this, &MainWindow::StartPreview);
  }
  preview_->show();
  preview_->raise();
  StartPreview();
}

void MainWindow::StartPreview() {
  // Text, options and the wanted copy are all taken now, on the window's thread. Requests made
  // while a preview is computed shrink to the latest one, so fast typing does not pile up
  // previews.
  previewWork_->Compute<CopyPreview>(
      [project = ProjectInHand(), options = PreviewOptions{.run = RunOptionsOf(ws_.preferences),
                                                           .copy = preview_->Wanted(),
                                                           .seed = previewSeed_}] {
        Diagnostics unshown;
        return PreviewProject(project, options, unshown);
      },
      [this](WorkOutcome<CopyPreview>& outcome) {
        if (outcome.ok()) {
          preview_->Show(outcome.result);
        } else {
          preview_->ShowError(outcome.error);
        }
      });
}

void MainWindow::StartRun() {
  RunAgainst({});
}

void MainWindow::StartRunAgainstFolder() {
  // Tested before the dialog so that no folder is asked for during a run; RunAgainst() tests again
  // before it starts anything.
  if (run_) return;
  const QString folder = services_.OpenFolderName(
      this, QStringLiteral("Папка опубликованных текстов (.txt, .html, .htm)"), PathText(ws_.home));
  if (!folder.isEmpty()) RunAgainst(folder.toStdString());
}

// Starts a run in stages: check the template, ask about errors, ask about size, then hand the work
// to the worker. Each return before run_ is set leaves the window as it was, on the same page and
// with no run under way.
void MainWindow::RunAgainst(const std::filesystem::path& published) {
  if (run_) return;
  RunOptions options = RunOptionsOf(ws_.preferences);
  options.trash = trash_;
  // Shared because it has several holders: run_ for stop requests, the worker for the work itself
  // and the closing callback for the outcome. It has to outlive run_, which that callback clears
  // first.
  auto run = std::make_shared<Generation>(ProjectInHand(),
                                          GenerationOptions{.run = options,
                                                            .proofread = ws_.preferences.Proofread,
                                                            .history = ws_.preferences.UseHistory,
                                                            .published = published,
                                                            .hunspellFolder = ws_.wordForms.folder()});
  Diagnostics checkNews;  // the run tells the same again
  TemplateCheck check;
  // This check runs on the window's thread, since the questions below need its answer before the
  // run may start. If it throws, the run is not started.
  if (!services_.Attempt(this, [&] { check = run->Check(FindingsTold::kErrorsOnly, checkNews); })) return;
  if (check.Errors() > 0) {
    const CheckFinding& first = *std::find_if(check.findings.begin(), check.findings.end(),
                                              [](const CheckFinding& f) { return f.error; });
    const QString place = first.line > 0
                              ? QStringLiteral("строка %1, столбец %2: ").arg(first.line).arg(first.column)
                              : QString();
    // All three values go into one arg() call, so a "%1" inside the finding's message stays as
    // text and is not filled in.
    const QString question =
        QStringLiteral(
            "Проверка шаблона нашла то, что попадет в копии как есть (%1), например:\n%2%3\n\n"
            "Всё равно размножить?")
            .arg(QString::fromStdString(
                     CountOf(static_cast<int64_t>(check.Errors()), "ошибка", "ошибки", "ошибок")),
                 place, QString::fromStdString(first.message));
    if (!services_.Confirm(this, question)) return;
  }
  // Comes after the check because the estimate uses its number of copies. Only a large run asks
  // this second question.
  if (const RunEstimate estimate = EstimateRun(*run, check.copies); estimate.large) {
    const QString question =
        QStringLiteral(
            "Размножение большое: %1.\n\nНачать его? Число копий задают «Копий» и «Ограничить "
            "кол-во копий» в настройках.")
            .arg(QString::fromStdString(RunEstimateText(estimate)));
    if (!services_.Confirm(this, question)) return;
  }
  // Leaving the work page also switches off the editor's commands, before the run begins.
  pageStack_->setCurrentWidget(progress_);
  progress_->ShowStarted(ws_.preferences.FirstOnly, ws_.preferences.ShingleWords);
  // From here until the callback below clears it, run_ marks the run as under way: a second run is
  // refused, the page's button stops this one, and closing has to wait.
  run_ = run;
  auto reports = std::make_shared<RunReports>(*work_, *progress_);
  // Told on the worker, shown here: also what the run told before an error.
  auto diagnostics = std::make_shared<Diagnostics>();
  // Compute() needs a result type, and the bool is there only for that; whether the run failed is
  // told by outcome.ok().
  work_->Compute<bool>(
      [run, reports, diagnostics] {
        run->Run(reports->Observer(), *diagnostics, reports->Preparing());
        return true;
      },
      [this, run, reports, diagnostics](WorkOutcome<bool>& outcome) {
        // Cleared before anything else, so that by the time the error box can open, the button and
        // the close event already treat the run as over. The callback's own copy of the pointer
        // keeps the results alive.
        run_.reset();
        // Whether the run ended by itself, after a stop or with an error.
        reports->ShowLast();
        // Read for failed runs too: the charts and the history count show what was done before the
        // error, while the result texts are shown for a run without one.
        const GenerationOutcome& result = run->outcome();
        progress_->ShowCharts(result.histogram, run->options().run.threshold, result.noveltyHistogram,
                              run->options().run.novelty.minimum);
        recordedRun_ = result.historyRun;
        if (result.historyCopies > 0) progress_->ShowHistoryAdded(result.historyCopies);
        if (outcome.ok()) {
          progress_->ShowResult(result.result, Utf8(result.resultText),
                                QStringLiteral("Новый текст: %1").arg(Utf8(result.noveltySpread)),
                                Utf8(CheckerProfileText(result.checker)), Utf8(result.faultsText));
        } else {
          progress_->ShowError(outcome.error);
          services_.ShowError(this, outcome.error);
        }
        ShowDiagnostics(*diagnostics);
        emit runFinished();
        if (closeAfterRun_) {
          closeAfterRun_ = false;
          // Closed from the event loop, after this callback and the BackgroundWork code that
          // called it have returned, rather than from within them.
          QTimer::singleShot(0, this, &QWidget::close);
        }
      });
}

// One button with two meanings. During a run it only asks for a stop, and the page stays until the
// worker has finished and run_ is cleared; pressed after that, it goes back to the work page.
void MainWindow::StopOrLeaveRun() {
  if (run_) {
    run_->RequestStop();
    return;
  }
  pageStack_->setCurrentWidget(workPage_);
}

void MainWindow::CollectTemplateMacros() {
  CollectInto({.from = CollectOptions::From::kTemplate, .templ = editor_->TemplateText()});
}

void MainWindow::CollectVariantMacros() {
  CollectInto({.from = CollectOptions::From::kVariants});
}

// Both collect commands end here; the caller chooses the source, and prefix, separator and folder
// are filled in from the workspace. The diagnostics are shown even if collecting failed, as they
// may tell what came before the error.
void MainWindow::CollectInto(CollectOptions options) {
  options.prefix = ws_.preferences.Prefix();
  options.separator = ws_.preferences.Separator();
  options.home = ws_.home;
  // Into a set of its own first: a variants file that cannot be read changes nothing, and the error box
  // shows outside the undo step.
  Diagnostics diagnostics;
  MacroSet collected = ws_.macros;
  if (services_.Attempt(this, [&] { CollectMacros(options, collected, diagnostics); })) {
    undo_->Do([&] { ws_.macros = std::move(collected); });
    panel_->RefreshMacroGrid();
  }
  ShowDiagnostics(diagnostics);
}

void MainWindow::FindSynonymsInTemplate() {
  // Word forms where the user wants them and the dictionary is there; it loads at the first use.
  WordForms* forms = nullptr;
  // "forms" stays null if the user turned word forms off or no dictionary is installed, and the
  // command goes on with exact matches only. A dictionary that is there but fails to load ends the
  // command instead.
  if (ws_.preferences.SynonymWordForms && ws_.wordForms.Installed() &&
      !services_.Attempt(this, [&] { forms = ws_.wordForms.Get(); })) {
    return;
  }
  SynonymResult result;
  Diagnostics diagnostics;
  SynonymFolderData folder;
  // Read before the undo step opens, so a folder that cannot be read leaves the text, the macros
  // and the undo history alone.
  if (!services_.Attempt(this,
                         [&] { folder = ReadSynonymFolderData(ws_.home, {}, FileSystem(), diagnostics); }))
    return;
  // The references in the text and the macros they need are one step: one undo takes both back.
  undo_->Do([&] {
    // The text is changed in a local copy and goes back to the editor in one piece, while the new
    // macros are added to ws_.macros directly; both happen inside the step.
    std::string text = editor_->TemplateText();
    result = ReplaceWithSynonyms(ws_.dictionary,
                                 {.prefix = ws_.preferences.Prefix(),
                                  .separator = ws_.preferences.Separator(),
                                  .inMarkup = editor_->SynonymsInMarkup(),
                                  .stopWords = ws_.preferences.SynonymStopWords,
                                  .wordForms = forms,
                                  .confidence = ws_.preferences.SynonymLevel,
                                  .styles = &folder.styles,
                                  .protectedWords = &folder.protectedWords},
                                 text, ws_.macros, diagnostics);
    editor_->ReplaceText(SplitLines(text));
  });
  panel_->RefreshMacroGrid();
  // Short enough for the strip under the editor; what the command had to tell (an empty dictionary finds
  // nothing) instead.
  if (!diagnostics.empty()) {
    ShowDiagnostics(diagnostics);
  } else if (forms == nullptr) {
    editor_->ShowNote(
        QStringLiteral("Заменено слов: %1, макросов: +%2").arg(result.references).arg(result.macrosAdded),
        QStringLiteral("Найти Синонимы: слова из словаря заменены ссылками на новые макросы; "
                       "Ctrl+Z отменит замену вместе с макросами"));
  } else {
    // formReferences is a part of references, so the exact ones are the difference: 10 references
    // with 3 by form read as 7 exact and 3 by form.
    editor_->ShowNote(QStringLiteral("Заменено слов: %1 точно и %2 по форме, макросов: +%3")
                          .arg(result.references - result.formReferences)
                          .arg(result.formReferences)
                          .arg(result.macrosAdded),
                      QStringLiteral("Найти Синонимы: слова из словаря заменены ссылками на новые макросы; "
                                     "«по форме» — слова в другой форме, чем в словаре (воды — вода), "
                                     "их синонимы поставлены в ту же форму; Ctrl+Z отменит замену вместе с "
                                     "макросами"));
  }
}

void MainWindow::SetHunspellFolder(std::filesystem::path folder) {
  ws_.wordForms.SetFolder(std::move(folder));
  // The new folder may have a dictionary where the old one had none, or the reverse, so the
  // editor's options are shown again.
  ShowSynonymOptions();
}

void MainWindow::ShowSynonymOptions() {
  const bool installed = ws_.wordForms.Installed();
  // The last argument is empty when the dictionary is installed and otherwise holds the reason why
  // word forms are not to be had.
  editor_->ShowSynonymOptions(ws_.preferences.SynonymWordForms, ws_.preferences.SynonymStopWords,
                              static_cast<int>(ws_.preferences.SynonymLevel),
                              installed ? QString() : Utf8(ws_.wordForms.WhyNotInstalled()));
}

void MainWindow::ImportSpintaxFile() {
  const QString file = services_.OpenFileName(this, FileFilter::kText,
                                              PathText(OpenDialogFolder(ws_.templateFile.path, ws_.home)));
  if (file.isEmpty()) return;
  // Into a template that holds something: insert at the caret (the default, which loses nothing), or
  // replace it.
  enum { kReplace, kInsert } where = kReplace;
  // A blank template skips the question and is replaced, which also detaches it from its file, as
  // any replacement below does.
  if (!IsBlankText(editor_->TemplateText())) {
    const int answer = services_.Choose(
        this, QStringLiteral("Шаблон не пуст. Куда поместить текст из спинтакса?"),
        {QStringLiteral("Вставить у курсора"), QStringLiteral("Заменить шаблон (станет новым, без файла)")});
    // A negative answer means the question was put away, and nothing has been read or changed by
    // then. Otherwise the number is the button's place in the list above: 0 inserts, 1 replaces.
    if (answer < 0) return;
    where = answer == 0 ? kInsert : kReplace;
  }
  ImportedSpintax imported;
  Diagnostics diagnostics;
  const bool parsed = services_.Attempt(this, [&] {
    // The namespace is spelled out because the method's own name hides the free function. The file
    // is parsed outside the undo step, and its macros join the set only through
    // AppendImportedMacros() below, so a file that fails to parse adds nothing.
    imported = tavrelo::ImportSpintaxFile({.spintaxFile = file.toStdString(),
                                           .home = ws_.home,
                                           .prefix = ws_.preferences.Prefix(),
                                           .separator = ws_.preferences.Separator(),
                                           .order = kOrderSequential,
                                           .maxNesting = ws_.preferences.MaxNesting},
                                          ws_.macros, FileSystem(), diagnostics);
  });
  ShowDiagnostics(diagnostics);
  if (!parsed) return;
  // The text and the macros it refers to are one step: one undo takes both back.
  undo_->Do([&] {
    AppendImportedMacros(imported, ws_.macros);
    if (where == kInsert) {
      editor_->InsertAtCaret(imported.templ);
      return;
    }
    editor_->ReplaceText(SplitLines(imported.templ));
    // A new template: "Сохранить" must not overwrite the file the old one came from.
    ws_.templateFile = {};
  });
  // Shown in both cases: after an insertion the path is the same as before, after a replacement it
  // is empty.
  editor_->ShowPath(ws_.templateFile.path);
  panel_->RefreshMacroGrid();
  editor_->ShowNote(
      QStringLiteral("Спинтакс: макросов +%1, Ctrl+Z отменит").arg(imported.macros.size()),
      QStringLiteral("Импорт спинтакса из «%1»: новых макросов %2. Ctrl+Z отменит импорт, текст и "
                     "макросы вместе.")
          .arg(file)
          .arg(imported.macros.size()));
}

// Writes a converted copy and leaves the workspace alone, so there is no undo step, and the
// template keeps its own file and its unsaved mark. The note appears only if writing succeeded,
// the diagnostics either way.
void MainWindow::ExportSpintaxFile() {
  const QString file = services_.SaveFileName(this, FileFilter::kText,
                                              PathText(OpenDialogFolder(ws_.templateFile.path, ws_.home)));
  if (file.isEmpty()) return;
  ExportedSpintax exported;
  Diagnostics diagnostics;
  const bool done = services_.Attempt(this, [&] {
    exported = tavrelo::ExportSpintaxFile(editor_->TemplateTextForCopies(), ws_.macros,
                                          {.outFile = file.toStdString(),
                                           .home = ws_.home,
                                           .prefix = ws_.preferences.Prefix(),
                                           .separator = ws_.preferences.Separator(),
                                           .maxNesting = ws_.preferences.MaxNesting},
                                          FileSystem(), diagnostics);
  });
  if (done) editor_->ShowNote(QStringLiteral("Спинтакс записан: групп %1").arg(exported.groups), file);
  ShowDiagnostics(diagnostics);
}

// ---- Options ----

void MainWindow::ShowOptionsPage() {
  // The page is filled from the preferences each time it opens, so edits dropped by "cancel" do
  // not come back.
  options_->ShowPreferences(ShowOptions(ws_.preferences));
  ShowHistorySummary();
  // The editor follows the word wrap box as soon as the page shows it.
  editor_->SetWordWrap(ws_.preferences.WordWrap);
  pageStack_->setCurrentWidget(options_);
}

void MainWindow::ApplyOptionsPage() {
  // Remembered before ApplyOptions() overwrites the preferences, for the comparison further down.
  const int32_t shingleWords = ws_.preferences.ShingleWords;
  // Updates the preferences and the macros. The template lives in the editor, out of its reach, so
  // a new prefix is carried into the text separately below.
  const OptionsChange change =
      ApplyOptions(options_->EditedPreferences(ws_.preferences), ws_.preferences, ws_.macros);
  // Every old prefix character of the template, whether or not it begins a macro; an edit of the user's,
  // so the text counts as changed.
  if (change.prefixChanged) editor_->ReplaceCharacter(change.oldPrefix, change.newPrefix);
  // The macro being edited and the grid still show the old separator, so both are loaded again
  // from the macros.
  if (change.separatorChanged) {
    panel_->LoadCurrentMacro();
    panel_->RefreshMacroGrid();
  }
  UpdateChangedMark();
  editor_->SetWordWrap(ws_.preferences.WordWrap);
  editor_->RefreshHighlighting();
  if (ws_.preferences.ShingleWords != shingleWords)
    comparison_->ShowShingleWords(ws_.preferences.ShingleWords);
  comparison_->ShowCheckerProfile(ws_.preferences.Checker);
  ScheduleCheck();
  // Written at once, not left for the window's closing. A failed write does not hold the user
  // here: the new options are already in force and the page closes.
  services_.Attempt(this, [&] { SaveProfile(ws_.home, ProfileOf(ws_)); });
  pageStack_->setCurrentWidget(workPage_);
}

void MainWindow::LeaveOptionsPage() {
  pageStack_->setCurrentWidget(workPage_);
}

// ---- Banner, layout ----

void MainWindow::ShowAbout() {
  // The folder's path is escaped because the text is HTML: a "&" or "<" in a folder name would
  // otherwise be taken as markup.
  const QString text =
      QStringLiteral(
          "<b>Tavrelo %1</b><br>Размножение статей по шаблону: из одного шаблона с макросами — много "
          "непохожих друг на друга копий.<br><br>Лицензия MIT: программу можно свободно использовать, "
          "изменять и распространять (файл LICENSE).<br><br>Папка программы (profile.txt, base.dic, "
          "articles, "
          "demo):<br>%2")
          .arg(QStringLiteral(TAVRELO_VERSION), QString::fromStdString(ws_.home.string()).toHtmlEscaped());
  if (services_.ShowAbout(this, text)) OpenHelp();
}

void MainWindow::OpenHelp() {
  // A help file set for the window wins; without one the guide is looked for beside the program's
  // executable.
  const QString help = helpFile_.empty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                               QLatin1String(kHelpFileName)
                                         : QString::fromStdString(helpFile_.string());
  if (!IsRegularFile(help.toStdString())) {
    services_.ShowWarning(this, QStringLiteral("Файл справки «%1» не найден.").arg(help));
    return;
  }
  std::string guide;
  // Read before the window is made, so a guide that cannot be read does not open an empty one. It
  // is read again at each call, so a changed file shows its new text.
  if (!services_.Attempt(this, [&] { guide = ReadFileBytes(help.toStdString()); })) return;
  if (help_ == nullptr) {
    help_ = new HelpWindow(this);
    // Over the window it was asked from, not in a corner of the screen.
    QRect place(QPoint(), help_->size());
    // Done only when the window is made; later calls leave it where the user has put it. With the
    // main window's middle at (960, 540), a help window of 980 by 700 goes to (471, 191).
    place.moveCenter(frameGeometry().center());
    help_->move(place.topLeft());
  }
  help_->ShowGuide(QString::fromUtf8(guide));
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::OpenArticlesFolder() {
  const std::filesystem::path folder = ws_.home / kArticlesFolderName;
  // A plain file of that name gets the warning too, as only a folder passes.
  if (!std::filesystem::is_directory(folder)) {
    services_.ShowWarning(
        this,
        QStringLiteral("Папки статей «%1» еще нет: ее создаст первое размножение.").arg(PathText(folder)));
    return;
  }
  services_.OpenExternally(this, PathText(folder));
}

void MainWindow::RevealDictionary() {
  workTabs_->setTabVisible(workTabs_->indexOf(dictionary_), true);
}

void MainWindow::ShowDictionary() {
  RevealDictionary();
  // The tab is made visible first, so that the page switched to has a tab to show for it. The
  // switch also starts the page afresh through currentChanged.
  workTabs_->setCurrentWidget(dictionary_);
}

void MainWindow::ApplyPanelWidth() {
  // Read from the widget after the move, so the stored width is the one the layout really gave. Qt
  // sends splitterMoved for the handle, not for setSizes() or a resized window, so those do not
  // overwrite the user's choice; start-up therefore calls ApplySplitterRule() itself.
  ws_.window.PanelWidth = panel_->rightPanel()->width();
  panel_->ApplySplitterRule();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  panel_->ApplyFieldsWidthRule();
}

// ---- Close and shutdown ----

void MainWindow::closeEvent(QCloseEvent* event) {
  // The questions come first, whether the close came from the window's frame or from "Выход" (Ctrl+Q):
  // "Нет" leaves a run as it was, "Да" stops it at once; "Отмена" to a save question keeps the window.
  if (!shutDown_ && !closeAgreed_) {
    // Asked before the save questions, so a "no" here ends the close without any of them.
    if (run_) {
      if (!services_.Confirm(this, QStringLiteral("Идет размножение статей. Остановить его и выйти?"))) {
        event->ignore();
        return;
      }
      // The run may have ended while the question was open.
      if (run_) run_->RequestStop();
    }
    if (!MayClose()) {
      event->ignore();
      return;
    }
  }
  if (run_) {
    // The close goes ahead once the run has stopped (see StartRun), without asking again.
    closeAgreed_ = true;
    run_->RequestStop();
    // The run's callback sees this flag and calls close() again. That second pass skips the
    // questions thanks to closeAgreed_, finds run_ empty and shuts down. A run that ended while
    // the save questions were open does not get here, and the window closes in the first pass.
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  ShutDownWindow();
  event->accept();
}

bool MainWindow::MayClose() {
  // A cancelled or failed answer for the text skips the question about macros. If the text is
  // saved and the macros question is then cancelled, the window stays open and the text stays
  // saved.
  return MayLoseTextChanges() && MayLoseMacroChanges();
}

bool MainWindow::MayLoseTextChanges() {
  if (!isTemplateModified()) return true;
  const SaveAnswer answer =
      services_.AskSave(this, QStringLiteral("Вы внесли изменения в текст, сохранить?"));
  // Saving that did not happen (the file dialog cancelled, the write failed) keeps the changes in hand.
  return answer == SaveAnswer::kSave ? SaveText() : answer == SaveAnswer::kDontSave;
}

bool MainWindow::MayLoseMacroChanges() {
  if (!MacrosChanged(ws_)) return true;
  const SaveAnswer answer =
      services_.AskSave(this, QStringLiteral("Вы внесли изменения в макросы, сохранить?"));
  // As with the text: saving counts only if it succeeded, declining to save lets the changes go,
  // and any other answer keeps the window open.
  return answer == SaveAnswer::kSave ? SaveMacros() : answer == SaveAnswer::kDontSave;
}

void MainWindow::ShutDownWindow() {
  // A closed window can receive another close event, and the shut-down work must run just once.
  if (shutDown_) return;
  shutDown_ = true;
  // Comes before ShutDown(), which is given ws_ and so finds the window's last place in it. An
  // error there is reported by Attempt(), and the window closes all the same.
  KeepPlace();
  services_.Attempt(this, [&] { ShutDown(ws_); });
}

}  // namespace tavrelo
