#include "app/pages/ComparisonPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/BackgroundWork.h"
#include "app/Qt1251.h"
#include "app/Theme.h"
#include "app/UiServices.h"
#include "base/TextFile.h"
#include "project/FileDialogs.h"
#include "similarity/TextComparison.h"

namespace tavrelo {
namespace {

// A text area's text as the comparison takes it: its lines joined with CR LF.
std::string MemoText(const QPlainTextEdit* memo) {
  std::string text = FromQt(memo->toPlainText());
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

  // Two text areas side by side, each half the window wide.
  auto* texts = new QHBoxLayout;
  texts->setSpacing(4);
  for (QPlainTextEdit** memo : {&firstText, &secondText}) {
    *memo = new QPlainTextEdit(this);
    PaintBase(*memo, TextAreaGreen());
    (*memo)->setFont(GeorgiaFont(13));
    texts->addWidget(*memo, 1);
  }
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
  page->addWidget(comparisonResult);

  connect(loadFirstButton, &QPushButton::clicked, this, &ComparisonPage::LoadFirstText);
  connect(loadSecondButton, &QPushButton::clicked, this, &ComparisonPage::LoadSecondText);
  connect(compareButton, &QPushButton::clicked, this, &ComparisonPage::Compare);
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
  std::string warning;
  services_.Attempt(this, [&] {
    const TextFileContent content = ReadTextFile(file.toStdString());
    memo->setPlainText(TextOf(content.lines));
    lastFile_ = file.toStdString();
    warning = content.read.warning;
  });
  if (!warning.empty()) services_.ShowWarning(this, Utf8(warning));
}

void ComparisonPage::LoadFirstText() {
  Load(firstText);
}
void ComparisonPage::LoadSecondText() {
  Load(secondText);
}

void ComparisonPage::Compare() {
  if (comparing()) return;
  // The work takes copies of the texts and the choices as they are at the click.
  const std::string first = MemoText(firstText);
  const std::string second = MemoText(secondText);
  const ShingleMeasure measure{.words = compareShingleWordsSpin->value(),
                               .lemmatize = compareLemmatizeCheck->isChecked(),
                               .dropStopWords = compareStopWordsCheck->isChecked()};
  compareButton->setEnabled(false);
  work_->Compute<QString>(
      [=, this] {
        const std::optional<TextComparison> comparison =
            CompareTexts(first, second, measure, [this](std::string_view step) {
              work_->Post([this, text = Utf8(step)] { comparisonResult->setText(text); });
            });
        return comparison ? QString::fromStdString(ComparisonResultText(*comparison))
                          : Utf8(kEmptyTextMessage);
      },
      [this](WorkOutcome<QString>& outcome) {
        comparisonResult->setText(outcome.ok() ? outcome.result : outcome.error);
        compareButton->setEnabled(true);
        emit compared();
      });
}

}  // namespace tavrelo
