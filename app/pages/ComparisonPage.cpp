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
  joined.reserve(text.size() + text.size() / 16);
  for (char c : text) {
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
  comparisonIntro = new QLabel(
      QStringLiteral(
          "Сравнение двух текстов методом шинглов (html отбрасывается, стоп-слова и лемматизация по выбору). "
          "Тексты от 10 слов, чем больше, тем точнее."),
      this);
  comparisonIntro->setObjectName(QStringLiteral("comparisonIntro"));
  comparisonIntro->setWordWrap(true);
  top->addWidget(comparisonIntro, 1);
  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  loadFirstButton = button("loadFirstButton", QStringLiteral("Загрузить текст 1"));
  loadSecondButton = button("loadSecondButton", QStringLiteral("Загрузить текст 2"));
  compareButton = button("compareButton", QStringLiteral("Сравнить"));
  compareStopWordsCheck = new QCheckBox(QStringLiteral("Отбрасывать стоп-слова"), this);
  compareStopWordsCheck->setObjectName(QStringLiteral("compareStopWordsCheck"));
  compareLemmatizeCheck = new QCheckBox(QStringLiteral("Эмулировать лемматизацию"), this);
  compareLemmatizeCheck->setObjectName(QStringLiteral("compareLemmatizeCheck"));
  compareLemmatizeCheck->setChecked(true);
  compareStopWordsCheck->setChecked(true);  // the measure of a run
  compareShingleWordsSpin = new QSpinBox(this);
  compareShingleWordsSpin->setObjectName(QStringLiteral("compareShingleWordsSpin"));
  compareShingleWordsSpin->setRange(kMinShingleWords, kMaxShingleWords);
  compareShingleWordsSpin->setValue(kDefaultShingleWords);
  auto* shingleLabel = new QLabel(QStringLiteral("Длина шингла, слов"), this);
  shingleLabel->setBuddy(compareShingleWordsSpin);
  const QString shingleTip =
      QStringLiteral("Сколько идущих подряд слов сравнивается как один шингл; сначала как в настройках");
  compareShingleWordsSpin->setToolTip(shingleTip);
  shingleLabel->setToolTip(shingleTip);
  auto* shingleRow = new QHBoxLayout;
  shingleRow->addWidget(compareShingleWordsSpin);
  shingleRow->addWidget(shingleLabel);
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(compareStopWordsCheck);
  boxes->addWidget(compareLemmatizeCheck);
  boxes->addLayout(shingleRow);
  for (QPushButton* b : {loadFirstButton, loadSecondButton, compareButton}) top->addWidget(b);
  top->addLayout(boxes);
  page->addLayout(top);

  // Two text areas side by side, each half the window wide, each under the name of its file.
  auto* texts = new QHBoxLayout;
  texts->setSpacing(4);
  QLabel** names[] = {&firstName, &secondName};
  QPlainTextEdit** memos[] = {&firstText, &secondText};
  for (int i = 0; i < 2; ++i) {
    auto* column = new QVBoxLayout;
    *names[i] = new QLabel(QStringLiteral("Текст %1").arg(i + 1), this);
    (*names[i])->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    *memos[i] = new QPlainTextEdit(this);
    PaintBase(*memos[i], TextAreaGreen());
    (*memos[i])->setFont(GeorgiaFont(13));
    // What was shared no longer shows once a text changes, nor what a comparison running meanwhile finds.
    connect(*memos[i], &QPlainTextEdit::textChanged, this, [this] {
      ++textChanges_;
      ClearFragments();
    });
    column->addWidget(*names[i]);
    column->addWidget(*memos[i], 1);
    texts->addLayout(column, 1);
  }
  firstName->setObjectName(QStringLiteral("firstName"));
  secondName->setObjectName(QStringLiteral("secondName"));
  firstText->setObjectName(QStringLiteral("firstText"));
  secondText->setObjectName(QStringLiteral("secondText"));
  page->addLayout(texts, 1);

  comparisonResult = new QLabel(this);
  comparisonResult->setObjectName(QStringLiteral("comparisonResult"));
  comparisonResult->setFont(GeorgiaFont(19));
  comparisonResult->setMinimumHeight(30);
  // A long message wraps inside the page instead of widening the window.
  comparisonResult->setWordWrap(true);
  comparisonResult->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(comparisonResult, 1);
  fragmentCount = new QLabel(this);
  fragmentCount->setObjectName(QStringLiteral("fragmentCount"));
  nextFragmentButton = button("nextFragmentButton", QStringLiteral("Следующий общий фрагмент"));
  nextFragmentButton->setToolTip(
      QStringLiteral("Показать в обоих текстах следующий фрагмент, который в них совпадает"));
  nextFragmentButton->setEnabled(false);
  bottom->addWidget(fragmentCount);
  bottom->addWidget(nextFragmentButton);
  page->addLayout(bottom);

  connect(loadFirstButton, &QPushButton::clicked, this, &ComparisonPage::LoadFirstText);
  connect(loadSecondButton, &QPushButton::clicked, this, &ComparisonPage::LoadSecondText);
  connect(compareButton, &QPushButton::clicked, this, &ComparisonPage::Compare);
  connect(nextFragmentButton, &QPushButton::clicked, this, &ComparisonPage::ShowNextFragment);
}

