/*
 * Lets the user load or type two texts, measures how alike they are and walks through the
 * fragments they share. A comparison runs on copies of the texts through BackgroundWork, and its
 * outcome comes back to a second function that fills the labels and marks the fragments. Both text
 * areas share one change counter: a change drops the marks at once, and an outcome whose counter
 * no longer matches is discarded. The marks, their count and the button for the next fragment are
 * set in one place, so they stay in step.
 */
#include "app/pages/ComparisonPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/BackgroundWork.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "app/UiServices.h"
#include "base/TextFile.h"
#include "commands/Compare.h"
#include "commands/ProjectFiles.h"
#include "project/FileDialogs.h"
#include "similarity/SharedFragments.h"

namespace tavrelo {
namespace {

// A text area's text (FromQt of it) as the comparison takes it: its lines joined with CR LF.
std::string WithCrLf(const std::string& text) {
  std::string joined;
  // The extra sixteenth is room for the added CRs: 1600 bytes reserve 1700, enough for 100 line
  // breaks. More of them only cost a reallocation.
  joined.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Expects bare LF line ends, as toPlainText() gives them: "a\nb" becomes "a\r\nb", while a CR
    // already there would be doubled.
    if (c == '\n') joined += '\r';
    joined += c;
  }
  return joined;
}

}  // namespace

