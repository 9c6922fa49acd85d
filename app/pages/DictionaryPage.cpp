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
#include "commands/Dictionary.h"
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
                                                 workspace.currentEntry)),
      work_(new BackgroundWork(this)) {
  setObjectName(QStringLiteral("dictionaryPage"));
  editor_->SetWordForms(&workspace.wordForms);  // the searches find an entry from any form of its word
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  auto* split = new QSplitter(Qt::Horizontal, this);
  outer->addWidget(split);

  // Left column: search, the word list, the two add buttons and the status.
  auto* left = new QWidget;
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->addWidget(
      Named(new QLabel(QStringLiteral("Поиск в словаре всех вхождений")), "dictionarySearchLabel"));
  auto* searchRow = new QHBoxLayout;
  entrySearchEdit = Named(new QLineEdit, "entrySearchEdit");
  findEntriesButton = Named(new QPushButton(QStringLiteral("Найти слова")), "findEntriesButton");
  searchRow->addWidget(entrySearchEdit, 1);
  searchRow->addWidget(findEntriesButton);
  leftColumn->addLayout(searchRow);
  showAllCheck = Named(new QCheckBox(QStringLiteral("Показывать весь словарь")), "showAllCheck");
  showAllCheck->setChecked(true);
  leftColumn->addWidget(showAllCheck);
  // The offer of the installed thesaurus, shown while the dictionary is empty.
  thesaurusOffer = Named(new QFrame, "thesaurusOffer");
  thesaurusOffer->setFrameShape(QFrame::StyledPanel);
  auto* offerColumn = new QVBoxLayout(thesaurusOffer);
  thesaurusNote =
      Named(new QLabel(QStringLiteral("Словарь пуст. Установлен русский тезаурус: около 32 000 слов и "
                                      "выражений, у 11 000 из них есть синонимы.")),
            "thesaurusNote");
  thesaurusNote->setWordWrap(true);
  importThesaurusButton =
      Named(new QPushButton(QStringLiteral("Импортировать тезаурус")), "importThesaurusButton");
  offerColumn->addWidget(thesaurusNote);
  offerColumn->addWidget(importThesaurusButton, 0, Qt::AlignLeft);
  thesaurusOffer->hide();
  leftColumn->addWidget(thesaurusOffer);
  entryList = Named(new QListView, "entryList");
  entryList->setUniformItemSizes(true);
  entryList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new WordListModel(*editor_, this);
  entryList->setModel(model_);
  leftColumn->addWidget(entryList, 1);
  newEntryButton = Named(new QPushButton(QStringLiteral("Добавить новое слово")), "newEntryButton");
  newGroupButton = Named(new QPushButton(QStringLiteral("Добавить связку синонимов")), "newGroupButton");
  for (QPushButton* b : {newEntryButton, newGroupButton}) {
    b->setFlat(true);
    leftColumn->addWidget(b);
  }
  // Import and export under the add buttons; the bar shows while a large file is read.
  auto* fileRow = new QHBoxLayout;
  importDictionaryButton = Named(new QPushButton(QStringLiteral("Импорт…")), "importDictionaryButton");
  importDictionaryButton->setToolTip(
      QStringLiteral("Добавить в словарь тезаурус (.dat) или список синонимов"));
  exportDictionaryButton = Named(new QPushButton(QStringLiteral("Экспорт…")), "exportDictionaryButton");
  exportDictionaryButton->setToolTip(
      QStringLiteral("Записать синонимы списком: слово и его синонимы через «|»"));
  fileRow->addWidget(importDictionaryButton);
  fileRow->addWidget(exportDictionaryButton);
  fileRow->addStretch(1);
  leftColumn->addLayout(fileRow);
  importProgress = Named(new QProgressBar, "importProgress");
  importProgress->setRange(0, 1000);
  importProgress->setTextVisible(false);
  importProgress->hide();
  leftColumn->addWidget(importProgress);
  importSummary = Named(new QLabel, "importSummary");
  importSummary->setWordWrap(true);
  importSummary->hide();
  leftColumn->addWidget(importSummary);
  searchStatus = Named(new QLabel, "searchStatus");
  entryCount = Named(new QLabel, "entryCount");
  searchStatus->setWordWrap(true);
  leftColumn->addWidget(searchStatus);
  leftColumn->addWidget(entryCount);
  split->addWidget(left);

  // Right part: three sub-pages without tabs.
  entryPages = Named(new QStackedWidget, "entryPages");
  split->addWidget(entryPages);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({320, 640});

  auto* newPage = new QWidget;
  auto* newColumn = new QVBoxLayout(newPage);
  newEntryEdit = Named(new QLineEdit, "newEntryEdit");
  addEntryButton = Named(new QPushButton(QStringLiteral("Добавить")), "addEntryButton");
  newColumn->addWidget(ExpressionGroup(newEntryEdit, {addEntryButton}));
  const char* newNames[4] = {"newEntryNone", "newEntryNoun", "newEntryVerb", "newEntryAdjective"};
  newColumn->addWidget(MorphologyGroup(newMorphology, this, newNames));
  newColumn->addStretch(1);
  entryPages->addWidget(newPage);

  auto* editPage = new QWidget;
  auto* editColumn = new QVBoxLayout(editPage);
  entryEdit = Named(new QLineEdit, "entryEdit");
  applyEntryButton = Named(new QPushButton(QStringLiteral("Применить")), "applyEntryButton");
  deleteEntryButton = Named(new QPushButton(QStringLiteral("Удалить")), "deleteEntryButton");
  auto* editTop = new QHBoxLayout;
  editTop->addWidget(ExpressionGroup(entryEdit, {applyEntryButton, deleteEntryButton}), 1);
  const char* editNames[4] = {"entryNone", "entryNoun", "entryVerb", "entryAdjective"};
  editTop->addWidget(MorphologyGroup(editMorphology, this, editNames));
  editColumn->addLayout(editTop);
  auto* synonyms = new QGroupBox(QStringLiteral(" Синонимы "));
  auto* synonymsGrid = new QGridLayout(synonyms);
  synonymList = Named(new QListWidget, "synonymList");
  unlinkSynonymButton = Named(new QPushButton(QStringLiteral("Удалить")), "unlinkSynonymButton");
  linkCandidateButton = Named(new QPushButton(QStringLiteral("< Связать >")), "linkCandidateButton");
  addCandidateButton = Named(new QPushButton(QStringLiteral("< Добавить")), "addCandidateButton");
  candidateSearchEdit = Named(new QLineEdit, "candidateSearchEdit");
  searchCandidatesButton = Named(new QPushButton(QStringLiteral("Искать")), "searchCandidatesButton");
  candidateList = Named(new QListWidget, "candidateList");
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(linkCandidateButton);
  middle->addWidget(addCandidateButton);
  middle->addStretch(1);
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(candidateSearchEdit, 1);
  findRow->addWidget(searchCandidatesButton);
  synonymsGrid->addWidget(synonymList, 0, 0, 2, 1);
  synonymsGrid->addWidget(unlinkSynonymButton, 2, 0, Qt::AlignLeft);
  synonymsGrid->addLayout(middle, 0, 1, 2, 1);
  synonymsGrid->addLayout(findRow, 0, 2);
  synonymsGrid->addWidget(candidateList, 1, 2, 2, 1);
  synonymsGrid->setColumnStretch(0, 1);
  synonymsGrid->setColumnStretch(2, 1);
  editColumn->addWidget(synonyms, 1);
  entryPages->addWidget(editPage);

  auto* groupPage = new QWidget;
  auto* groupColumn = new QVBoxLayout(groupPage);
  newGroupEdit = Named(new QPlainTextEdit, "newGroupEdit");
  addGroupButton = Named(new QPushButton(QStringLiteral("Добавить")), "addGroupButton");
  auto* groupTop = new QHBoxLayout;
  groupTop->addWidget(ExpressionGroup(newGroupEdit, {addGroupButton}), 1);
  const char* groupNames[4] = {"groupNone", "groupNoun", "groupVerb", "groupAdjective"};
  auto* groupMorph = new QVBoxLayout;
  groupMorph->addWidget(MorphologyGroup(groupMorphology, this, groupNames));
  groupMorph->addStretch(1);
  groupTop->addLayout(groupMorph);
  groupColumn->addLayout(groupTop, 1);
  entryPages->addWidget(groupPage);

  connect(showAllCheck, &QCheckBox::toggled, this, &DictionaryPage::ShowAllToggled);
  connect(findEntriesButton, &QPushButton::clicked, this, &DictionaryPage::FindEntries);
  connect(entryList->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &DictionaryPage::ShowChosenEntry);
  connect(entryList, &QListView::clicked, this, &DictionaryPage::ShowChosenEntry);
  connect(newEntryButton, &QPushButton::clicked, this, [this] { entryPages->setCurrentIndex(kNew); });
  connect(newGroupButton, &QPushButton::clicked, this, [this] { entryPages->setCurrentIndex(kGroup); });
  connect(addEntryButton, &QPushButton::clicked, this, &DictionaryPage::AddEntry);
  connect(addGroupButton, &QPushButton::clicked, this, &DictionaryPage::AddGroup);
  connect(applyEntryButton, &QPushButton::clicked, this, &DictionaryPage::ApplyEntry);
  connect(deleteEntryButton, &QPushButton::clicked, this, &DictionaryPage::DeleteEntry);
  connect(searchCandidatesButton, &QPushButton::clicked, this, &DictionaryPage::SearchCandidates);
  connect(linkCandidateButton, &QPushButton::clicked, this, &DictionaryPage::LinkCandidate);
  connect(addCandidateButton, &QPushButton::clicked, this, &DictionaryPage::AddCandidate);
  connect(unlinkSynonymButton, &QPushButton::clicked, this, &DictionaryPage::UnlinkSynonym);
  connect(importDictionaryButton, &QPushButton::clicked, this, &DictionaryPage::ImportDictionary);
  connect(exportDictionaryButton, &QPushButton::clicked, this, &DictionaryPage::ExportDictionary);
  connect(importThesaurusButton, &QPushButton::clicked, this, &DictionaryPage::ImportThesaurus);
  entrySearchEdit->installEventFilter(this);
  candidateSearchEdit->installEventFilter(this);
  // Enter in a field presses the button beside it.
  connect(newEntryEdit, &QLineEdit::returnPressed, this, &DictionaryPage::AddEntry);
  connect(entryEdit, &QLineEdit::returnPressed, this, &DictionaryPage::ApplyEntry);
  applyEntryButton->setEnabled(false);
  RefreshWordList();
}

