/*
 * Builds the dictionary page and turns its clicks and key presses into calls on one
 * DictionaryEditor, which holds the current entry, the search matches and the candidates. The
 * widgets keep only copies of that state: a handler changes the editor first, then refreshes the
 * lists and labels from it, and row numbers in the lists go back to the editor as indexes. Changes
 * to entries and synonyms run through Changing, so that a failure is handled by UiServices and a
 * refusal comes back as false. Imports are read on a BackgroundWork worker and merged into the
 * dictionary in the completion callback.
 */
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
#include "app/pages/ProtectedWordsBox.h"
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
    // The list is flat, so a valid parent, which would be one of the lines, has no children.
    return parent.isValid() ? 0 : static_cast<int>(editor_.WordLineCount());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Views also ask for fonts, colours, icons and so on; an empty QVariant leaves those to the
    // defaults.
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return ToQt(editor_.WordLine(static_cast<size_t>(index.row())));
  }
  // The model is told of no change by the editor, so whoever changes the lines must call this. The
  // reset makes the view drop its current index and ask for the row count again.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  // Borrowed from the page, which owns the editor.
  const DictionaryEditor& editor_;
};

namespace {

// The values are indexes into entryPages_, so the constructor must add the three sub-pages in this
// order.
enum SubPage { kNew = 0, kEdit = 1, kGroup = 2 };

// Files larger than this get a progress bar while they are read.
constexpr qint64 kLargeImport = 1 << 20;

// Returns the widget it was given, with its own type, so that creating, naming and storing it fit
// in one expression.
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
  // The group, the field and the buttons get their parents from the layouts they are put in, so
  // the caller passes them without one.
  auto* group = new QGroupBox(QStringLiteral(" Выражение "));
  auto* column = new QVBoxLayout(group);
  column->addWidget(
      Hint(QStringLiteral("При использовании морфологии отделять корень от суффикса апострофом")));
  column->addWidget(Hint(QStringLiteral("Например: Ол'я, лопат'а")));
  column->addWidget(field);
  auto* row = new QHBoxLayout;
  for (QWidget* b : buttons) row->addWidget(b);
  // The stretch takes the spare width and keeps the buttons together at the left.
  row->addStretch(1);
  column->addLayout(row);
  return group;
}

// " Морфология " with its four choices; the button ids are the morphology kinds.
QGroupBox* MorphologyGroup(QButtonGroup*& buttons, QObject* owner, const char* names[4]) {
  // Hands the button group back through the reference. The caller's four names follow the order of
  // the captions: none, noun, verb, adjective.
  auto* group = new QGroupBox(QStringLiteral(" Морфология "));
  auto* column = new QVBoxLayout(group);
  buttons = new QButtonGroup(owner);
  const QString captions[4] = {QStringLiteral("Без морфологии"), QStringLiteral("Существительное"),
                               QStringLiteral("Глагол"), QStringLiteral("Прилагательное")};
  for (int i = 0; i < 4; ++i) {
    auto* radio = Named(new QRadioButton(captions[i]), names[i]);
    // The id is the caption's position, 0 to 3, and the handlers pass checkedId() to the editor as
    // the morphology. Reordering the captions would therefore change the meaning of what is
    // stored.
    buttons->addButton(radio, i);
    column->addWidget(radio);
  }
  // A QButtonGroup is exclusive by default, so with one button checked from the start the user can
  // move the choice but not remove it, and checkedId() does not return -1.
  buttons->button(0)->setChecked(true);
  return group;
}

}  // namespace