ComparisonPage::ComparisonPage(UiServices& services, std::filesystem::path home, QWidget* parent)
    : QWidget(parent), services_(services), home_(std::move(home)), work_(new BackgroundWork(this)) {
  setObjectName(QStringLiteral("comparisonPage"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(2, 2, 2, 2);

  auto* top = new QHBoxLayout;
  comparisonIntro_ = new QLabel(
      QStringLiteral(
          "Сравнение двух текстов методом шинглов (html отбрасывается, стоп-слова и лемматизация по выбору). "
          "Тексты от 10 слов, чем больше, тем точнее."),
      this);
  comparisonIntro_->setObjectName(QStringLiteral("comparisonIntro"));
  comparisonIntro_->setWordWrap(true);
  top->addWidget(comparisonIntro_, 1);
  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  loadFirstButton_ = button("loadFirstButton", QStringLiteral("Загрузить текст 1"));
  loadSecondButton_ = button("loadSecondButton", QStringLiteral("Загрузить текст 2"));
  compareButton_ = button("compareButton", QStringLiteral("Сравнить"));
  compareStopWordsCheck_ = new QCheckBox(QStringLiteral("Отбрасывать стоп-слова"), this);
  compareStopWordsCheck_->setObjectName(QStringLiteral("compareStopWordsCheck"));
  compareLemmatizeCheck_ = new QCheckBox(QStringLiteral("Эмулировать лемматизацию"), this);
  compareLemmatizeCheck_->setObjectName(QStringLiteral("compareLemmatizeCheck"));
  compareLemmatizeCheck_->setChecked(true);
  compareStopWordsCheck_->setChecked(true);  // the measure of a run
  compareShingleWordsSpin_ = new QSpinBox(this);
  compareShingleWordsSpin_->setObjectName(QStringLiteral("compareShingleWordsSpin"));
  compareShingleWordsSpin_->setRange(kMinShingleWords, kMaxShingleWords);
  compareShingleWordsSpin_->setValue(kDefaultShingleWords);
  auto* shingleLabel = new QLabel(QStringLiteral("Длина шингла, слов"), this);
  shingleLabel->setBuddy(compareShingleWordsSpin_);
  const QString shingleTip =
      QStringLiteral("Сколько идущих подряд слов сравнивается как один шингл; сначала как в настройках");
  compareShingleWordsSpin_->setToolTip(shingleTip);
  shingleLabel->setToolTip(shingleTip);
  auto* shingleRow = new QHBoxLayout;
  shingleRow->addWidget(compareShingleWordsSpin_);
  shingleRow->addWidget(shingleLabel);
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(compareStopWordsCheck_);
  boxes->addWidget(compareLemmatizeCheck_);
  boxes->addLayout(shingleRow);
  for (QPushButton* b : {loadFirstButton_, loadSecondButton_, compareButton_}) top->addWidget(b);
  top->addLayout(boxes);
  page->addLayout(top);

  // Two text areas side by side, each half the window wide, each under the name of its file.
  auto* texts = new QHBoxLayout;
  texts->setSpacing(4);
  // Pointers to the members themselves, so that one loop can create both columns: i = 0 fills
  // firstName_ and firstText_ under the caption "Текст 1". The object names differ by member and
  // are set after the loop.
  QLabel** names[] = {&firstName_, &secondName_};
  QPlainTextEdit** memos[] = {&firstText_, &secondText_};
  for (int i = 0; i < 2; ++i) {
    auto* column = new QVBoxLayout;
    *names[i] = new QLabel(QStringLiteral("Текст %1").arg(i + 1), this);
    (*names[i])->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    *memos[i] = new QPlainTextEdit(this);
    PaintBase(*memos[i], TextAreaGreen());
    (*memos[i])->setFont(GeorgiaFont(13));
    // What was shared no longer shows once a text changes, nor what a comparison running meanwhile finds.
    connect(*memos[i], &QPlainTextEdit::textChanged, this, [this] {
      // Counted even when no marks are shown, since a running comparison compares this number with
      // the one it started from. Marks are extra selections, which leave the document alone, so
      // drawing them does not bring control back here.
      ++textChanges_;
      ClearFragments();
    });
    column->addWidget(*names[i]);
    column->addWidget(*memos[i], 1);
    texts->addLayout(column, 1);
  }
  firstName_->setObjectName(QStringLiteral("firstName"));
  secondName_->setObjectName(QStringLiteral("secondName"));
  firstText_->setObjectName(QStringLiteral("firstText"));
  secondText_->setObjectName(QStringLiteral("secondText"));
  page->addLayout(texts, 1);

  comparisonResult_ = new QLabel(this);
  comparisonResult_->setObjectName(QStringLiteral("comparisonResult"));
  comparisonResult_->setFont(GeorgiaFont(19));
  comparisonResult_->setMinimumHeight(30);
  // A long message wraps inside the page instead of widening the window.
  comparisonResult_->setWordWrap(true);
  comparisonResult_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  comparisonNovelty_ = new QLabel(this);
  comparisonNovelty_->setObjectName(QStringLiteral("comparisonNovelty"));
  comparisonNovelty_->setFont(GeorgiaFont(13));
  comparisonNovelty_->setWordWrap(true);
  comparisonNovelty_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  comparisonNovelty_->setToolTip(
      QStringLiteral("Доля шинглов второго текста, которых нет в первом: так считает проверка уникальности, "
                     "для которой первый текст уже опубликован"));
  auto* results = new QVBoxLayout;
  results->addWidget(comparisonResult_);
  results->addWidget(comparisonNovelty_);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(results, 1);
  fragmentCount_ = new QLabel(this);
  fragmentCount_->setObjectName(QStringLiteral("fragmentCount"));
  nextFragmentButton_ = button("nextFragmentButton", QStringLiteral("Следующий общий фрагмент"));
  nextFragmentButton_->setToolTip(
      QStringLiteral("Показать в обоих текстах следующий фрагмент, который в них совпадает"));
  // Stays off until ShowFragments gets at least one pair to walk through.
  nextFragmentButton_->setEnabled(false);
  bottom->addWidget(fragmentCount_);
  bottom->addWidget(nextFragmentButton_);
  page->addLayout(bottom);

  connect(loadFirstButton_, &QPushButton::clicked, this, &ComparisonPage::LoadFirstText);
  connect(loadSecondButton_, &QPushButton::clicked, this, &ComparisonPage::LoadSecondText);
  connect(compareButton_, &QPushButton::clicked, this, &ComparisonPage::Compare);
  connect(nextFragmentButton_, &QPushButton::clicked, this, &ComparisonPage::ShowNextFragment);
}

bool ComparisonPage::comparing() const {
  return work_->busy();
}

void ComparisonPage::ShowShingleWords(int32_t words) {
  // The spin box limits the value to kMinShingleWords..kMaxShingleWords.
  compareShingleWordsSpin_->setValue(words);
}

void ComparisonPage::Load(QPlainTextEdit* memo) {
  const QString file = services_.OpenFileName(
      this, FileFilter::kText, QString::fromStdString(OpenDialogFolder(lastFile_, home_).string()));
  if (file.isEmpty()) return;
  Diagnostics diagnostics;
  services_.Attempt(this, [&] {
    // The read comes before any change to the page: if it throws, the text area, lastFile_ and the
    // name label all stay as they were.
    const TextFileContent content = ReadText(FileSystem(), file.toStdString(), diagnostics);
    // Setting the text fires textChanged, so a load clears old marks and outdates a running
    // comparison just as typing does.
    memo->setPlainText(TextOf(content.lines));
    lastFile_ = file.toStdString();
    QLabel* name = memo == firstText_ ? firstName_ : secondName_;
    name->setText(QString::fromStdString(std::filesystem::path(lastFile_).filename().string()));
    name->setToolTip(file);
  });
  // Outside the attempt, so that what was noted before a failure is shown too.
  services_.ShowDiagnostics(this, diagnostics);
}

void ComparisonPage::LoadFirstText() {
  Load(firstText_);
}
void ComparisonPage::LoadSecondText() {
  Load(secondText_);
}

void ComparisonPage::Compare() {
  if (comparing()) return;
  // The work takes copies of the texts and the choices as they are at the click. Positions in the texts
  // are positions in the text areas: one byte per UTF-16 unit.
  const std::string firstShown = FromQt(firstText_->toPlainText());
  const std::string secondShown = FromQt(secondText_->toPlainText());
  const ShingleMeasure measure{.words = compareShingleWordsSpin_->value(),
                               .lemmatize = compareLemmatizeCheck_->isChecked(),
                               .dropStopWords = compareStopWordsCheck_->isChecked()};
  // A copy, because the work captures "this" and would otherwise read the member itself while it
  // runs.
  const CheckerProfile checker = checker_;
  // If this is 4 and one letter is typed during the work, the counter stands at 5 when the outcome
  // arrives, and the outcome is dropped.
  const uint64_t changesAtStart = textChanges_;
  // Off until the outcome arrives; the finishing function turns it on again on each of its paths.
  compareButton_->setEnabled(false);
  comparisonNovelty_->clear();
  struct Outcome {
    QString text;
    QString novelty;
    SharedFragments shared;
  };
  // The first function does the measuring and touches the page only through Post; the second takes
  // the outcome and may set the widgets directly. [=] gives the first its own copies of both
  // texts, the measure and the checker, so later edits do not reach it.
  work_->Compute<Outcome>(
      [=, this] {
        Diagnostics unshown;  // the stems giving way to cut ones is said by the profile's name
        const ComparisonOutcome comparison =
            CompareTwoTexts(WithCrLf(firstShown), WithCrLf(secondShown), measure, checker, unshown,
                            [this](std::string_view step) {
                              // The step is only a view, so its text is converted in the capture,
                              // while the view still holds, and the posted function owns what it
                              // shows.
                              work_->Post([this, text = Utf8(step)] { comparisonResult_->setText(text); });
                            });
        // Without a measured comparison only the message goes back; the empty fragments leave the
        // page with no marks and the button off.
        if (!comparison.comparison) return Outcome{Utf8(comparison.resultText), {}, {}};
        // Fragments are sought in the texts without CRs, because the marks need positions of the
        // text areas. In "a\nb" the "b" stands at 2, but with CR LF it would be at 3, and each
        // further line would shift the marks by one more.
        return Outcome{Utf8(comparison.resultText), Utf8(comparison.noveltyText),
                       FindSharedFragments(firstShown, secondShown, measure)};
      },
      [this, changesAtStart](WorkOutcome<Outcome>& outcome) {
        if (textChanges_ != changesAtStart) {
          // The texts the work measured are no longer those shown: its marks would fall on other words.
          comparisonResult_->setText(
              QStringLiteral("Тексты изменились во время сравнения: нажмите «Сравнить» еще раз"));
        } else {
          // After a failure the error takes the place of the result, and the novelty line stays
          // empty.
          comparisonResult_->setText(outcome.ok() ? outcome.result.text : outcome.error);
          comparisonNovelty_->setText(outcome.ok() ? outcome.result.novelty : QString());
          ShowFragments(outcome.result.shared);
        }
        compareButton_->setEnabled(true);
        emit compared();
      });
}

namespace {

QTextEdit::ExtraSelection Marked(QPlainTextEdit* memo, const TextSpan& span, const QColor& colour) {
  QTextEdit::ExtraSelection selection;
  selection.cursor = QTextCursor(memo->document());
  selection.cursor.setPosition(static_cast<int>(span.begin));
  // Moving the end with KeepAnchor selects from begin up to, but not including, end: a span of 4
  // to 9 colours the five characters 4 to 8.
  selection.cursor.setPosition(static_cast<int>(span.end), QTextCursor::KeepAnchor);
  selection.format.setBackground(colour);
  return selection;
}

// Marks "spans"; "current", when given, stands out, and the text area shows it.
void Mark(QPlainTextEdit* memo, const std::vector<TextSpan>& spans, const TextSpan* current) {
  QList<QTextEdit::ExtraSelection> selections;
  for (const TextSpan& span : spans) {
    // Spans are compared by value, so "current" need not point into "spans"; it may be a copy
    // taken from a pair.
    const bool isCurrent = current != nullptr && span == *current;
    selections << Marked(memo, span, isCurrent ? SharedCurrentColour() : SharedColour());
  }
  // Replaces the whole former list, so old marks need no removal, and empty "spans" clear the text
  // area.
  memo->setExtraSelections(selections);
  if (current != nullptr) {
    QTextCursor caret(memo->document());
    // The caret goes to the start with nothing selected, so a selection does not cover the colour
    // of the current fragment.
    caret.setPosition(static_cast<int>(current->begin));
    memo->setTextCursor(caret);
    memo->centerCursor();
  }
}

}  // namespace

void ComparisonPage::ShowFragments(const SharedFragments& shared) {
  shared_ = shared;
  // Goes back to the start with each new set: an index kept from a longer list could lie past the
  // end of this one.
  nextPair_ = 0;
  Mark(firstText_, shared_.first, nullptr);
  Mark(secondText_, shared_.second, nullptr);
  // The number is that of the marked spans in the first text, while the button walks the pairs;
  // the two can differ when a fragment occurs in several pairs.
  fragmentCount_->setText(
      shared_.pairs.empty() ? QString() : QStringLiteral("Общих фрагментов: %1").arg(shared_.first.size()));
  nextFragmentButton_->setEnabled(!shared_.pairs.empty());
}

void ComparisonPage::ClearFragments() {
  // Runs at each text change, so it returns early when nothing is marked instead of resetting both
  // text areas at every key.
  if (shared_.first.empty() && shared_.second.empty()) return;
  ShowFragments({});
}

void ComparisonPage::ShowNextFragment() {
  // An empty list must stop here: below, it would be indexed and its size used as a divisor.
  if (shared_.pairs.empty()) return;
  const auto [first, second] = shared_.pairs[nextPair_];
  // Wraps around at the end: with three pairs the clicks show 0, 1, 2 and then 0 again.
  nextPair_ = (nextPair_ + 1) % shared_.pairs.size();
  // All shared spans are marked anew with this one standing out, which also returns the previous
  // current fragment to the common colour.
  Mark(firstText_, shared_.first, &first);
  Mark(secondText_, shared_.second, &second);
}

}  // namespace tavrelo