DictionaryPage::~DictionaryPage() {
  delete work_;  // waits for an import that is still being read, before the editor goes
}

bool DictionaryPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == entrySearchEdit) {
        FindEntries();  // also while the button is disabled
        return true;
      }
      if (watched == candidateSearchEdit) {
        SearchCandidates();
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
  searchStatus->setText(QString::fromUtf8(editor_->lastProblem()));
}

void DictionaryPage::StartAfresh() {
  entryPages->setCurrentIndex(kNew);
  RefreshWordList();
}

void DictionaryPage::RefreshWordList() {
  findEntriesButton->setEnabled(!editor_->showAll());
  entryCount->setText(QString::fromStdString(editor_->CountStatus()));
  searchStatus->setText(QString::fromStdString(editor_->SearchStatus()));
  const QSignalBlocker quiet(entryList->selectionModel());
  model_->Reset();
  ShowThesaurusOffer();
}

void DictionaryPage::ShowThesaurusOffer() {
  thesaurusOffer->setVisible(!editor_->OfferedThesaurus().empty());
}

void DictionaryPage::SetThesaurusPath(const std::filesystem::path& path) {
  editor_->SetThesaurusPath(path);
  ShowThesaurusOffer();
}

void DictionaryPage::ShowAllToggled() {
  editor_->SetShowAll(showAllCheck->isChecked());
  RefreshWordList();
}

