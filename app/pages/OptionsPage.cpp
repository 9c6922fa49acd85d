#include "app/pages/OptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "app/Theme.h"

namespace tavrelo {
namespace {

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLabel* Label(const char* name, const QString& text) {
  return Named(new QLabel(text), name);
}

}  // namespace

OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet3"));
  setFont(GeorgiaFont(13));
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget;
  scroll->setWidget(content);
  auto* page = new QVBoxLayout(content);
  // Close enough that every group fits the window at its first size, with no scrolling.
  page->setSpacing(6);

  auto* buttons = new QHBoxLayout;
  bApplyOptions = Named(new QPushButton(QStringLiteral("Применить")), "bApplyOptions");
  bCancelOptions = Named(new QPushButton(QStringLiteral("Отменить")), "bCancelOptions");
  for (QPushButton* b : {bApplyOptions, bCancelOptions}) {
    b->setMinimumWidth(120);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  page->addLayout(buttons);

  auto* editing = new QGroupBox(QStringLiteral(" Редактирование "));
  auto* editingGrid = new QGridLayout(editing);
  DelBox = Named(new QComboBox, "DelBox");
  DelBox1 = Named(new QComboBox, "DelBox1");
  for (char c : kPrefixList) DelBox->addItem(QString(QLatin1Char(c)));
  for (char c : kSeparatorList) DelBox1->addItem(QString(QLatin1Char(c)));
  editingGrid->addWidget(Label("Label4", QStringLiteral("Символ разделителя (перед макросом)")), 0, 1);
  editingGrid->addWidget(DelBox, 0, 0);
  editingGrid->addWidget(Label("Label18", QStringLiteral("Символ разделителя вариантов")), 1, 1);
  editingGrid->addWidget(DelBox1, 1, 0);
  bHighlight =
      Named(new QCheckBox(QStringLiteral(
                "Подсвечивать макросы в тексте (может замедлить работу с текстами большого объема)")),
            "bHighlight");
  bTabWords = Named(new QCheckBox(QStringLiteral("Переносить слова")), "bTabWords");
  editingGrid->addWidget(bHighlight, 2, 0, 1, 2);
  editingGrid->addWidget(bTabWords, 3, 0, 1, 2);
  editingGrid->setColumnStretch(1, 1);
  page->addWidget(editing);

  auto* saving = new QGroupBox(QStringLiteral(" Параметры сохранения  текстов "));
  auto* savingColumn = new QVBoxLayout(saving);
  bSaveOne = Named(new QCheckBox(QStringLiteral(
                       "Сохранять все варианты в один файл (для дальнейшего импорта пакетом напр.)")),
                   "bSaveOne");
  bClearFiles =
      Named(new QCheckBox(QStringLiteral("Перед сохранением текстов очищать каталог")), "bClearFiles");
  bOneLine =
      Named(new QCheckBox(QStringLiteral("Сохранять текст статьи одной строчкой (для сабмиттера напр.)")),
            "bOneLine");
  for (QCheckBox* box : {bSaveOne, bClearFiles, bOneLine}) savingColumn->addWidget(box);
  auto* encodingRow = new QHBoxLayout;
  EncodingBox = Named(new QComboBox, "EncodingBox");
  // In the order of kArticleEncodingList.
  EncodingBox->addItems({QStringLiteral("Windows-1251"), QStringLiteral("UTF-8")});
  auto* encodingLabel = Label("LabelEncoding", QStringLiteral("Кодировка статей"));
  encodingLabel->setBuddy(EncodingBox);
  encodingRow->addWidget(EncodingBox);
  encodingRow->addWidget(encodingLabel);
  encodingRow->addStretch(1);
  savingColumn->addLayout(encodingRow);
  page->addWidget(saving);

  auto* html = new QGroupBox(QStringLiteral(" HTML "));
  auto* htmlColumn = new QVBoxLayout(html);
  bSetHTML = Named(new QCheckBox(QStringLiteral(
                       "Сохранять в HTML (исп. теги $html-title, $html-desc, $html-keys, $html-footer)")),
                   "bSetHTML");
  htmlColumn->addWidget(bSetHTML);
  page->addWidget(html);

  auto* unique = new QGroupBox(QStringLiteral(" Проверка уникальности "));
  auto* uniqueColumn = new QVBoxLayout(unique);
  bCheck1 = Named(new QRadioButton(QStringLiteral("Делать сравнение текстов только с первым вариантом")),
                  "bCheck1");
  bCheck2 =
      Named(new QRadioButton(QStringLiteral("Сравнивать каждый текст со всеми предыдущими")), "bCheck2");
  uniqueColumn->addWidget(bCheck1);
  uniqueColumn->addWidget(bCheck2);
  auto* thresholdRow = new QHBoxLayout;
  eUnikVal = Named(new QSpinBox, "eUnikVal");
  eUnikVal->setRange(INT_MIN, INT_MAX);
  thresholdRow->addWidget(
      Label("Label9", QStringLiteral("и не принимать варианты с процентом совпадений выше")));
  thresholdRow->addWidget(eUnikVal);
  thresholdRow->addWidget(Label("Label10", QStringLiteral("(предлагаю считать нормой до 40%)")));
  thresholdRow->addStretch(1);
  uniqueColumn->addLayout(thresholdRow);
  bCheckLemma = Named(new QCheckBox(QStringLiteral("Эмуляция лемматизации текстов")), "bCheckLemma");
  uniqueColumn->addWidget(bCheckLemma);
  page->addWidget(unique);

  auto* generation = new QGroupBox(QStringLiteral(" Генерация "));
  auto* generationGrid = new QGridLayout(generation);
  eIterations = Named(new QSpinBox, "eIterations");
  eIterations->setRange(kMinNesting, kMaxNesting);
  eMaxCopies = Named(new QSpinBox, "eMaxCopies");
  eMaxCopies->setRange(INT_MIN, INT_MAX);
  generationGrid->addWidget(eIterations, 0, 0);
  generationGrid->addWidget(Label("Label22", QStringLiteral("Максимальная вложенность макросов")), 0, 1);
  generationGrid->addWidget(eMaxCopies, 1, 0);
  generationGrid->addWidget(Label("Label23", QStringLiteral("Ограничить кол-во копий (0 - без ограничений)")),
                            1, 1);
  generationGrid->setColumnStretch(1, 1);
  page->addWidget(generation);
  page->addStretch(1);
  for (QSpinBox* spin : {eUnikVal, eIterations, eMaxCopies}) spin->setMinimumWidth(110);
  connect(bApplyOptions, &QPushButton::clicked, this, &OptionsPage::applyClicked);
  connect(bCancelOptions, &QPushButton::clicked, this, &OptionsPage::cancelClicked);
  // Escape leaves the page as "Отменить" does.
  auto* escape =
      new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, bCancelOptions, &QPushButton::click);
}

