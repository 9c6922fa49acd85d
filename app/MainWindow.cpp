#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Banner.h"
#include "app/LayoutRules.h"
#include "app/Qt1251.h"
#include "app/UiServices.h"
#include "app/editor/MacroHighlighter.h"
#include "app/editor/MacroPanel.h"
#include "app/editor/TemplateEditor.h"
#include "app/pages/ComparisonPage.h"
#include "app/pages/DictionaryPage.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/ProgressPage.h"
#include "base/Errors.h"
#include "base/TextFile.h"
#include "dictionary/SynonymFinder.h"
#include "generation/GenerationRun.h"
#include "macros/MacroCollection.h"
#include "macros/MacroFile.h"
#include "project/Options.h"
#include "project/Profile.h"

namespace tavrelo {
namespace {

// Small drawn icons for the editing buttons, which the style does not provide.
enum class Glyph { kCut, kCopy, kPaste, kClear };

QIcon PaintedIcon(Glyph glyph) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 60, 50), 1.6));
  switch (glyph) {
    case Glyph::kCut:
      p.drawEllipse(QPointF(6, 15), 3, 3);
      p.drawEllipse(QPointF(14, 15), 3, 3);
      p.drawLine(QPointF(8, 13), QPointF(15, 2));
      p.drawLine(QPointF(12, 13), QPointF(5, 2));
      break;
    case Glyph::kCopy:
      p.drawRect(QRectF(3, 2, 10, 12));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 6, 10, 12));
      break;
    case Glyph::kPaste:
      p.setBrush(QColor(230, 210, 160));
      p.drawRect(QRectF(3, 4, 14, 15));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 2, 6, 4));
      break;
    case Glyph::kClear:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 2, 12, 16));
      p.setPen(QPen(QColor(190, 40, 40), 2));
      p.drawLine(QPointF(6, 6), QPointF(14, 14));
      p.drawLine(QPointF(14, 6), QPointF(6, 14));
      break;
  }
  return QIcon(pixmap);
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QIcon& icon, const QString& text,
                        const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setToolTip(hint.isEmpty() ? text : hint);
  if (!icon.isNull()) button->setIcon(icon);
  if (!text.isEmpty()) {
    button->setText(text);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
  } else {
    button->setFixedWidth(33);
  }
  return button;
}

QFrame* Divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