void DictionaryPage::FindEntries() {
  editor_->FindWords(FromQt(entrySearchEdit->text()));
  {
    const QSignalBlocker quiet(showAllCheck);
    showAllCheck->setChecked(false);
  }
  RefreshCandidates();  // no entry is current now: nothing to link the old candidates to
  RefreshWordList();
}

void DictionaryPage::ShowChosenEntry() {
  const QModelIndex index = entryList->currentIndex();
  if (!index.isValid()) {
    editor_->SelectWordLine(-1);
    return;
  }
  if (!editor_->SelectWordLine(index.row())) {
    Problem();
    ShowCurrentEntry();
    return;
  }
  entryPages->setCurrentIndex(kEdit);
  ShowCurrentEntry();
}

void DictionaryPage::ShowCurrentEntry() {
  const DictionaryEntry* word = editor_->Current();
  if (word == nullptr) {
    candidateSearchEdit->clear();
    entryEdit->clear();
    applyEntryButton->setEnabled(false);
    candidateList->clear();
    synonymList->clear();
    return;
  }
  entryEdit->setText(ToQt(word->Text()));
  applyEntryButton->setEnabled(true);
  if (QAbstractButton* radio = editMorphology->button(word->Morphology)) radio->setChecked(true);
  RefreshSynonymList();
  RefreshCandidates();
}

void DictionaryPage::RefreshCandidates() {
  candidateList->clear();
  for (size_t i = 0; i < editor_->CandidateCount(); ++i)
    candidateList->addItem(ToQt(editor_->CandidateLine(i)));
}

void DictionaryPage::RefreshSynonymList() {
  synonymList->clear();
  for (const std::string& line : editor_->SynonymLines()) synonymList->addItem(ToQt(line));
}

void DictionaryPage::AddEntry() {
  Changing([&] {
    editor_->AddWord(FromQt(newEntryEdit->text()), newMorphology->checkedId());
    return true;
  });
  entryPages->setCurrentIndex(kEdit);
  ShowCurrentEntry();
  RefreshWordList();
}

void DictionaryPage::AddGroup() {
  const QString text = newGroupEdit->toPlainText();
  if (text.isEmpty()) return;
  if (!Changing([&] { return editor_->AddGroup(LinesOf(text), groupMorphology->checkedId()); })) return;
  entryPages->setCurrentIndex(kEdit);
  ShowCurrentEntry();
  RefreshWordList();
}

