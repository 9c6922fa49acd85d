#include "app/pages/ComparisonPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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
  setObjectName(QStringLiteral("TabSheet6"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(2, 2, 2, 2);

  auto* top = new QHBoxLayout;
  Label8 = new QLabel(
      QStringLiteral(
          "Сравнение двух текстов методом шинглов (html отбрасывается, стоп-слова и лемматизация по выбору). "
          "Тексты от 10 слов, чем больше, тем точнее."),
      this);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label8->setWordWrap(true);
  top->addWidget(Label8, 1);
  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  bLoad1 = button("bLoad1", QStringLiteral("Загрузить текст 1"));
  bLoad2 = button("bLoad2", QStringLiteral("Загрузить текст 2"));
  bCompare = button("bCompare", QStringLiteral("Сравнить"));
  bStops = new QCheckBox(QStringLiteral("Отбрасывать стоп-слова"), this);
  bStops->setObjectName(QStringLiteral("bStops"));
  bLemma = new QCheckBox(QStringLiteral("Эмулировать лемматизацию"), this);
  bLemma->setObjectName(QStringLiteral("bLemma"));
  bLemma->setChecked(true);
  bStops->setChecked(true);  // the measure of a run
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(bStops);
  boxes->addWidget(bLemma);
  for (QPushButton* b : {bLoad1, bLoad2, bCompare}) top->addWidget(b);
  top->addLayout(boxes);
  page->addLayout(top);

  // Two text areas side by side, each half the window wide.
  auto* texts = new QHBoxLayout;
  texts->setSpacing(4);
  for (QPlainTextEdit** memo : {&Memo1, &Memo2}) {
    *memo = new QPlainTextEdit(this);
    PaintBase(*memo, TextAreaGreen());
    (*memo)->setFont(GeorgiaFont(13));
    texts->addWidget(*memo, 1);
  }
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo2->setObjectName(QStringLiteral("Memo2"));
  page->addLayout(texts, 1);

  sComp = new QLabel(this);
  sComp->setObjectName(QStringLiteral("sComp"));
  sComp->setFont(GeorgiaFont(19));
  sComp->setMinimumHeight(30);
  // A long message wraps inside the page instead of widening the window.
  sComp->setWordWrap(true);
  sComp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  page->addWidget(sComp);

  connect(bLoad1, &QPushButton::clicked, this, &ComparisonPage::bLoad1Click);
  connect(bLoad2, &QPushButton::clicked, this, &ComparisonPage::bLoad2Click);
  connect(bCompare, &QPushButton::clicked, this, &ComparisonPage::bCompareClick);
}

bool ComparisonPage::comparing() const {
  return work_->busy();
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

void ComparisonPage::bLoad1Click() {
  Load(Memo1);
}
void ComparisonPage::bLoad2Click() {
  Load(Memo2);
}

void ComparisonPage::bCompareClick() {
  if (comparing()) return;
  // The work takes copies of the texts and the choices as they are at the click.
  const std::string first = MemoText(Memo1);
  const std::string second = MemoText(Memo2);
  const bool lemmatize = bLemma->isChecked();
  const bool stopWords = bStops->isChecked();
  auto show = [this](QString text) { work_->Post([this, text] { sComp->setText(text); }); };
  bCompare->setEnabled(false);
  work_->Start(
      [=] {
        try {
          const std::optional<TextComparison> comparison = CompareTexts(
              first, second, lemmatize, stopWords, [&](std::string_view step) { show(Utf8(step)); });
          show(comparison ? QString::fromStdString(ComparisonResultText(*comparison))
                          : Utf8(kEmptyTextMessage));
        } catch (const std::exception& e) {
          show(Utf8(e.what()));
        }
      },
      [this] {
        bCompare->setEnabled(true);
        emit compared();
      });
}

}  // namespace tavrelo