MainWindow::MainWindow(std::filesystem::path home, UiServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {
  ws_.home = std::move(home);
  BuildUi();
  FormCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildUi() {
  setObjectName(QStringLiteral("mainform"));
  setWindowTitle(QStringLiteral("Tavrelo v1.16 "));
  setFont(GeorgiaFont(11));
  resize(layout::kInitialWidth, layout::kInitialHeight);
  move(192, 108);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  banner = new Banner(this);
  connect(banner, &Banner::Image1Click, this, &MainWindow::Image1Click);
  connect(banner, &Banner::Label20Click, this, &MainWindow::Label20Click);
  root->addWidget(banner);

  Pages = new QStackedWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  root->addWidget(Pages, 1);

  auto* TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  auto* work = new QVBoxLayout(TabSheet1);
  work->setContentsMargins(2, 2, 2, 2);
  Page1 = new QTabWidget(TabSheet1);
  Page1->setObjectName(QStringLiteral("Page1"));
  work->addWidget(Page1);
  Page1->addTab(BuildEditorPage(), QStringLiteral("Редактор"));
  comparison = new ComparisonPage(services_);
  Page1->addTab(comparison, QStringLiteral("Сравнение текстов"));
  dictionaryPage = new DictionaryPage(ws_, services_);
  Page1->addTab(dictionaryPage, QStringLiteral("Словарь синонимов"));
  Page1->setTabVisible(2, false);
  connect(Page1, &QTabWidget::currentChanged, dictionaryPage, &DictionaryPage::Page1Change);
  Pages->addWidget(TabSheet1);

  progress = new ProgressPage;
  connect(progress->bOK, &QPushButton::clicked, this, &MainWindow::bOKClick);
  Pages->addWidget(progress);

  options = new OptionsPage;
  connect(options->bApplyOptions, &QPushButton::clicked, this, &MainWindow::bApplyOptionsClick);
  connect(options->bCancelOptions, &QPushButton::clicked, this, &MainWindow::bCancelOptionsClick);
  Pages->addWidget(options);
}

QWidget* MainWindow::BuildEditorPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet5"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  Split = new QSplitter(Qt::Horizontal, page);
  Split->setObjectName(QStringLiteral("Split"));
  Split->setHandleWidth(4);
  Split->setOpaqueResize(false);
  Split->setChildrenCollapsible(false);

  GroupBox2 = new QGroupBox(QStringLiteral(" действия над проектом и текстом: "));
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->installEventFilter(this);
  auto* editorColumn = new QVBoxLayout(GroupBox2);
  editorColumn->setContentsMargins(4, 4, 4, 0);
  editorColumn->setSpacing(2);
  BuildToolbar(GroupBox2);
  editorColumn->addWidget(ToolBar1);
  eText = new TemplateEditor(GroupBox2);
  editorColumn->addWidget(eText, 1);
  auto* strip = new QWidget(GroupBox2);
  strip->setFixedHeight(layout::kStatusStripHeight);
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(4, 0, 4, 0);
  sLT = new QLabel(QStringLiteral("*"), strip);
  sLT->setObjectName(QStringLiteral("sLT"));
  sLT->setTextInteractionFlags(Qt::TextSelectableByMouse);
  stripRow->addWidget(sLT);
  editorColumn->addWidget(strip);

  highlighter = new MacroHighlighter(eText->document(), ws_);
  panel = new MacroPanel(ws_, services_, this);
  connect(panel, &MacroPanel::selectedMacroChanged, highlighter, &MacroHighlighter::Refresh);
  connect(panel->bGo, &QPushButton::clicked, this, &MainWindow::bGoClick);
  connect(panel->bTempLoad, &QPushButton::clicked, this, &MainWindow::bTempLoadClick);
  connect(panel->bTempSave, &QPushButton::clicked, this, &MainWindow::bTempSaveClick);
  connect(panel->bTempClear, &QPushButton::clicked, this, &MainWindow::bTempClearClick);
  connect(panel->bGetTags2, &QPushButton::clicked, this, &MainWindow::bGetTags2Click);

  Split->addWidget(GroupBox2);
  Split->addWidget(panel->rightPanel());
  Split->setStretchFactor(0, 1);
  Split->setStretchFactor(1, 0);
  connect(Split, &QSplitter::splitterMoved, this, &MainWindow::SplitMoved);
  column->addWidget(Split, 1);
  column->addWidget(panel->fieldsGroup());

  // The context menu of the editor.
  PopupMenu1 = new QMenu(this);
  N1 = PopupMenu1->addAction(PaintedIcon(Glyph::kCopy), QStringLiteral("Скопировать"), eText,
                             &QPlainTextEdit::copy);
  N1->setEnabled(false);
  PopupMenu1->addAction(PaintedIcon(Glyph::kPaste), QStringLiteral("Вставить"), eText,
                        &QPlainTextEdit::paste);
  PopupMenu1->addAction(QStringLiteral("Выделить все"), eText, &QPlainTextEdit::selectAll);
  PopupMenu1->addSeparator();
  // Empties the editor but keeps the remembered file, unlike the toolbar's clear.
  PopupMenu1->addAction(QStringLiteral("Очистить"), this, [this] { eText->SetTextUnchanged(QString()); });
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Сохранить текст"),
                        this, &MainWindow::bTextSaveClick);
  PopupMenu1->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Загрузить текст"),
                        this, &MainWindow::bTextLoadClick);
  connect(eText, &TemplateEditor::contextMenuWanted, PopupMenu1,
          [this](const QPoint& at) { PopupMenu1->popup(at); });
  connect(eText, &QPlainTextEdit::copyAvailable, this, [this](bool available) {
    bTextCopy->setEnabled(available);
    bTextCut->setEnabled(available);
    N1->setEnabled(available);
  });
  // Ctrl+T, Ctrl+S and Ctrl+L of the editor (eTextKeyDown).
  eText->installEventFilter(this);
  return page;
}