bool ComparisonPage::comparing() const {
  return work_->busy();
}

void ComparisonPage::ShowShingleWords(int32_t words) {
  compareShingleWordsSpin->setValue(words);
}

void ComparisonPage::Load(QPlainTextEdit* memo) {
  const QString file = services_.OpenFileName(
      this, FileFilter::kText, QString::fromStdString(OpenDialogFolder(lastFile_, home_).string()));
  if (file.isEmpty()) return;
  Diagnostics diagnostics;
  services_.Attempt(this, [&] {
    const TextFileContent content = ReadText(FileSystem(), file.toStdString(), diagnostics);
    memo->setPlainText(TextOf(content.lines));
    lastFile_ = file.toStdString();
    QLabel* name = memo == firstText ? firstName : secondName;
    name->setText(QString::fromStdString(std::filesystem::path(lastFile_).filename().string()));
    name->setToolTip(file);
  });
  services_.ShowDiagnostics(this, diagnostics);
}

void ComparisonPage::LoadFirstText() {
  Load(firstText);
}
void ComparisonPage::LoadSecondText() {
  Load(secondText);
}

void ComparisonPage::Compare() {
  if (comparing()) return;
  // The work takes copies of the texts and the choices as they are at the click. Positions in the texts
  // are positions in the text areas: one byte per UTF-16 unit.
  const std::string firstShown = FromQt(firstText->toPlainText());
  const std::string secondShown = FromQt(secondText->toPlainText());
  const ShingleMeasure measure{.words = compareShingleWordsSpin->value(),
                               .lemmatize = compareLemmatizeCheck->isChecked(),
                               .dropStopWords = compareStopWordsCheck->isChecked()};
  const uint64_t changesAtStart = textChanges_;
  compareButton->setEnabled(false);
  struct Outcome {
    QString text;
    SharedFragments shared;
  };
  work_->Compute<Outcome>(
      [=, this] {
        const ComparisonOutcome comparison = CompareTwoTexts(
            WithCrLf(firstShown), WithCrLf(secondShown), measure, [this](std::string_view step) {
              work_->Post([this, text = Utf8(step)] { comparisonResult->setText(text); });
            });
        if (!comparison.comparison) return Outcome{Utf8(comparison.resultText), {}};
        return Outcome{Utf8(comparison.resultText), FindSharedFragments(firstShown, secondShown, measure)};
      },
      [this, changesAtStart](WorkOutcome<Outcome>& outcome) {
        if (textChanges_ != changesAtStart) {
          // The texts the work measured are no longer those shown: its marks would fall on other words.
          comparisonResult->setText(
              QStringLiteral("Тексты изменились во время сравнения: нажмите «Сравнить» еще раз"));
        } else {
          comparisonResult->setText(outcome.ok() ? outcome.result.text : outcome.error);
          ShowFragments(outcome.result.shared);
        }
        compareButton->setEnabled(true);
        emit compared();
      });
}

namespace {

QTextEdit::ExtraSelection Marked(QPlainTextEdit* memo, const TextSpan& span, const QColor& colour) {
  QTextEdit::ExtraSelection selection;
  selection.cursor = QTextCursor(memo->document());
  selection.cursor.setPosition(static_cast<int>(span.begin));
  selection.cursor.setPosition(static_cast<int>(span.end), QTextCursor::KeepAnchor);
  selection.format.setBackground(colour);
  return selection;
}

// Marks "spans"; "current", when given, stands out, and the text area shows it.
void Mark(QPlainTextEdit* memo, const std::vector<TextSpan>& spans, const TextSpan* current) {
  QList<QTextEdit::ExtraSelection> selections;
  for (const TextSpan& span : spans) {
    const bool isCurrent = current != nullptr && span == *current;
    selections << Marked(memo, span, isCurrent ? SharedCurrentColour() : SharedColour());
  }
  memo->setExtraSelections(selections);
  if (current != nullptr) {
    QTextCursor caret(memo->document());
    caret.setPosition(static_cast<int>(current->begin));
    memo->setTextCursor(caret);
    memo->centerCursor();
  }
}

}  // namespace

void ComparisonPage::ShowFragments(const SharedFragments& shared) {
  shared_ = shared;
  nextPair_ = 0;
  Mark(firstText, shared_.first, nullptr);
  Mark(secondText, shared_.second, nullptr);
  fragmentCount->setText(
      shared_.pairs.empty() ? QString() : QStringLiteral("Общих фрагментов: %1").arg(shared_.first.size()));
  nextFragmentButton->setEnabled(!shared_.pairs.empty());
}

void ComparisonPage::ClearFragments() {
  if (shared_.first.empty() && shared_.second.empty()) return;
  ShowFragments({});
}

void ComparisonPage::ShowNextFragment() {
  if (shared_.pairs.empty()) return;
  const auto [first, second] = shared_.pairs[nextPair_];
  nextPair_ = (nextPair_ + 1) % shared_.pairs.size();
  Mark(firstText, shared_.first, &first);
  Mark(secondText, shared_.second, &second);
}

}  // namespace tavrelo