void DictionaryPage::ApplyEntry() {
  if (!Changing(
          [&] { return editor_->EditCurrent(FromQt(entryEdit->text()), editMorphology->checkedId()); })) {
    Problem();
    return;
  }
  RefreshWordList();
}

void DictionaryPage::DeleteEntry() {
  if (!Changing([&] { return editor_->DeleteCurrent(); })) {
    Problem();
    return;
  }
  entryPages->setCurrentIndex(kNew);
  RefreshWordList();
}

void DictionaryPage::SearchCandidates() {
  editor_->FindCandidates(FromQt(candidateSearchEdit->text()));
  RefreshCandidates();
}

void DictionaryPage::LinkCandidate() {
  if (candidateList->currentRow() >= 0) {
    if (Changing([&] { return editor_->LinkCandidate(candidateList->currentRow()); })) {
      RefreshSynonymList();
    } else {
      Problem();
      return;
    }
  }
  RefreshWordList();
}

void DictionaryPage::AddCandidate() {
  if (candidateList->currentRow() < 0) return;
  if (Changing([&] { return editor_->AddCandidate(candidateList->currentRow()); })) {
    RefreshSynonymList();
  } else {
    Problem();
  }
}

void DictionaryPage::UnlinkSynonym() {
  if (synonymList->currentRow() >= 0) {
    if (Changing([&] { return editor_->RemoveSynonym(synonymList->currentRow()); })) {
      RefreshSynonymList();
    } else {
      Problem();
      return;
    }
  }
  RefreshWordList();
}

void DictionaryPage::ImportDictionary() {
  const QString file = services_.OpenFileName(
      this, FileFilter::kAll, QString::fromStdString(OpenDialogFolder(lastImport_, ws_.home).string()));
  if (file.isEmpty()) return;
  lastImport_ = file.toStdString();
  StartImport(lastImport_);
}

void DictionaryPage::ImportThesaurus() {
  const std::filesystem::path thesaurus = editor_->OfferedThesaurus();
  if (!thesaurus.empty()) StartImport(thesaurus);
}

void DictionaryPage::StartImport(const std::filesystem::path& file) {
  if (work_->busy()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{importDictionaryButton, exportDictionaryButton,
                                                    importThesaurusButton}) {
    w->setEnabled(false);
  }
  importSummary->setText(QStringLiteral("Импорт: ") + QString::fromStdString(file.filename().string()) +
                         QStringLiteral("…"));
  importSummary->show();
  const bool large = QFileInfo(QString::fromStdString(file.string())).size() > kLargeImport;
  importProgress->setValue(0);
  importProgress->setVisible(large);

  // Reading and parsing touch no dictionary, so they run on the worker; the groups are added here.
  SynonymReadOptions options;
  options.progress = [work = work_, bar = importProgress](size_t done, size_t total) {
    const int value = total == 0 ? 1000 : static_cast<int>(done * 1000 / total);
    work->Post([bar, value] { bar->setValue(value); });
  };
  work_->Compute<SynonymGroups>(
      [file, options] { return ReadSynonymSource(file, options, FileSystem()); },
      [this](WorkOutcome<SynonymGroups>& outcome) {
        importProgress->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{importDictionaryButton, exportDictionaryButton,
                                                          importThesaurusButton}) {
          w->setEnabled(true);
        }
        if (!outcome.ok()) {
          importSummary->setText(QStringLiteral("Импорт не выполнен"));
          services_.ShowError(this, outcome.error);
        } else {
          ImportSummary summary;
          const bool added = services_.Attempt(this, [&] { summary = editor_->Import(outcome.result); });
          importSummary->setText(added ? Utf8(DescribeImport(summary)).trimmed()
                                       : QStringLiteral("Импорт не выполнен"));
        }
        RefreshWordList();
        emit importFinished();
      });
}

void DictionaryPage::ExportDictionary() {
  const QString file = services_.SaveFileName(
      this, FileFilter::kText, QString::fromStdString(SaveDialogProposal(lastExport_, ws_.home).string()));
  if (file.isEmpty()) return;
  lastExport_ = file.toStdString();
  ExportSummary summary;
  if (!services_.Attempt(this, [&] {
        summary = tavrelo::ExportDictionary(ws_.dictionary, file.toStdString(), TextEncoding::kCp1251,
                                            FileSystem());
      })) {
    return;
  }
  QString text = QStringLiteral("Экспорт: записано строк: %1").arg(summary.lines);
  if (summary.textsLeftOut > 0)
    text += QStringLiteral("; пропущено текстов с «|»: %1").arg(summary.textsLeftOut);
  importSummary->setText(text);
  importSummary->show();
}

}  // namespace tavrelo