void MainWindow::BuildToolbar(QWidget* group) {
  ToolBar1 = new QWidget(group);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  auto* rows = new QVBoxLayout(ToolBar1);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (auto*& row : toolbarRows) {
    row = new QHBoxLayout;
    row->setSpacing(1);
    rows->addLayout(row);
  }
  QStyle* s = style();
  ToolButton3 =
      ToolButton(ToolBar1, "ToolButton3", PaintedIcon(Glyph::kClear), {}, QStringLiteral("Очистить текст"));
  bTextLoad = ToolButton(ToolBar1, "bTextLoad", s->standardIcon(QStyle::SP_DialogOpenButton), {},
                         QStringLiteral("Зарузить текстовый файл"));
  bTextSave = ToolButton(ToolBar1, "bTextSave", s->standardIcon(QStyle::SP_DialogSaveButton), {},
                         QStringLiteral("Сохранить текст"));
  bTextCut = ToolButton(ToolBar1, "bTextCut", PaintedIcon(Glyph::kCut), {}, QStringLiteral("Вырезать"));
  bTextCopy = ToolButton(ToolBar1, "bTextCopy", PaintedIcon(Glyph::kCopy), {}, QStringLiteral("Скопировать"));
  bTextPaste = ToolButton(ToolBar1, "bTextPaste", PaintedIcon(Glyph::kPaste), {}, QStringLiteral("Вставить"));
  bGetTags = ToolButton(ToolBar1, "bGetTags", {}, QStringLiteral("Собрать Метки"),
                        QStringLiteral("Собрать все макросы из текста"));
  bGetSyns = ToolButton(ToolBar1, "bGetSyns", {}, QStringLiteral("Найти Синонимы"), {});
  bOptions = ToolButton(ToolBar1, "bOptions", {}, QStringLiteral("Настройки.."), {});
  bTextCut->setEnabled(false);
  bTextCopy->setEnabled(false);
  connect(ToolButton3, &QToolButton::clicked, this, &MainWindow::bTextClearClick);
  connect(bTextLoad, &QToolButton::clicked, this, &MainWindow::bTextLoadClick);
  connect(bTextSave, &QToolButton::clicked, this, &MainWindow::bTextSaveClick);
  connect(bTextCut, &QToolButton::clicked, this, [this] { eText->cut(); });
  connect(bTextCopy, &QToolButton::clicked, this, [this] { eText->copy(); });
  connect(bTextPaste, &QToolButton::clicked, this, [this] { eText->paste(); });
  connect(bGetTags, &QToolButton::clicked, this, &MainWindow::bGetTagsClick);
  connect(bGetSyns, &QToolButton::clicked, this, &MainWindow::bGetSynsClick);
  connect(bOptions, &QToolButton::clicked, this, &MainWindow::bOptionsClick);
  ApplyToolbarRule();
}

void MainWindow::ApplyToolbarRule() {
  // Wide enough: one row of buttons; else the text buttons move to a second row.
  const bool oneRow = layout::ToolbarHeight(GroupBox2 ? GroupBox2->width() : layout::kInitialWidth) == 33;
  for (auto* row : toolbarRows) {
    while (row->count() > 0) delete row->takeAt(0);
  }
  QHBoxLayout* first = toolbarRows[0];
  QHBoxLayout* second = oneRow ? toolbarRows[0] : toolbarRows[1];
  for (QWidget* b :
       std::initializer_list<QWidget*>{ToolButton3, bTextLoad, bTextSave, bTextCut, bTextCopy, bTextPaste}) {
    first->addWidget(b);
  }
  if (oneRow) first->addWidget(Divider(ToolBar1));
  for (QWidget* b : std::initializer_list<QWidget*>{bGetTags, bGetSyns}) second->addWidget(b);
  second->addWidget(Divider(ToolBar1));
  second->addWidget(bOptions);
  first->addStretch(1);
  if (!oneRow) second->addStretch(1);
  ToolBar1->setFixedHeight(layout::ToolbarHeight(GroupBox2 ? GroupBox2->width() : layout::kInitialWidth));
}

