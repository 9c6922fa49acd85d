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
#include "project/Options.h"
#include "project/SettingsTable.h"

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
  setObjectName(QStringLiteral("optionsPage"));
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
  applyOptionsButton = Named(new QPushButton(QStringLiteral("Применить")), "applyOptionsButton");
  cancelOptionsButton = Named(new QPushButton(QStringLiteral("Отменить")), "cancelOptionsButton");
  for (QPushButton* b : {applyOptionsButton, cancelOptionsButton}) {
    b->setMinimumWidth(120);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  page->addLayout(buttons);

  auto* editing = new QGroupBox(QStringLiteral(" Редактирование "));
  auto* editingGrid = new QGridLayout(editing);
  prefixCombo = Named(new QComboBox, "prefixCombo");
  separatorCombo = Named(new QComboBox, "separatorCombo");
  for (char c : kPrefixList) prefixCombo->addItem(QString(QLatin1Char(c)));
  for (char c : kSeparatorList) separatorCombo->addItem(QString(QLatin1Char(c)));
  editingGrid->addWidget(Label("prefixLabel", QStringLiteral("Символ разделителя (перед макросом)")), 0, 1);
  editingGrid->addWidget(prefixCombo, 0, 0);
  editingGrid->addWidget(Label("separatorLabel", QStringLiteral("Символ разделителя вариантов")), 1, 1);
  editingGrid->addWidget(separatorCombo, 1, 0);
  highlightCheck =
      Named(new QCheckBox(QStringLiteral(
                "Подсвечивать макросы в тексте (может замедлить работу с текстами большого объема)")),
            "highlightCheck");
  wordWrapCheck = Named(new QCheckBox(QStringLiteral("Переносить слова")), "wordWrapCheck");
  editingGrid->addWidget(highlightCheck, 2, 0, 1, 2);
  editingGrid->addWidget(wordWrapCheck, 3, 0, 1, 2);
  editingGrid->setColumnStretch(1, 1);
  page->addWidget(editing);

  auto* saving = new QGroupBox(QStringLiteral(" Параметры сохранения  текстов "));
  auto* savingColumn = new QVBoxLayout(saving);
  oneFileCheck = Named(new QCheckBox(QStringLiteral(
                           "Сохранять все варианты в один файл (для дальнейшего импорта пакетом напр.)")),
                       "oneFileCheck");
  clearFolderCheck =
      Named(new QCheckBox(QStringLiteral("Перед сохранением текстов очищать каталог")), "clearFolderCheck");
  oneLineCheck =
      Named(new QCheckBox(QStringLiteral("Сохранять текст статьи одной строчкой (для сабмиттера напр.)")),
            "oneLineCheck");
  for (QCheckBox* box : {oneFileCheck, clearFolderCheck, oneLineCheck}) savingColumn->addWidget(box);
  auto* encodingRow = new QHBoxLayout;
  articleEncodingCombo = Named(new QComboBox, "articleEncodingCombo");
  // In the order of kArticleEncodingList.
  articleEncodingCombo->addItems({QStringLiteral("Windows-1251"), QStringLiteral("UTF-8")});
  auto* encodingLabel = Label("articleEncodingLabel", QStringLiteral("Кодировка статей"));
  encodingLabel->setBuddy(articleEncodingCombo);
  encodingRow->addWidget(articleEncodingCombo);
  encodingRow->addWidget(encodingLabel);
  encodingRow->addStretch(1);
  savingColumn->addLayout(encodingRow);
  page->addWidget(saving);

  auto* html = new QGroupBox(QStringLiteral(" HTML "));
  auto* htmlColumn = new QVBoxLayout(html);
  htmlCheck = Named(new QCheckBox(QStringLiteral(
                        "Сохранять в HTML (исп. теги $html-title, $html-desc, $html-keys, $html-footer)")),
                    "htmlCheck");
  htmlColumn->addWidget(htmlCheck);
  page->addWidget(html);

  auto* unique = new QGroupBox(QStringLiteral(" Проверка уникальности "));
  auto* uniqueColumn = new QVBoxLayout(unique);
  firstOnlyRadio =
      Named(new QRadioButton(QStringLiteral("Делать сравнение текстов только с первым вариантом")),
            "firstOnlyRadio");
  fullComparisonRadio =
      Named(new QRadioButton(QStringLiteral("Сравнивать каждый текст со всеми предыдущими")),
            "fullComparisonRadio");
  uniqueColumn->addWidget(firstOnlyRadio);
  uniqueColumn->addWidget(fullComparisonRadio);
  auto* thresholdRow = new QHBoxLayout;
  thresholdSpin = Named(new QSpinBox, "thresholdSpin");
  thresholdSpin->setRange(INT_MIN, INT_MAX);
  thresholdRow->addWidget(
      Label("thresholdLabel", QStringLiteral("и не принимать варианты с процентом совпадений выше")));
  thresholdRow->addWidget(thresholdSpin);
  thresholdRow->addWidget(Label("thresholdHint", QStringLiteral("(предлагаю считать нормой до 40%)")));
  thresholdRow->addStretch(1);
  uniqueColumn->addLayout(thresholdRow);
  auto* shingleRow = new QHBoxLayout;
  shingleWordsSpin = Named(new QSpinBox, "shingleWordsSpin");
  shingleWordsSpin->setRange(kMinShingleWords, kMaxShingleWords);
  auto* shingleLabel = Label("shingleWordsLabel", QStringLiteral("Длина шингла, слов"));
  shingleLabel->setBuddy(shingleWordsSpin);
  const QString shingleTip = QStringLiteral(
      "Сколько идущих подряд слов сравнивается как один шингл (от 3 до 10, обычно 10).\n"
      "Проверки уникальности, которыми пользуются авторы и владельцы сайтов, режут текст на шинглы\n"
      "из 3-8 слов: две копии без общих десяти слов подряд могут делить много коротких фраз.\n"
      "Поставьте длину шингла вашей проверки, чтобы процент совпадений был таким же строгим.");
  for (QWidget* w : {static_cast<QWidget*>(shingleWordsSpin), static_cast<QWidget*>(shingleLabel)})
    w->setToolTip(shingleTip);
  shingleRow->addWidget(shingleWordsSpin);
  shingleRow->addWidget(shingleLabel);
  shingleRow->addStretch(1);
  uniqueColumn->addLayout(shingleRow);
  lemmatizeCheck = Named(new QCheckBox(QStringLiteral("Эмуляция лемматизации текстов")), "lemmatizeCheck");
  uniqueColumn->addWidget(lemmatizeCheck);
  page->addWidget(unique);

  auto* generation = new QGroupBox(QStringLiteral(" Генерация "));
  auto* generationGrid = new QGridLayout(generation);
  maxNestingSpin = Named(new QSpinBox, "maxNestingSpin");
  maxNestingSpin->setRange(kMinNesting, kMaxNesting);
  maxCopiesSpin = Named(new QSpinBox, "maxCopiesSpin");
  maxCopiesSpin->setRange(INT_MIN, INT_MAX);
  generationGrid->addWidget(maxNestingSpin, 0, 0);
  generationGrid->addWidget(Label("maxNestingLabel", QStringLiteral("Максимальная вложенность макросов")), 0,
                            1);
  generationGrid->addWidget(maxCopiesSpin, 1, 0);
  generationGrid->addWidget(
      Label("maxCopiesLabel", QStringLiteral("Ограничить кол-во копий (0 - без ограничений)")), 1, 1);
  copiesSpin = Named(new QSpinBox, "copiesSpin");
  copiesSpin->setRange(0, INT_MAX);
  copiesSpin->setToolTip(
      QStringLiteral("Сколько копий строить. 0 - столько, сколько вариантов в самом длинном списке. Больше - "
                     "если есть макрос со случайным порядком: последовательные макросы идут по кругу, а "
                     "повторы отсеет проверка уникальности"));
  auto* copiesLabel = Label("copiesLabel", QStringLiteral("Копий (0 - по самому длинному списку вариантов)"));
  copiesLabel->setToolTip(copiesSpin->toolTip());
  generationGrid->addWidget(copiesSpin, 2, 0);
  generationGrid->addWidget(copiesLabel, 2, 1);
  generationGrid->setColumnStretch(1, 1);
  page->addWidget(generation);
  page->addStretch(1);
  for (QSpinBox* spin : {thresholdSpin, shingleWordsSpin, maxNestingSpin, maxCopiesSpin, copiesSpin})
    spin->setMinimumWidth(110);
  namespace key = setting_key;
  Bind(key::kPrefix, prefixCombo);
  Bind(key::kSeparator, separatorCombo);
  Bind(key::kHighlight, highlightCheck);
  Bind(key::kWordWrap, wordWrapCheck);
  Bind(key::kSaveOne, oneFileCheck);
  Bind(key::kClearFolder, clearFolderCheck);
  Bind(key::kOneLine, oneLineCheck);
  Bind(key::kArticleEncoding, articleEncodingCombo);
  Bind(key::kSaveHtml, htmlCheck);
  // Two radio buttons of one group: the second is the first's "no".
  bindings_.push_back(
      {key::kFirstOnly,
       [this](int32_t value) { (value != 0 ? firstOnlyRadio : fullComparisonRadio)->setChecked(true); },
       [this] { return static_cast<int32_t>(firstOnlyRadio->isChecked()); }});
  Bind(key::kThreshold, thresholdSpin);
  Bind(key::kShingleWords, shingleWordsSpin);
  Bind(key::kLemmatize, lemmatizeCheck);
  Bind(key::kMaxNesting, maxNestingSpin);
  Bind(key::kMaxCopies, maxCopiesSpin);
  Bind(key::kCopies, copiesSpin);
  connect(applyOptionsButton, &QPushButton::clicked, this, &OptionsPage::applyClicked);
  connect(cancelOptionsButton, &QPushButton::clicked, this, &OptionsPage::cancelClicked);
  // Escape leaves the page as "Отменить" does.
  auto* escape =
      new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, cancelOptionsButton, &QPushButton::click);
}