// Creates all widgets first, connects them next and fills them last, because RefreshWordList
// touches widgets from every part of the left column.
DictionaryPage::DictionaryPage(Workspace& workspace, UiServices& services, QWidget* parent)
    : QWidget(parent),
      ws_(workspace),
      services_(services),
      editor_(std::make_unique<DictionaryEditor>(workspace.dictionary, workspace.home / kDictionaryFileName,
                                                 workspace.currentEntry)),
      work_(new BackgroundWork(this)) {
  setObjectName(QStringLiteral("dictionaryPage"));
  editor_->SetWordForms(&workspace.wordForms);  // the searches find an entry from any form of its word
  // The command line may change base.dic while the window has it open.
  editor_->GuardAgainstOtherWriters();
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
  entrySearchEdit_ = Named(new QLineEdit, "entrySearchEdit");
  findEntriesButton_ = Named(new QPushButton(QStringLiteral("Найти слова")), "findEntriesButton");
  searchRow->addWidget(entrySearchEdit_, 1);
  searchRow->addWidget(findEntriesButton_);
  leftColumn->addLayout(searchRow);
  showAllCheck_ = Named(new QCheckBox(QStringLiteral("Показывать весь словарь")), "showAllCheck");
  // Set before toggled is connected below; otherwise ShowAllToggled would run here and use labels
  // and a model that do not exist yet.
  showAllCheck_->setChecked(true);
  leftColumn->addWidget(showAllCheck_);
  // The offer of the installed thesaurus, shown while the dictionary is empty.
  thesaurusOffer_ = Named(new QFrame, "thesaurusOffer");
  thesaurusOffer_->setFrameShape(QFrame::StyledPanel);
  auto* offerColumn = new QVBoxLayout(thesaurusOffer_);
  thesaurusNote_ =
      Named(new QLabel(QStringLiteral("Словарь пуст. Установлен русский тезаурус: около 32 000 слов и "
                                      "выражений, у 11 000 из них есть синонимы.")),
            "thesaurusNote");
  thesaurusNote_->setWordWrap(true);
  importThesaurusButton_ =
      Named(new QPushButton(QStringLiteral("Импортировать тезаурус")), "importThesaurusButton");
  offerColumn->addWidget(thesaurusNote_);
  offerColumn->addWidget(importThesaurusButton_, 0, Qt::AlignLeft);
  thesaurusOffer_->hide();
  leftColumn->addWidget(thesaurusOffer_);
  entryList_ = Named(new QListView, "entryList");
  // Lets the view measure one line and use its size for the rest. Without it the layout would ask
  // the model for every line, and the lines would no longer be made only when shown.
  entryList_->setUniformItemSizes(true);
  entryList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new WordListModel(*editor_, this);
  entryList_->setModel(model_);
  leftColumn->addWidget(entryList_, 1);
  newEntryButton_ = Named(new QPushButton(QStringLiteral("Добавить новое слово")), "newEntryButton");
  newGroupButton_ = Named(new QPushButton(QStringLiteral("Добавить связку синонимов")), "newGroupButton");
  // Buttons that look like buttons, as wide as the list, so that choosing one moves nothing around them.
  for (QPushButton* b : {newEntryButton_, newGroupButton_}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    leftColumn->addWidget(b);
  }
  // Import and export under the add buttons; the bar shows while a large file is read.
  auto* fileRow = new QHBoxLayout;
  importDictionaryButton_ = Named(new QPushButton(QStringLiteral("Импорт…")), "importDictionaryButton");
  importDictionaryButton_->setToolTip(
      QStringLiteral("Добавить в словарь тезаурус (.dat) или список синонимов"));
  exportDictionaryButton_ = Named(new QPushButton(QStringLiteral("Экспорт…")), "exportDictionaryButton");
  exportDictionaryButton_->setToolTip(
      QStringLiteral("Записать синонимы списком: слово и его синонимы через «|»"));
  fileRow->addWidget(importDictionaryButton_);
  fileRow->addWidget(exportDictionaryButton_);
  fileRow->addStretch(1);
  leftColumn->addLayout(fileRow);
  importProgress_ = Named(new QProgressBar, "importProgress");
  // Progress is counted in thousandths, as StartImport computes it.
  importProgress_->setRange(0, 1000);
  importProgress_->setTextVisible(false);
  importProgress_->hide();
  leftColumn->addWidget(importProgress_);
  importSummary_ = Named(new QLabel, "importSummary");
  importSummary_->setWordWrap(true);
  importSummary_->hide();
  leftColumn->addWidget(importSummary_);
  searchStatus_ = Named(new QLabel, "searchStatus");
  entryCount_ = Named(new QLabel, "entryCount");
  searchStatus_->setWordWrap(true);
  leftColumn->addWidget(searchStatus_);
  leftColumn->addWidget(entryCount_);
  split->addWidget(left);

  // Right part: three sub-pages without tabs.
  entryPages_ = Named(new QStackedWidget, "entryPages");
  split->addWidget(entryPages_);
  split->setStretchFactor(0, 0);
  // Only the right part has a stretch factor, so widening the window leaves the word list at its
  // width.
  split->setStretchFactor(1, 1);
  split->setSizes({320, 640});

  auto* newPage = new QWidget;
  auto* newColumn = new QVBoxLayout(newPage);
  newEntryEdit_ = Named(new QLineEdit, "newEntryEdit");
  addEntryButton_ = Named(new QPushButton(QStringLiteral("Добавить")), "addEntryButton");
  newColumn->addWidget(ExpressionGroup(newEntryEdit_, {addEntryButton_}));
  const char* newNames[4] = {"newEntryNone", "newEntryNoun", "newEntryVerb", "newEntryAdjective"};
  newColumn->addWidget(MorphologyGroup(newMorphology_, this, newNames));
  protectedWords_ = new ProtectedWordsBox(ws_.home, services_);
  newColumn->addWidget(protectedWords_, 1);
  entryPages_->addWidget(newPage);

  auto* editPage = new QWidget;
  auto* editColumn = new QVBoxLayout(editPage);
  entryEdit_ = Named(new QLineEdit, "entryEdit");
  applyEntryButton_ = Named(new QPushButton(QStringLiteral("Применить")), "applyEntryButton");
  deleteEntryButton_ = Named(new QPushButton(QStringLiteral("Удалить")), "deleteEntryButton");
  auto* editTop = new QHBoxLayout;
  editTop->addWidget(ExpressionGroup(entryEdit_, {applyEntryButton_, deleteEntryButton_}), 1);
  const char* editNames[4] = {"entryNone", "entryNoun", "entryVerb", "entryAdjective"};
  editTop->addWidget(MorphologyGroup(editMorphology_, this, editNames));
  editColumn->addLayout(editTop);
  auto* synonyms = new QGroupBox(QStringLiteral(" Синонимы "));
  auto* synonymsGrid = new QGridLayout(synonyms);
  synonymList_ = Named(new QListWidget, "synonymList");
  unlinkSynonymButton_ = Named(new QPushButton(QStringLiteral("Удалить")), "unlinkSynonymButton");
  linkCandidateButton_ = Named(new QPushButton(QStringLiteral("< Связать >")), "linkCandidateButton");
  addCandidateButton_ = Named(new QPushButton(QStringLiteral("< Добавить")), "addCandidateButton");
  candidateSearchEdit_ = Named(new QLineEdit, "candidateSearchEdit");
  searchCandidatesButton_ = Named(new QPushButton(QStringLiteral("Искать")), "searchCandidatesButton");
  candidateList_ = Named(new QListWidget, "candidateList");
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(linkCandidateButton_);
  middle->addWidget(addCandidateButton_);
  middle->addStretch(1);
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(candidateSearchEdit_, 1);
  findRow->addWidget(searchCandidatesButton_);
  // The grid has three columns: the synonyms with their delete button below, the two link buttons,
  // and the candidates with their search row above. Each list spans two of the three rows, offset
  // by one, so both columns come out equally high.
  synonymsGrid->addWidget(synonymList_, 0, 0, 2, 1);
  synonymsGrid->addWidget(unlinkSynonymButton_, 2, 0, Qt::AlignLeft);
  synonymsGrid->addLayout(middle, 0, 1, 2, 1);
  synonymsGrid->addLayout(findRow, 0, 2);
  synonymsGrid->addWidget(candidateList_, 1, 2, 2, 1);
  synonymsGrid->setColumnStretch(0, 1);
  synonymsGrid->setColumnStretch(2, 1);
  editColumn->addWidget(synonyms, 1);
  entryPages_->addWidget(editPage);

  auto* groupPage = new QWidget;
  auto* groupColumn = new QVBoxLayout(groupPage);
  newGroupEdit_ = Named(new QPlainTextEdit, "newGroupEdit");
  addGroupButton_ = Named(new QPushButton(QStringLiteral("Добавить")), "addGroupButton");
  auto* groupTop = new QHBoxLayout;
  groupTop->addWidget(ExpressionGroup(newGroupEdit_, {addGroupButton_}), 1);
  const char* groupNames[4] = {"groupNone", "groupNoun", "groupVerb", "groupAdjective"};
  auto* groupMorph = new QVBoxLayout;
  groupMorph->addWidget(MorphologyGroup(groupMorphology_, this, groupNames));
  groupMorph->addStretch(1);
  groupTop->addLayout(groupMorph);
  groupColumn->addLayout(groupTop, 1);
  entryPages_->addWidget(groupPage);

  connect(showAllCheck_, &QCheckBox::toggled, this, &DictionaryPage::ShowAllToggled);
  connect(findEntriesButton_, &QPushButton::clicked, this, &DictionaryPage::FindEntries);
  // The selection model is created by setModel, so this connection has to come after it; setting
  // another model would replace the selection model and lose the connection.
  connect(entryList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &DictionaryPage::ShowChosenEntry);
  // currentChanged is silent when the row clicked is already current, for example after the user
  // went to the new word sub-page and wants the same entry back. A click on another row runs the
  // handler twice, with the same row both times.
  connect(entryList_, &QListView::clicked, this, &DictionaryPage::ShowChosenEntry);
  connect(newEntryButton_, &QPushButton::clicked, this, [this] { entryPages_->setCurrentIndex(kNew); });
  connect(newGroupButton_, &QPushButton::clicked, this, [this] { entryPages_->setCurrentIndex(kGroup); });
  connect(addEntryButton_, &QPushButton::clicked, this, &DictionaryPage::AddEntry);
  connect(addGroupButton_, &QPushButton::clicked, this, &DictionaryPage::AddGroup);
  connect(applyEntryButton_, &QPushButton::clicked, this, &DictionaryPage::ApplyEntry);
  connect(deleteEntryButton_, &QPushButton::clicked, this, &DictionaryPage::DeleteEntry);
  connect(searchCandidatesButton_, &QPushButton::clicked, this, &DictionaryPage::SearchCandidates);
  connect(linkCandidateButton_, &QPushButton::clicked, this, &DictionaryPage::LinkCandidate);
  connect(addCandidateButton_, &QPushButton::clicked, this, &DictionaryPage::AddCandidate);
  connect(unlinkSynonymButton_, &QPushButton::clicked, this, &DictionaryPage::UnlinkSynonym);
  connect(importDictionaryButton_, &QPushButton::clicked, this, &DictionaryPage::ImportDictionary);
  connect(exportDictionaryButton_, &QPushButton::clicked, this, &DictionaryPage::ExportDictionary);
  connect(importThesaurusButton_, &QPushButton::clicked, this, &DictionaryPage::ImportThesaurus);
  // These two fields take Enter through eventFilter, the two below through returnPressed.
  entrySearchEdit_->installEventFilter(this);
  candidateSearchEdit_->installEventFilter(this);
  // Enter in a field presses the button beside it.
  connect(newEntryEdit_, &QLineEdit::returnPressed, this, &DictionaryPage::AddEntry);
  connect(entryEdit_, &QLineEdit::returnPressed, this, &DictionaryPage::ApplyEntry);
  // There is no entry to apply until ShowCurrentEntry finds one.
  applyEntryButton_->setEnabled(false);
  RefreshWordList();
}