void MainWindow::FormCreate() {
  StartupResult start = StartUp(ws_);
  eText->SetTextUnchanged(TextOf(start.text));
  eText->document()->setModified(false);
  eText->setLineWrapMode(ws_.config.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  const int panelWidth = ws_.config.PanelWidth;
  Split->setSizes({std::max(100, layout::kInitialWidth - panelWidth - 12), panelWidth});
  panel->setNameColumnWidth(ws_.config.NameColWidth);
  panel->ApplySplitterRule(panelWidth);
  {
    // The start-up check has reported a broken set already.
    const QSignalBlocker quiet(panel);
    panel->RefreshMacroGrid();
  }
  panel->eTemplatesClick();
  Pages->setCurrentIndex(0);
  for (QPushButton* b : {panel->bGo, panel->bTempClear, panel->bTempLoad, panel->bTempSave})
    b->setEnabled(true);
  highlighter->Refresh();
  RefreshPathLabel();
  ws_.macros.SetChanged(false);
  for (const std::string& error : start.errors) ShowError(QString::fromUtf8(error));
}

bool MainWindow::textChanged() const {
  return eText->document()->isModified();
}

void MainWindow::ShowError(const QString& message) {
  services_.ShowError(this, message);
}

void MainWindow::RefreshPathLabel() {
  sLT->setText(ws_.config.TextPath.empty() ? QStringLiteral("*")
                                           : QString::fromStdString(ws_.config.TextPath));
}

std::string MainWindow::TemplateText() const {
  return JoinLines(LinesOf(eText->toPlainText()));
}

// ---- Generation run ----

void MainWindow::bGoClick() {
  if (run_ != nullptr) return;
  Pages->setCurrentIndex(1);
  ProgressPage& page = *progress;
  page.bOK->setEnabled(false);
  page.sText1->setText(QStringLiteral("Идет размножение статей.."));
  page.sNumTexts->clear();
  page.bOK->setText(QStringLiteral("Остановить"));
  page.bOK->setEnabled(true);

  GenerationRun run(TemplateText(), ws_.macros, ws_.config, ws_.home, ProcessRandom());
  run_ = &run;
  const bool firstOnly = ws_.config.FirstOnly;
  QElapsedTimer sinceUpdate;
  sinceUpdate.start();
  // The page is brought up to date, and the window's events handled, at most 25 times a second.
  auto breathe = [&](bool force) {
    if (!force && sinceUpdate.elapsed() < 40) return false;
    sinceUpdate.restart();
    QCoreApplication::processEvents();
    return true;
  };
  RunObserver observer;
  observer.started = [&](int64_t total) {
    page.sNum->setText(QString::number(total));
    page.Progress->setMaximum(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    page.Progress->setValue(0);
  };
  observer.built = [&](const RunStatus& s, std::string_view copy) {
    if (s.copy == 0) {
      page.eSample->setPlainText(ToQt(copy));
      if (!firstOnly) page.Label7->clear();
      page.sUnik->setText(QString::fromUtf8(kPreparingFirstCopyText.data(), kPreparingFirstCopyText.size()));
    }
    const bool last = s.copy + 1 == s.total;
    if (s.copy == 0 || last || sinceUpdate.elapsed() >= 40) {
      page.sNum->setText(QString::fromStdString(CopyNumberText(s.copy, s.total)));
      page.Progress->setValue(static_cast<int>(std::min<int64_t>(s.copy + 1, INT32_MAX)));
      breathe(true);
    }
  };
  observer.tested = [&](const RunStatus& s) {
    if (s.copy == 0) return;
    if (s.copy + 1 == s.total || sinceUpdate.elapsed() >= 40) {
      const int64_t before = s.accepted - (s.copyAccepted ? 1 : 0);
      page.sUnik->setText(QString::fromStdString(SimilarityText(firstOnly, before, s.minimum, s.maximum)));
      breathe(true);
    }
  };
  QString error;
  RunResult result;
  try {
    result = run.Run(observer);
  } catch (const Error& e) {
    error = QString::fromUtf8(e.what());
  }
  run_ = nullptr;
  page.bOK->setText(QStringLiteral("OK"));
  if (error.isEmpty()) {
    page.sText1->setText(QStringLiteral("Размножение статей завершено."));
    page.sNumTexts->setText(
        QString::fromStdString(ResultText(firstOnly, ws_.config.Threshold, result.accepted, result.built)));
  } else {
    page.sText1->setText(QStringLiteral("Размножение статей прервано ошибкой."));
    page.sNumTexts->setText(error);
  }
  page.bOK->setEnabled(true);
  if (!error.isEmpty()) ShowError(error);
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

void MainWindow::bOKClick() {
  if (run_ != nullptr) {
    run_->RequestStop();
    return;
  }
  Pages->setCurrentIndex(0);
}

// ---- Text files ----

void MainWindow::bTextClearClick() {
  eText->SetTextUnchanged(QString());
  ws_.config.TextPath.clear();
  RefreshPathLabel();
}

void MainWindow::bTextLoadClick() {
  const QString file = services_.OpenFileName(this, FileFilter::kText);
  if (file.isEmpty()) return;
  try {
    const Lines lines = ReadTextLines(file.toStdString());
    eText->SetTextUnchanged(TextOf(lines));
    ws_.config.TextPath = std::filesystem::absolute(file.toStdString()).string();
    eText->document()->setModified(false);
    RefreshPathLabel();
  } catch (const Error& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
}

bool MainWindow::bTextSaveClick() {
  const QString file = services_.SaveFileName(this, FileFilter::kText);
  if (file.isEmpty()) return false;
  try {
    WriteTextLines(file.toStdString(), LinesOf(eText->toPlainText()));
  } catch (const Error& e) {
    ShowError(QString::fromUtf8(e.what()));
    return false;
  }
  ws_.config.TextPath = std::filesystem::absolute(file.toStdString()).string();
  eText->document()->setModified(false);
  RefreshPathLabel();
  return true;
}

// ---- Macro files and collection ----

void MainWindow::bTempLoadClick() {
  const QString file = services_.OpenFileName(this, FileFilter::kMacros);
  if (file.isEmpty()) return;
  try {
    LoadMacroFile(file.toStdString(), ws_.macros, ws_.config);
  } catch (const Error& e) {
    ShowError(QString::fromUtf8(e.what()));
    return;
  }
  if (panel->RefreshMacroGrid()) ws_.macros.SetChanged(false);
  panel->eTemplatesClick();
}

bool MainWindow::bTempSaveClick() {
  const QString file = services_.SaveFileName(this, FileFilter::kMacros);
  if (file.isEmpty()) return false;
  try {
    SaveMacroFile(file.toStdString(), ws_.macros, ws_.config);
  } catch (const Error& e) {
    ShowError(QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

void MainWindow::bTempClearClick() {
  ws_.macros.ClearMacros();
  ws_.config.MacroPath.clear();
  panel->RefreshMacroGrid();
  highlighter->Refresh();
}

void MainWindow::bGetTagsClick() {
  CollectMacrosFromText(TemplateText(), ws_.macros, ws_.config.Prefix);
  panel->RefreshMacroGrid();
}

void MainWindow::bGetTags2Click() {
  try {
    CollectMacrosFromVariants(ws_.macros, ws_.config, ws_.home);
  } catch (const Error& e) {
    ShowError(QString::fromUtf8(e.what()));
    return;
  }
  panel->RefreshMacroGrid();
}

void MainWindow::bGetSynsClick() {
  std::string text = TemplateText();
  FindSynonyms(ws_.dictionary, text, ws_.macros, ws_.config.Prefix, ws_.config.Separator);
  eText->SetTextUnchanged(TextOf(SplitLines(text)));
  panel->RefreshMacroGrid();
  highlighter->Refresh();
}

// ---- Options ----

void MainWindow::bOptionsClick() {
  options->ShowValues(ShowOptions(ws_.config));
  // The editor follows the word wrap box as soon as the page shows it.
  eText->setLineWrapMode(ws_.config.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  Pages->setCurrentIndex(2);
}

void MainWindow::bApplyOptionsClick() {
  const OptionsChange change = ApplyOptions(options->Values(), ws_.config, ws_.macros);
  if (change.prefixChanged) {
    // Every old prefix character of the template, whether or not it begins a macro; an edit of the
    // user's, so the text counts as changed.
    QString text = eText->toPlainText();
    text.replace(QLatin1Char(change.oldPrefix), QLatin1Char(change.newPrefix));
    QTextCursor cursor(eText->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    eText->document()->setModified(true);
  }
  if (change.separatorChanged) {
    panel->eTemplatesClick();
    panel->RefreshMacroGrid();
  }
  eText->setLineWrapMode(ws_.config.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  highlighter->Refresh();
  try {
    SaveProfile(ws_.home, ws_.config);
  } catch (const Error& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
  Pages->setCurrentIndex(0);
}

void MainWindow::bCancelOptionsClick() {
  Pages->setCurrentIndex(0);
}

// ---- Banner, layout ----

void MainWindow::Image1Click() {
  services_.OpenExternally(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(kHomePage));
}

void MainWindow::Label20Click() {
  Page1->setTabVisible(2, true);
}

void MainWindow::SplitMoved() {
  ws_.config.PanelWidth = panel->rightPanel()->width();
  panel->ApplySplitterRule(ws_.config.PanelWidth);
  ApplyToolbarRule();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  panel->ApplyFieldsWidthRule();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eText && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & Qt::ControlModifier) {
      switch (key->key()) {
        case Qt::Key_T:
          bGetTagsClick();
          return true;
        case Qt::Key_S:
          bTextSaveClick();
          return true;
        case Qt::Key_L:
          bTextLoadClick();
          return true;
        default:
          break;
      }
    }
  }
  if (watched == GroupBox2 && event->type() == QEvent::Resize) {
    const bool wasOneRow = ToolBar1->height() == 33;
    if (wasOneRow != (layout::ToolbarHeight(GroupBox2->width()) == 33)) ApplyToolbarRule();
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Close and shutdown ----

void MainWindow::closeEvent(QCloseEvent* event) {
  if (run_ != nullptr) {
    // The run stops first; the questions come when it has ended.
    run_->RequestStop();
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  if (shutDown_ || FormClose()) {
    FormDestroy();
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::FormClose() {
  bool refused = false;
  if (textChanged()) {
    const int answer = services_.AskSave(this, QStringLiteral("Вы внесли изменения в текст, сохранить?"));
    if (answer == 1) bTextSaveClick();
    if (answer == 2) refused = true;
  }
  if (ws_.macros.Changed()) {
    const int answer = services_.AskSave(this, QStringLiteral("Вы внесли изменения в макросы, сохранить?"));
    if (answer == 1) bTempSaveClick();
    if (answer == 2) refused = true;
  }
  return !refused;
}

void MainWindow::FormDestroy() {
  if (shutDown_) return;
  shutDown_ = true;
  try {
    ShutDown(ws_, isMaximized(), panel->nameColumnWidth());
  } catch (const Error& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
}

}  // namespace tavrelo