void OptionsPage::Bind(int key, QCheckBox* box) {
  bindings_.push_back({key, [box](int32_t value) { box->setChecked(value != 0); },
                       [box] { return static_cast<int32_t>(box->isChecked()); }});
}

void OptionsPage::Bind(int key, QComboBox* list) {
  bindings_.push_back({key, [list](int32_t value) { list->setCurrentIndex(value); },
                       [list] { return static_cast<int32_t>(list->currentIndex()); }});
}

void OptionsPage::Bind(int key, QSpinBox* spin) {
  bindings_.push_back(
      {key, [spin](int32_t value) { spin->setValue(value); }, [spin] { return spin->value(); }});
}

// The rows read and write whole profiles; the page edits the preferences of one.
void OptionsPage::ShowPreferences(const Preferences& preferences) {
  Profile shown;
  shown.preferences = preferences;
  for (const Binding& binding : bindings_) {
    binding.show(FindSettingRow(SettingKey(binding.key))->field.get(shown));
  }
}

Preferences OptionsPage::EditedPreferences(const Preferences& preferences) const {
  Profile edited;
  edited.preferences = preferences;
  for (const Binding& binding : bindings_) {
    FindSettingRow(SettingKey(binding.key))->field.set(edited, binding.read());
  }
  return edited.preferences;
}

}  // namespace tavrelo