// Left to its parent, work_ would be deleted by the QWidget destructor, when the members of this
// class are already gone, while the import callback uses them. Deleting it here also takes it off
// the parent's list of children, so it is not deleted twice.
DictionaryPage::~DictionaryPage() {
  delete work_;  // waits for an import that is still being read, before the editor goes
}

// Sees the events of the two search fields before they do. Returning true ends the key press here,
// and the field never receives it; everything else goes on as usual.
bool DictionaryPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main key, Key_Enter the one on the keypad.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == entrySearchEdit_) {
        FindEntries();  // also while the button is disabled
        return true;
      }
      if (watched == candidateSearchEdit_) {
        SearchCandidates();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Runs a change of the dictionary under Attempt and returns what the change itself returned. False
// thus means that the editor refused it, and most callers then show the reason with Problem. A
// change that throws never assigns the flag, which stays true, so the caller refreshes the page as
// after a success.
template <typename Change>
bool DictionaryPage::Changing(Change change) {
  bool changed = true;  // also when the save failed: the change is made in memory
  services_.Attempt(this, [&] { changed = change(); });
  return changed;
}

// Writes into the same label as RefreshWordList, so a handler that calls this must not refresh the
// word list afterwards, or the message would be overwritten at once.
void DictionaryPage::Problem() {
  searchStatus_->setText(QString::fromUtf8(editor_->lastProblem()));
}

// Text typed into the fields and the editor's current entry are left as they are.
void DictionaryPage::StartAfresh() {
  entryPages_->setCurrentIndex(kNew);
  protectedWords_->Refresh();
  RefreshWordList();
}

// Brings the left column in line with the editor. It has to follow each change of the entries, the
// search or the show-all state, because nothing else tells the model that its lines changed.
void DictionaryPage::RefreshWordList() {
  // While the whole dictionary is shown the button is off; unchecking the box or searching with
  // Enter brings it back.
  findEntriesButton_->setEnabled(!editor_->showAll());
  entryCount_->setText(QString::fromStdString(editor_->CountStatus()));
  searchStatus_->setText(QString::fromStdString(editor_->SearchStatus()));
  // The reset takes the current index away from the view. Were that to reach ShowChosenEntry, it
  // would call SelectWordLine(-1), and an entry just added and open on the edit sub-page would
  // stop being the current one.
  const QSignalBlocker quiet(entryList_->selectionModel());
  model_->Reset();
  ShowThesaurusOffer();
}

void DictionaryPage::ShowThesaurusOffer() {
  // An empty path means that there is nothing to offer.
  thesaurusOffer_->setVisible(!editor_->OfferedThesaurus().empty());
}

// The path may arrive after the constructor's first refresh, so the offer is decided again here.
void DictionaryPage::SetThesaurusPath(const std::filesystem::path& path) {
  editor_->SetThesaurusPath(path);
  ShowThesaurusOffer();
}

void DictionaryPage::ShowAllToggled() {
  // The editor comes first: RefreshWordList reads the state from it, not from the check box.
  editor_->SetShowAll(showAllCheck_->isChecked());
  RefreshWordList();
}

// Searches whatever the box says, and leaves the box unchecked, since the list now shows matches.
void DictionaryPage::FindEntries() {
  editor_->FindWords(FromQt(entrySearchEdit_->text()));
  {
    // Without the blocker, unchecking the box would run ShowAllToggled and refresh the list an
    // extra time. The braces end the blocking before the refreshes below.
    const QSignalBlocker quiet(showAllCheck_);
    showAllCheck_->setChecked(false);
  }
  RefreshCandidates();  // no entry is current now: nothing to link the old candidates to
  RefreshWordList();
}

// Makes the chosen line the editor's current entry and opens it on the edit sub-page.
void DictionaryPage::ShowChosenEntry() {
  const QModelIndex index = entryList_->currentIndex();
  if (!index.isValid()) {
    // With no line chosen the editor's selection is dropped, but the sub-page and its fields stay.
    editor_->SelectWordLine(-1);
    return;
  }
  // On a refusal the sub-page does not change. ShowCurrentEntry leaves the status label alone, so
  // the message from Problem stays readable.
  if (!editor_->SelectWordLine(index.row())) {
    Problem();
    ShowCurrentEntry();
    return;
  }
  entryPages_->setCurrentIndex(kEdit);
  ShowCurrentEntry();
}

// Fills the edit sub-page from the editor's current entry, or empties it when there is none. It
// does not switch to that sub-page; the callers do.
void DictionaryPage::ShowCurrentEntry() {
  const DictionaryEntry* word = editor_->Current();
  if (word == nullptr) {
    candidateSearchEdit_->clear();
    entryEdit_->clear();
    applyEntryButton_->setEnabled(false);
    candidateList_->clear();
    synonymList_->clear();
    return;
  }
  entryEdit_->setText(ToQt(word->Text()));
  applyEntryButton_->setEnabled(true);
  // button() returns null for an id outside 0 to 3, hence the check.
  if (QAbstractButton* radio = editMorphology_->button(word->Morphology)) radio->setChecked(true);
  RefreshSynonymList();
  RefreshCandidates();
}

// Line i of the list is candidate i of the editor. LinkCandidate and AddCandidate send back the
// bare row number, so the list must be rebuilt whenever the candidates change.
void DictionaryPage::RefreshCandidates() {
  candidateList_->clear();
  for (size_t i = 0; i < editor_->CandidateCount(); ++i)
    candidateList_->addItem(ToQt(editor_->CandidateLine(i)));
}

// The rows follow the order of SynonymLines, and UnlinkSynonym passes a row number back to the
// editor.
void DictionaryPage::RefreshSynonymList() {
  synonymList_->clear();
  for (const std::string& line : editor_->SynonymLines()) synonymList_->addItem(ToQt(line));
}

// Adds the word with the chosen morphology, then shows whatever entry the editor holds as current.
void DictionaryPage::AddEntry() {
  Changing([&] {
    editor_->AddWord(FromQt(newEntryEdit_->text()), newMorphology_->checkedId());
    // The lambda has no refusal to report, so the page goes on to the edit sub-page in every case.
    return true;
  });
  entryPages_->setCurrentIndex(kEdit);
  ShowCurrentEntry();
  RefreshWordList();
}

void DictionaryPage::AddGroup() {
  const QString text = newGroupEdit_->toPlainText();
  // Only a completely empty memo stops here; blank lines are passed on to the editor.
  if (text.isEmpty()) return;
  // A refusal leaves the sub-page and the typed text in place.
  if (!Changing([&] { return editor_->AddGroup(LinesOf(text), groupMorphology_->checkedId()); })) return;
  entryPages_->setCurrentIndex(kEdit);
  ShowCurrentEntry();
  RefreshWordList();
}

// Enter in entryEdit_ gets here even while the button is disabled, so whether there is an entry to
// change is left to EditCurrent.
void DictionaryPage::ApplyEntry() {
  if (!Changing(
          [&] { return editor_->EditCurrent(FromQt(entryEdit_->text()), editMorphology_->checkedId()); })) {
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
  // The entry shown on the edit sub-page has just been deleted, so the page moves to the one for
  // new words.
  entryPages_->setCurrentIndex(kNew);
  RefreshWordList();
}

void DictionaryPage::SearchCandidates() {
  editor_->FindCandidates(FromQt(candidateSearchEdit_->text()));
  RefreshCandidates();
}

void DictionaryPage::LinkCandidate() {
  // currentRow() is -1 while no candidate is chosen; then nothing is linked and only the word list
  // is refreshed.
  if (candidateList_->currentRow() >= 0) {
    if (Changing([&] { return editor_->LinkCandidate(candidateList_->currentRow()); })) {
      RefreshSynonymList();
    } else {
      Problem();
      return;
    }
  }
  RefreshWordList();
}

void DictionaryPage::AddCandidate() {
  // With no candidate chosen the row is -1, which must not reach the editor as an index.
  if (candidateList_->currentRow() < 0) return;
  if (Changing([&] { return editor_->AddCandidate(candidateList_->currentRow()); })) {
    RefreshSynonymList();
  } else {
    Problem();
  }
}

void DictionaryPage::UnlinkSynonym() {
  if (synonymList_->currentRow() >= 0) {
    if (Changing([&] { return editor_->RemoveSynonym(synonymList_->currentRow()); })) {
      // The lines behind the removed one move up: after row 1 of four goes, the old row 2 is row
      // 1. Without the rebuild the next click would send a row of the old list.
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
  // Remembered before the import runs, so the next dialog starts from this file even if reading it
  // fails.
  lastImport_ = file.toStdString();
  StartImport(lastImport_);
}

void DictionaryPage::ImportThesaurus() {
  // Asked again at the click rather than kept from when the offer was shown; an empty path starts
  // nothing.
  const std::filesystem::path thesaurus = editor_->OfferedThesaurus();
  if (!thesaurus.empty()) StartImport(thesaurus);
}

// Returns as soon as the reading has been handed to the worker; importFinished tells when the
// import is over. The editing handlers are not disabled meanwhile.
void DictionaryPage::StartImport(const std::filesystem::path& file) {
  // One import at a time: a second would share the progress bar, the summary and the buttons with
  // the first.
  if (work_->busy()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{importDictionaryButton_, exportDictionaryButton_,
                                                    importThesaurusButton_}) {
    w->setEnabled(false);
  }
  importSummary_->setText(QStringLiteral("Импорт: ") + QString::fromStdString(file.filename().string()) +
                          QStringLiteral("…"));
  importSummary_->show();
  // Strictly larger: a file of exactly 1048576 bytes gets no bar. A missing file has size 0 and
  // gets none either.
  const bool large = QFileInfo(QString::fromStdString(file.string())).size() > kLargeImport;
  // The bar still holds the last value of the previous import.
  importProgress_->setValue(0);
  importProgress_->setVisible(large);

  // Reading and parsing touch no dictionary, so they run on the worker; the groups are added here.
  SynonymReadOptions options;
  // Called while the worker reads. Widgets may be touched only on the window's thread, so the
  // value goes there through Post.
  options.progress = [work = work_, bar = importProgress_](size_t done, size_t total) {
    // Multiplying first keeps the integer division useful: 524288 of 2097152 gives 250, while done
    // / total would be 0 until the very end. An empty source counts as finished, which also avoids
    // dividing by zero.
    const int value = total == 0 ? 1000 : static_cast<int>(done * 1000 / total);
    work->Post([bar, value] { bar->setValue(value); });
  };
  // The reader captures file and options by value, because StartImport has returned, and its
  // locals and the caller's path may be gone, by the time the worker uses them.
  work_->Compute<SynonymGroups>(
      [file, options] { return ReadSynonymSource(file, options, FileSystem()); },
      [this](WorkOutcome<SynonymGroups>& outcome) {
        importProgress_->hide();
        // Done before the outcome is looked at, so a failed import also gives the buttons back.
        for (QWidget* w : std::initializer_list<QWidget*>{importDictionaryButton_, exportDictionaryButton_,
                                                          importThesaurusButton_}) {
          w->setEnabled(true);
        }
        if (!outcome.ok()) {
          importSummary_->setText(QStringLiteral("Импорт не выполнен"));
          services_.ShowError(this, outcome.error);
        } else {
          ImportSummary summary;
          // The summary is filled only if Import returns, so its text is used only when Attempt
          // reports success.
          const bool added = services_.Attempt(this, [&] { summary = editor_->Import(outcome.result); });
          importSummary_->setText(added ? Utf8(DescribeImport(summary)).trimmed()
                                        : QStringLiteral("Импорт не выполнен"));
        }
        // Also after a failure, since a failed save can leave the change in memory. The thesaurus
        // offer is decided again here too, and goes once the editor no longer makes it.
        RefreshWordList();
        // Emitted last and for either outcome, when the buttons, the summary and the list are
        // already up to date.
        emit importFinished();
      });
}

// Writes the dictionary out at once, without the worker. A cancelled dialog gives an empty name
// and changes nothing.
void DictionaryPage::ExportDictionary() {
  const QString file = services_.SaveFileName(
      this, FileFilter::kText, QString::fromStdString(SaveDialogProposal(lastExport_, ws_.home).string()));
  if (file.isEmpty()) return;
  lastExport_ = file.toStdString();
  ExportSummary summary;
  if (!services_.Attempt(this, [&] {
        // The namespace is needed: inside this method the plain name finds the method itself, not
        // the free function.
        summary = tavrelo::ExportDictionary(ws_.dictionary, file.toStdString(), TextEncoding::kCp1251,
                                            FileSystem());
      })) {
    return;
  }
  QString text =
      QStringLiteral("Экспорт: записано строк: %1").arg(Grouped(static_cast<int64_t>(summary.lines)));
  // In the exported list "|" separates a word from its synonyms, so a text that contains it could
  // not be read back as one piece. The count of those left out is shown only when there are some.
  if (summary.textsLeftOut > 0)
    text += QStringLiteral("; пропущено текстов с «|»: %1")
                .arg(Grouped(static_cast<int64_t>(summary.textsLeftOut)));
  importSummary_->setText(text);
  // The label is shared with the import and stays hidden until either has something to say.
  importSummary_->show();
}

}  // namespace tavrelo