void OptionsPage::ShowValues(const OptionsValues& v) {
  bSetHTML->setChecked(v.saveHtml);
  bClearFiles->setChecked(v.clearFolder);
  bSaveOne->setChecked(v.saveOne);
  bOneLine->setChecked(v.oneLine);
  DelBox->setCurrentIndex(v.prefixIndex);
  DelBox1->setCurrentIndex(v.separatorIndex);
  eUnikVal->setValue(v.threshold);
  bCheck1->setChecked(v.firstOnly);
  bCheck2->setChecked(!v.firstOnly);
  bCheckLemma->setChecked(v.lemmatize);
  bHighlight->setChecked(v.highlight);
  bTabWords->setChecked(v.wordWrap);
  eIterations->setValue(v.maxNesting);
  eMaxCopies->setValue(v.maxCopies);
  EncodingBox->setCurrentIndex(v.articleEncodingIndex);
}

OptionsValues OptionsPage::Values() const {
  OptionsValues v;
  v.saveHtml = bSetHTML->isChecked();
  v.clearFolder = bClearFiles->isChecked();
  v.saveOne = bSaveOne->isChecked();
  v.oneLine = bOneLine->isChecked();
  v.prefixIndex = DelBox->currentIndex();
  v.separatorIndex = DelBox1->currentIndex();
  v.threshold = eUnikVal->value();
  v.firstOnly = bCheck1->isChecked();
  v.lemmatize = bCheckLemma->isChecked();
  v.highlight = bHighlight->isChecked();
  v.wordWrap = bTabWords->isChecked();
  v.maxNesting = eIterations->value();
  v.maxCopies = eMaxCopies->value();
  v.articleEncodingIndex = EncodingBox->currentIndex();
  return v;
}

}  // namespace tavrelo
