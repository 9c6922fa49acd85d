#include "app/pages/DictionaryPage.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "app/BackgroundWork.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "app/UiServices.h"
#include "dictionary/DictionaryEditor.h"
#include "project/FileDialogs.h"
#include "project/Workspace.h"

namespace tavrelo {

// The word list as a model over the dictionary: lines are made when shown, so a refresh costs nothing
// however many entries there are.
class WordListModel : public QAbstractListModel {
 public:
  explicit WordListModel(const DictionaryEditor& editor, QObject* parent)
      : QAbstractListModel(parent), editor_(editor) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(editor_.WordLineCount());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return ToQt(editor_.WordLine(static_cast<size_t>(index.row())));
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const DictionaryEditor& editor_;
};

namespace {

enum SubPage { kNew = 0, kEdit = 1, kGroup = 2 };

// Files larger than this get a progress bar while they are read.
constexpr qint64 kLargeImport = 1 << 20;

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLabel* Hint(const QString& text) {
  auto* label = new QLabel(text);
  PaintHint(label);
  return label;
}

// " Выражение " with its two hints above the field or memo.
QGroupBox* ExpressionGroup(QWidget* field, const QList<QWidget*>& buttons) {
  auto* group = new QGroupBox(QStringLiteral(" Выражение "));
  auto* column = new QVBoxLayout(group);
  column->addWidget(
      Hint(QStringLiteral("При использовании морфологии отделять корень от суффикса апострофом")));
  column->addWidget(Hint(QStringLiteral("Например: Ол'я, лопат'а")));
  column->addWidget(field);
  auto* row = new QHBoxLayout;
  for (QWidget* b : buttons) row->addWidget(b);
  row->addStretch(1);
  column->addLayout(row);
  return group;
}

// " Морфология " with its four choices; the button ids are the morphology kinds.
QGroupBox* MorphologyGroup(QButtonGroup*& buttons, QObject* owner, const char* names[4]) {
  auto* group = new QGroupBox(QStringLiteral(" Морфология "));
  auto* column = new QVBoxLayout(group);
  buttons = new QButtonGroup(owner);
  const QString captions[4] = {QStringLiteral("Без морфологии"), QStringLiteral("Существительное"),
                               QStringLiteral("Глагол"), QStringLiteral("Прилагательное")};
  for (int i = 0; i < 4; ++i) {
    auto* radio = Named(new QRadioButton(captions[i]), names[i]);
    buttons->addButton(radio, i);
    column->addWidget(radio);
  }
  buttons->button(0)->setChecked(true);
  return group;
}

}  // namespace

DictionaryPage::DictionaryPage(Workspace& workspace, UiServices& services, QWidget* parent)
    : QWidget(parent),
      ws_(workspace),
      services_(services),
      editor_(std::make_unique<DictionaryEditor>(workspace.dictionary, workspace.home / kDictionaryFileName,
                                                 workspace.config.CurrentEntry)),
      work_(new BackgroundWork(this)) {
  setObjectName(QStringLiteral("TabSheet7"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  auto* split = new QSplitter(Qt::Horizontal, this);
  outer->addWidget(split);

  // Left column: search, the word list, the two add buttons and the status.
  auto* left = new QWidget;
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->addWidget(Named(new QLabel(QStringLiteral("Поиск в словаре всех вхождений")), "Label16"));
  auto* searchRow = new QHBoxLayout;
  eFindWord = Named(new QLineEdit, "eFindWord");
  bFindWord = Named(new QPushButton(QStringLiteral("Найти слова")), "bFindWord");
  searchRow->addWidget(eFindWord, 1);
  searchRow->addWidget(bFindWord);
  leftColumn->addLayout(searchRow);
  bShowDic = Named(new QCheckBox(QStringLiteral("Показывать весь словарь")), "bShowDic");
  bShowDic->setChecked(true);
  leftColumn->addWidget(bShowDic);
  // The offer of the installed thesaurus, shown while the dictionary is empty.
  ThesaurusOffer = Named(new QFrame, "ThesaurusOffer");
  ThesaurusOffer->setFrameShape(QFrame::StyledPanel);
  auto* offerColumn = new QVBoxLayout(ThesaurusOffer);
  sThesaurus =
      Named(new QLabel(QStringLiteral("Словарь пуст. Установлен русский тезаурус: около 32 000 слов и "
                                      "выражений, у 11 000 из них есть синонимы.")),
            "sThesaurus");
  sThesaurus->setWordWrap(true);
  bImportThesaurus = Named(new QPushButton(QStringLiteral("Импортировать тезаурус")), "bImportThesaurus");
  offerColumn->addWidget(sThesaurus);
  offerColumn->addWidget(bImportThesaurus, 0, Qt::AlignLeft);
  ThesaurusOffer->hide();
  leftColumn->addWidget(ThesaurusOffer);
  BoxWords = Named(new QListView, "BoxWords");
  BoxWords->setUniformItemSizes(true);
  BoxWords->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new WordListModel(*editor_, this);
  BoxWords->setModel(model_);
  leftColumn->addWidget(BoxWords, 1);
  SpeedButton2 = Named(new QPushButton(QStringLiteral("Добавить новое слово")), "SpeedButton2");
  SpeedButton3 = Named(new QPushButton(QStringLiteral("Добавить связку синонимов")), "SpeedButton3");
  for (QPushButton* b : {SpeedButton2, SpeedButton3}) {
    b->setFlat(true);
    leftColumn->addWidget(b);
  }
  // Import and export under the add buttons; the bar shows while a large file is read.
  auto* fileRow = new QHBoxLayout;
  bImportDic = Named(new QPushButton(QStringLiteral("Импорт…")), "bImportDic");
  bImportDic->setToolTip(QStringLiteral("Добавить в словарь тезаурус (.dat) или список синонимов"));
  bExportDic = Named(new QPushButton(QStringLiteral("Экспорт…")), "bExportDic");
  bExportDic->setToolTip(QStringLiteral("Записать синонимы списком: слово и его синонимы через «|»"));
  fileRow->addWidget(bImportDic);
  fileRow->addWidget(bExportDic);
  fileRow->addStretch(1);
  leftColumn->addLayout(fileRow);
  pImport = Named(new QProgressBar, "pImport");
  pImport->setRange(0, 1000);
  pImport->setTextVisible(false);
  pImport->hide();
  leftColumn->addWidget(pImport);
  sImport = Named(new QLabel, "sImport");
  sImport->setWordWrap(true);
  sImport->hide();
  leftColumn->addWidget(sImport);
  sDicSearch = Named(new QLabel, "sDicSearch");
  sDicCount = Named(new QLabel, "sDicCount");
  sDicSearch->setWordWrap(true);
  leftColumn->addWidget(sDicSearch);
  leftColumn->addWidget(sDicCount);
  split->addWidget(left);

  // Right part: three sub-pages without tabs.
  PageDic = Named(new QStackedWidget, "PageDic");
  split->addWidget(PageDic);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({320, 640});

  auto* newPage = new QWidget;
  auto* newColumn = new QVBoxLayout(newPage);
  eNewWord = Named(new QLineEdit, "eNewWord");
  bAddWord = Named(new QPushButton(QStringLiteral("Добавить")), "bAddWord");
  newColumn->addWidget(ExpressionGroup(eNewWord, {bAddWord}));
  const char* newNames[4] = {"bNWmorph1", "bNWmorph2", "bNWmorph3", "bNWmorph4"};
  newColumn->addWidget(MorphologyGroup(newMorphology, this, newNames));
  newColumn->addStretch(1);
  PageDic->addWidget(newPage);

  auto* editPage = new QWidget;
  auto* editColumn = new QVBoxLayout(editPage);
  eEditWord = Named(new QLineEdit, "eEditWord");
  bEditWord = Named(new QPushButton(QStringLiteral("Применить")), "bEditWord");
  bDelWord = Named(new QPushButton(QStringLiteral("Удалить")), "bDelWord");
  auto* editTop = new QHBoxLayout;
  editTop->addWidget(ExpressionGroup(eEditWord, {bEditWord, bDelWord}), 1);
  const char* editNames[4] = {"bEWMorph1", "bEWMorph2", "bEWMorph3", "bEWMorph4"};
  editTop->addWidget(MorphologyGroup(editMorphology, this, editNames));
  editColumn->addLayout(editTop);
  auto* synonyms = new QGroupBox(QStringLiteral(" Синонимы "));
  auto* synonymsGrid = new QGridLayout(synonyms);
  BoxWordSyn = Named(new QListWidget, "BoxWordSyn");
  bDelSyn = Named(new QPushButton(QStringLiteral("Удалить")), "bDelSyn");
  bLinkSyn = Named(new QPushButton(QStringLiteral("< Связать >")), "bLinkSyn");
  bAddSyn = Named(new QPushButton(QStringLiteral("< Добавить")), "bAddSyn");
  eFindSyn = Named(new QLineEdit, "eFindSyn");
  bSearchSyn = Named(new QPushButton(QStringLiteral("Искать")), "bSearchSyn");
  BoxSyn = Named(new QListWidget, "BoxSyn");
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(bLinkSyn);
  middle->addWidget(bAddSyn);
  middle->addStretch(1);
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(eFindSyn, 1);
  findRow->addWidget(bSearchSyn);
  synonymsGrid->addWidget(BoxWordSyn, 0, 0, 2, 1);
  synonymsGrid->addWidget(bDelSyn, 2, 0, Qt::AlignLeft);
  synonymsGrid->addLayout(middle, 0, 1, 2, 1);
  synonymsGrid->addLayout(findRow, 0, 2);
  synonymsGrid->addWidget(BoxSyn, 1, 2, 2, 1);
  synonymsGrid->setColumnStretch(0, 1);
  synonymsGrid->setColumnStretch(2, 1);
  editColumn->addWidget(synonyms, 1);
  PageDic->addWidget(editPage);

  auto* groupPage = new QWidget;
  auto* groupColumn = new QVBoxLayout(groupPage);
  eNewWords = Named(new QPlainTextEdit, "eNewWords");
  bAddNewWords = Named(new QPushButton(QStringLiteral("Добавить")), "bAddNewWords");
  auto* groupTop = new QHBoxLayout;
  groupTop->addWidget(ExpressionGroup(eNewWords, {bAddNewWords}), 1);
  const char* groupNames[4] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"};
  auto* groupMorph = new QVBoxLayout;
  groupMorph->addWidget(MorphologyGroup(groupMorphology, this, groupNames));
  groupMorph->addStretch(1);
  groupTop->addLayout(groupMorph);
  groupColumn->addLayout(groupTop, 1);
  PageDic->addWidget(groupPage);

  connect(bShowDic, &QCheckBox::toggled, this, &DictionaryPage::bShowDicClick);
  connect(bFindWord, &QPushButton::clicked, this, &DictionaryPage::bFindWordClick);
  connect(BoxWords->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &DictionaryPage::BoxWordsClick);
  connect(BoxWords, &QListView::clicked, this, &DictionaryPage::BoxWordsClick);
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { PageDic->setCurrentIndex(kNew); });
  connect(SpeedButton3, &QPushButton::clicked, this, [this] { PageDic->setCurrentIndex(kGroup); });
  connect(bAddWord, &QPushButton::clicked, this, &DictionaryPage::bAddWordClick);
  connect(bAddNewWords, &QPushButton::clicked, this, &DictionaryPage::bAddNewWordsClick);
  connect(bEditWord, &QPushButton::clicked, this, &DictionaryPage::bEditWordClick);
  connect(bDelWord, &QPushButton::clicked, this, &DictionaryPage::bDelWordClick);
  connect(bSearchSyn, &QPushButton::clicked, this, &DictionaryPage::bSearchSynClick);
  connect(bLinkSyn, &QPushButton::clicked, this, &DictionaryPage::bLinkSynClick);
  connect(bAddSyn, &QPushButton::clicked, this, &DictionaryPage::bAddSynClick);
  connect(bDelSyn, &QPushButton::clicked, this, &DictionaryPage::bDelSynClick);
  connect(bImportDic, &QPushButton::clicked, this, &DictionaryPage::bImportDicClick);
  connect(bExportDic, &QPushButton::clicked, this, &DictionaryPage::bExportDicClick);
  connect(bImportThesaurus, &QPushButton::clicked, this, &DictionaryPage::bImportThesaurusClick);
  eFindWord->installEventFilter(this);
  eFindSyn->installEventFilter(this);
  // Enter in a field presses the button beside it.
  connect(eNewWord, &QLineEdit::returnPressed, this, &DictionaryPage::bAddWordClick);
  connect(eEditWord, &QLineEdit::returnPressed, this, &DictionaryPage::bEditWordClick);
  bEditWord->setEnabled(false);
  RefreshWordList();
}

DictionaryPage::~DictionaryPage() {
  delete work_;  // waits for an import that is still being read, before the editor goes
}

bool DictionaryPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == eFindWord) {
        bFindWordClick();  // also while the button is disabled
        return true;
      }
      if (watched == eFindSyn) {
        bSearchSynClick();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

template <typename Change>
bool DictionaryPage::Changing(Change change) {
  bool changed = true;  // also when the save failed: the change is made in memory
  services_.Attempt(this, [&] { changed = change(); });
  return changed;
}

void DictionaryPage::Problem() {
  sDicSearch->setText(QString::fromUtf8(editor_->lastProblem()));
}

void DictionaryPage::Page1Change() {
  PageDic->setCurrentIndex(kNew);
  RefreshWordList();
}

void DictionaryPage::RefreshWordList() {
  bFindWord->setEnabled(!editor_->showAll());
  sDicCount->setText(QString::fromStdString(editor_->CountStatus()));
  sDicSearch->setText(QString::fromStdString(editor_->SearchStatus()));
  const QSignalBlocker quiet(BoxWords->selectionModel());
  model_->Reset();
  ShowThesaurusOffer();
}

void DictionaryPage::ShowThesaurusOffer() {
  ThesaurusOffer->setVisible(!editor_->OfferedThesaurus().empty());
}

void DictionaryPage::SetThesaurusPath(const std::filesystem::path& path) {
  editor_->SetThesaurusPath(path);
  ShowThesaurusOffer();
}

void DictionaryPage::bShowDicClick() {
  editor_->SetShowAll(bShowDic->isChecked());
  RefreshWordList();
}

void DictionaryPage::bFindWordClick() {
  editor_->FindWords(FromQt(eFindWord->text()));
  {
    const QSignalBlocker quiet(bShowDic);
    bShowDic->setChecked(false);
  }
  RefreshCandidates();  // no entry is current now: nothing to link the old candidates to
  RefreshWordList();
}

void DictionaryPage::BoxWordsClick() {
  const QModelIndex index = BoxWords->currentIndex();
  if (!index.isValid()) {
    editor_->SelectWordLine(-1);
    return;
  }
  if (!editor_->SelectWordLine(index.row())) {
    Problem();
    ShowCurrentEntry();
    return;
  }
  PageDic->setCurrentIndex(kEdit);
  ShowCurrentEntry();
}

void DictionaryPage::ShowCurrentEntry() {
  const DictionaryEntry* word = editor_->Current();
  if (word == nullptr) {
    eFindSyn->clear();
    eEditWord->clear();
    bEditWord->setEnabled(false);
    BoxSyn->clear();
    BoxWordSyn->clear();
    return;
  }
  eEditWord->setText(ToQt(word->Text()));
  bEditWord->setEnabled(true);
  if (QAbstractButton* radio = editMorphology->button(word->Morphology)) radio->setChecked(true);
  RefreshSynonymList();
  RefreshCandidates();
}

void DictionaryPage::RefreshCandidates() {
  BoxSyn->clear();
  for (size_t i = 0; i < editor_->CandidateCount(); ++i) BoxSyn->addItem(ToQt(editor_->CandidateLine(i)));
}

void DictionaryPage::RefreshSynonymList() {
  BoxWordSyn->clear();
  for (const std::string& line : editor_->SynonymLines()) BoxWordSyn->addItem(ToQt(line));
}

void DictionaryPage::bAddWordClick() {
  Changing([&] {
    editor_->AddWord(FromQt(eNewWord->text()), newMorphology->checkedId());
    return true;
  });
  PageDic->setCurrentIndex(kEdit);
  ShowCurrentEntry();
  RefreshWordList();
}

void DictionaryPage::bAddNewWordsClick() {
  const QString text = eNewWords->toPlainText();
  if (text.isEmpty()) return;
  if (!Changing([&] { return editor_->AddGroup(LinesOf(text), groupMorphology->checkedId()); })) return;
  PageDic->setCurrentIndex(kEdit);
  ShowCurrentEntry();
  RefreshWordList();
}

void DictionaryPage::bEditWordClick() {
  if (!Changing(
          [&] { return editor_->EditCurrent(FromQt(eEditWord->text()), editMorphology->checkedId()); })) {
    Problem();
    return;
  }
  RefreshWordList();
}

void DictionaryPage::bDelWordClick() {
  if (!Changing([&] { return editor_->DeleteCurrent(); })) {
    Problem();
    return;
  }
  PageDic->setCurrentIndex(kNew);
  RefreshWordList();
}

void DictionaryPage::bSearchSynClick() {
  editor_->FindCandidates(FromQt(eFindSyn->text()));
  RefreshCandidates();
}

void DictionaryPage::bLinkSynClick() {
  if (BoxSyn->currentRow() >= 0) {
    if (Changing([&] { return editor_->LinkCandidate(BoxSyn->currentRow()); })) {
      RefreshSynonymList();
    } else {
      Problem();
      return;
    }
  }
  RefreshWordList();
}

void DictionaryPage::bAddSynClick() {
  if (BoxSyn->currentRow() < 0) return;
  if (Changing([&] { return editor_->AddCandidate(BoxSyn->currentRow()); })) {
    RefreshSynonymList();
  } else {
    Problem();
  }
}

void DictionaryPage::bDelSynClick() {
  if (BoxWordSyn->currentRow() >= 0) {
    if (Changing([&] { return editor_->RemoveSynonym(BoxWordSyn->currentRow()); })) {
      RefreshSynonymList();
    } else {
      Problem();
      return;
    }
  }
  RefreshWordList();
}

void DictionaryPage::bImportDicClick() {
  const QString file = services_.OpenFileName(
      this, FileFilter::kAll, QString::fromStdString(OpenDialogFolder(lastImport_, ws_.home).string()));
  if (file.isEmpty()) return;
  lastImport_ = file.toStdString();
  StartImport(lastImport_);
}

void DictionaryPage::bImportThesaurusClick() {
  const std::filesystem::path thesaurus = editor_->OfferedThesaurus();
  if (!thesaurus.empty()) StartImport(thesaurus);
}

void DictionaryPage::StartImport(const std::filesystem::path& file) {
  if (work_->busy()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{bImportDic, bExportDic, bImportThesaurus}) {
    w->setEnabled(false);
  }
  sImport->setText(QStringLiteral("Импорт: ") + QString::fromStdString(file.filename().string()) +
                   QStringLiteral("…"));
  sImport->show();
  const bool large = QFileInfo(QString::fromStdString(file.string())).size() > kLargeImport;
  pImport->setValue(0);
  pImport->setVisible(large);

  // Reading and parsing touch no dictionary, so they run on the worker; the groups are added here.
  struct Outcome {
    SynonymGroups groups;
    std::string error;
  };
  auto outcome = std::make_shared<Outcome>();
  SynonymReadOptions options;
  options.progress = [work = work_, bar = pImport](size_t done, size_t total) {
    const int value = total == 0 ? 1000 : static_cast<int>(done * 1000 / total);
    work->Post([bar, value] { bar->setValue(value); });
  };
  work_->Start(
      [outcome, file, options] {
        try {
          outcome->groups = ReadSynonymFile(file, options);
        } catch (const std::exception& e) {
          outcome->error = e.what();
        }
      },
      [this, outcome] {
        pImport->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{bImportDic, bExportDic, bImportThesaurus}) {
          w->setEnabled(true);
        }
        if (!outcome->error.empty()) {
          sImport->setText(QStringLiteral("Импорт не выполнен"));
          services_.ShowError(this, Utf8(outcome->error));
        } else {
          ImportSummary summary;
          const bool added = services_.Attempt(this, [&] { summary = editor_->Import(outcome->groups); });
          sImport->setText(added ? Utf8(DescribeImport(summary)).trimmed()
                                 : QStringLiteral("Импорт не выполнен"));
        }
        RefreshWordList();
        emit importFinished();
      });
}

void DictionaryPage::bExportDicClick() {
  const QString file = services_.SaveFileName(
      this, FileFilter::kText, QString::fromStdString(SaveDialogProposal(lastExport_, ws_.home).string()));
  if (file.isEmpty()) return;
  lastExport_ = file.toStdString();
  ExportSummary summary;
  if (!services_.Attempt(this,
                         [&] { summary = editor_->Export(file.toStdString(), TextEncoding::kCp1251); })) {
    return;
  }
  QString text = QStringLiteral("Экспорт: записано строк: %1").arg(summary.lines);
  if (summary.textsLeftOut > 0)
    text += QStringLiteral("; пропущено текстов с «|»: %1").arg(summary.textsLeftOut);
  sImport->setText(text);
  sImport->show();
}

}  // namespace tavrelo
