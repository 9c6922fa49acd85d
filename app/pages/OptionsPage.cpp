/*
 * Builds the page of settings and carries their values between a profile's preferences and the
 * controls. The constructor lays out the groups and binds the controls to setting keys, so that
 * bindings_ holds for each bound key one function that shows a number and one that reads it back.
 * ShowPreferences and EditedPreferences run that list in opposite directions through the rows of
 * the settings table. Edits stay in the controls until EditedPreferences is called, and the page's
 * buttons only emit signals. ShowHistory works apart from the bindings.
 */
#include "app/pages/OptionsPage.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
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

// Hands back the pointer it was given, with its own type, so that a widget is created, named and
// assigned to its member in one expression. findChild and style sheets go by this name.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The label is created without a parent. It gets one, and with it an owner, when the layout it is
// added to belongs to a widget, so each label made here has to go into a layout.
QLabel* Label(const char* name, const QString& text) {
  return Named(new QLabel(text), name);
}

}  // namespace

// Controls have to exist before Bind captures their pointers and sit in their layouts before the
// wheel guard looks for them. A new setting needs a control, a place in a group and a binding;
// without the binding it is on the page but is neither filled nor read.
OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("optionsPage"));
  setFont(GeorgiaFont(13));
  auto* outer = new QVBoxLayout(this);
  scroll_ = Named(new QScrollArea(this), "optionsScroll");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll_, 1);
  auto* content = new QWidget;
  scroll_->setWidget(content);
  auto* page = new QVBoxLayout(content);
  // Close enough that every group fits the window at its first size, with no scrolling.
  page->setSpacing(6);

  // Below the scrolled groups, so that they are in view whatever the scroll.
  auto* buttons = new QHBoxLayout;
  // Neither button has a parent yet; outer->addLayout(buttons) below gives them to the page.
  applyOptionsButton_ = Named(new QPushButton(QStringLiteral("Применить")), "applyOptionsButton");
  cancelOptionsButton_ = Named(new QPushButton(QStringLiteral("Отменить")), "cancelOptionsButton");
  applyOptionsButton_->setToolTip(QStringLiteral("Enter"));
  cancelOptionsButton_->setToolTip(QStringLiteral("Escape"));
  for (QPushButton* b : {applyOptionsButton_, cancelOptionsButton_}) {
    b->setMinimumWidth(120);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  outer->addLayout(buttons);

  auto* editing = new QGroupBox(QStringLiteral(" Редактирование "));
  auto* editingGrid = new QGridLayout(editing);
  prefixCombo_ = Named(new QComboBox, "prefixCombo");
  separatorCombo_ = Named(new QComboBox, "separatorCombo");
  // An item's position is its position in kPrefixList, and the binding passes positions, not
  // characters. Sorting the items or filling them in by hand could make a stored number pick
  // another character. The separators work in the same way.
  for (char c : kPrefixList) prefixCombo_->addItem(QString(QLatin1Char(c)));
  for (char c : kSeparatorList) separatorCombo_->addItem(QString(QLatin1Char(c)));
  editingGrid->addWidget(Label("prefixLabel", QStringLiteral("Символ разделителя (перед макросом)")), 0, 1);
  editingGrid->addWidget(prefixCombo_, 0, 0);
  editingGrid->addWidget(Label("separatorLabel", QStringLiteral("Символ разделителя вариантов")), 1, 1);
  editingGrid->addWidget(separatorCombo_, 1, 0);
  highlightCheck_ =
      Named(new QCheckBox(QStringLiteral(
                "Подсвечивать макросы в тексте (может замедлить работу с текстами большого объема)")),
            "highlightCheck");
  wordWrapCheck_ = Named(new QCheckBox(QStringLiteral("Переносить слова")), "wordWrapCheck");
  editingGrid->addWidget(highlightCheck_, 2, 0, 1, 2);
  editingGrid->addWidget(wordWrapCheck_, 3, 0, 1, 2);
  editingGrid->setColumnStretch(1, 1);
  page->addWidget(editing);

  auto* saving = new QGroupBox(QStringLiteral(" Параметры сохранения текстов "));
  auto* savingColumn = new QVBoxLayout(saving);
  oneFileCheck_ = Named(new QCheckBox(QStringLiteral(
                            "Сохранять все варианты в один файл (для дальнейшего импорта пакетом напр.)")),
                        "oneFileCheck");
  clearFolderCheck_ =
      Named(new QCheckBox(QStringLiteral("Перед сохранением текстов очищать каталог")), "clearFolderCheck");
  oneLineCheck_ =
      Named(new QCheckBox(QStringLiteral("Сохранять текст статьи одной строчкой (для сабмиттера напр.)")),
            "oneLineCheck");
  for (QCheckBox* box : {oneFileCheck_, clearFolderCheck_, oneLineCheck_}) savingColumn->addWidget(box);
  auto* encodingRow = new QHBoxLayout;
  articleEncodingCombo_ = Named(new QComboBox, "articleEncodingCombo");
  // In the order of kArticleEncodingList.
  articleEncodingCombo_->addItems({QStringLiteral("Windows-1251"), QStringLiteral("UTF-8")});
  auto* encodingLabel = Label("articleEncodingLabel", QStringLiteral("Кодировка статей"));
  encodingLabel->setBuddy(articleEncodingCombo_);
  encodingRow->addWidget(articleEncodingCombo_);
  encodingRow->addWidget(encodingLabel);
  encodingRow->addStretch(1);
  savingColumn->addLayout(encodingRow);
  page->addWidget(saving);

  auto* html = new QGroupBox(QStringLiteral(" HTML "));
  auto* htmlColumn = new QVBoxLayout(html);
  htmlCheck_ = Named(new QCheckBox(QStringLiteral(
                         "Сохранять в HTML (исп. теги $html-title, $html-desc, $html-keys, $html-footer)")),
                     "htmlCheck");
  htmlColumn->addWidget(htmlCheck_);
  page->addWidget(html);

  auto* unique = new QGroupBox(QStringLiteral(" Проверка уникальности "));
  auto* uniqueColumn = new QVBoxLayout(unique);
  // The two buttons exclude each other because both end up as children of one group box, and radio
  // buttons with a common parent are exclusive by default. The binding relies on it: it only
  // checks the wanted one, and Qt then clears the other. Under different parents both could be
  // checked at once.
  firstOnlyRadio_ =
      Named(new QRadioButton(QStringLiteral("Делать сравнение текстов только с первым вариантом")),
            "firstOnlyRadio");
  fullComparisonRadio_ =
      Named(new QRadioButton(QStringLiteral("Сравнивать каждый текст со всеми предыдущими")),
            "fullComparisonRadio");
  uniqueColumn->addWidget(firstOnlyRadio_);
  uniqueColumn->addWidget(fullComparisonRadio_);
  auto* thresholdRow = new QHBoxLayout;
  thresholdSpin_ = Named(new QSpinBox, "thresholdSpin");
  thresholdSpin_->setRange(kPercentRange.min, kPercentRange.max);
  thresholdRow->addWidget(
      Label("thresholdLabel", QStringLiteral("и не принимать варианты с процентом совпадений выше")));
  thresholdRow->addWidget(thresholdSpin_);
  thresholdRow->addWidget(Label("thresholdHint", QStringLiteral("(предлагаю считать нормой до 50%)")));
  thresholdRow->addStretch(1);
  uniqueColumn->addLayout(thresholdRow);
  auto* shingleRow = new QHBoxLayout;
  shingleWordsSpin_ = Named(new QSpinBox, "shingleWordsSpin");
  shingleWordsSpin_->setRange(kShingleWordsRange.min, kShingleWordsRange.max);
  auto* shingleLabel = Label("shingleWordsLabel", QStringLiteral("Длина шингла, слов"));
  shingleLabel->setBuddy(shingleWordsSpin_);
  // The range in this text is typed in and not taken from kShingleWordsRange, so a change of the
  // constant has to be carried over here by hand.
  const QString shingleTip = QStringLiteral(
      "Сколько идущих подряд слов сравнивается как один шингл (от 3 до 10, обычно 10).\n"
      "Проверки уникальности, которыми пользуются авторы и владельцы сайтов, режут текст на шинглы\n"
      "из 3-8 слов: две копии без общих десяти слов подряд могут делить много коротких фраз.\n"
      "Поставьте длину шингла вашей проверки, чтобы процент совпадений был таким же строгим.");
  for (QWidget* w : {static_cast<QWidget*>(shingleWordsSpin_), static_cast<QWidget*>(shingleLabel)})
    w->setToolTip(shingleTip);
  shingleRow->addWidget(shingleWordsSpin_);
  shingleRow->addWidget(shingleLabel);
  shingleRow->addStretch(1);
  uniqueColumn->addLayout(shingleRow);
  lemmatizeCheck_ = Named(new QCheckBox(QStringLiteral("Эмуляция лемматизации текстов")), "lemmatizeCheck");
  uniqueColumn->addWidget(lemmatizeCheck_);
  proofreadCheck_ = Named(new QCheckBox(QStringLiteral("Отбрасывать копии с ошибками")), "proofreadCheck");
  proofreadCheck_->setToolTip(
      QStringLiteral("Вычитывать каждую копию там, где варианты встречаются с шаблоном и друг с другом: "
                     "повтор слова, двойной пробел или знак, строчная или заглавная буква, о/об, в/во, с/со, "
                     "согласование прилагательного и «который». Копии с такими ошибками не записываются"));
  uniqueColumn->addWidget(proofreadCheck_);
  page->addWidget(unique);

  // How a uniqueness checker sees a copy: the share of its shingles found in no other text.
  auto* novelty = new QGroupBox(QStringLiteral(" Новый текст (как считают проверки уникальности) "));
  auto* noveltyGrid = new QGridLayout(novelty);
  minNoveltySpin_ = Named(new QSpinBox, "minNoveltySpin");
  minNoveltySpin_->setRange(kPercentRange.min, kPercentRange.max);
  auto* minRow = new QHBoxLayout;
  minRow->addWidget(Label("minNoveltyLabel", QStringLiteral("Не менее")));
  minRow->addWidget(minNoveltySpin_);
  minRow->addWidget(Label("minNoveltyHint", QStringLiteral("% нового текста (0 - принимать любые копии)")));
  minRow->addStretch(1);
  const QString minTip = QStringLiteral(
      "Проверка уникальности ищет каждый шингл копии во всем, что знает, и называет уникальностью долю\n"
      "шинглов, не найденных нигде. Здесь так же: новый текст копии - доля ее шинглов, которых нет ни в\n"
      "одной принятой до нее копии, ни в прошлых запусках и опубликованных текстах, если они учитываются.\n"
      "Копия с меньшей долей не принимается, даже если процент совпадений с каждой копией в норме.");
  minNoveltySpin_->setToolTip(minTip);
  noveltyGrid->addLayout(minRow, 0, 0, 1, 2);
  checkerWordsSpin_ = Named(new QSpinBox, "checkerWordsSpin");
  checkerWordsSpin_->setRange(kShingleWordsRange.min, kShingleWordsRange.max);
  checkerWordsSpin_->setToolTip(QStringLiteral("Проверки уникальности режут текст на шинглы из 3-5 слов"));
  noveltyGrid->addWidget(checkerWordsSpin_, 1, 0);
  noveltyGrid->addWidget(Label("checkerWordsLabel", QStringLiteral("Длина шингла проверки, слов")), 1, 1);
  checkerStopWordsCombo_ = Named(new QComboBox, "checkerStopWordsCombo");
  // In the order of kCheckerStopWordsList.
  checkerStopWordsCombo_->addItems(
      {QStringLiteral("Без служебных слов (предлоги, союзы, частицы, местоимения)"),
       QStringLiteral("Без 14 стоп-слов, как при размножении")});
  noveltyGrid->addWidget(checkerStopWordsCombo_, 2, 0);
  noveltyGrid->addWidget(Label("checkerStopWordsLabel", QStringLiteral("Какие слова не считать")), 2, 1);
  checkerFormsCombo_ = Named(new QComboBox, "checkerFormsCombo");
  // In the order of kCheckerFormsList.
  checkerFormsCombo_->addItems({QStringLiteral("Слова усечены до основ"),
                                QStringLiteral("Слова как написаны"),
                                QStringLiteral("Начальные формы слов (словарь Hunspell)")});
  noveltyGrid->addWidget(checkerFormsCombo_, 3, 0);
  noveltyGrid->addWidget(Label("checkerFormsLabel", QStringLiteral("Как сравнивать слова")), 3, 1);
  useHistoryCheck_ = Named(new QCheckBox(QStringLiteral("Учитывать прошлые запуски")), "useHistoryCheck");
  useHistoryCheck_->setToolTip(
      QStringLiteral("Новый текст считается и против копий прошлых запусков, а принятые копии запуска "
                     "добавляются в историю"));
  noveltyGrid->addWidget(useHistoryCheck_, 4, 0, 1, 2);
  historySummary_ = Label("historySummary", QString());
  historySummary_->setWordWrap(true);
  PaintHint(historySummary_);
  noveltyGrid->addWidget(historySummary_, 5, 0, 1, 2);
  auto* historyButtons = new QHBoxLayout;
  addPublishedButton_ =
      Named(new QPushButton(QStringLiteral("Добавить опубликованные тексты…")), "addPublishedButton");
  addPublishedButton_->setToolTip(QStringLiteral(
      "Папка уже опубликованных текстов (.txt, .html, .htm), например сохраненная копия сайта: "
      "новые копии будут новыми и против них"));
  forgetLastButton_ =
      Named(new QPushButton(QStringLiteral("Убрать последнее добавленное…")), "forgetLastButton");
  clearHistoryButton_ = Named(new QPushButton(QStringLiteral("Очистить историю…")), "clearHistoryButton");
  for (QPushButton* b : {addPublishedButton_, forgetLastButton_, clearHistoryButton_})
    historyButtons->addWidget(b);
  historyButtons->addStretch(1);
  noveltyGrid->addLayout(historyButtons, 6, 0, 1, 2);
  noveltyGrid->setColumnStretch(1, 1);
  // These clicks bypass bindings_: the page changes nothing itself, and the outcome appears when
  // ShowHistory is called with a new summary.
  connect(addPublishedButton_, &QPushButton::clicked, this, &OptionsPage::addPublishedClicked);
  connect(forgetLastButton_, &QPushButton::clicked, this, &OptionsPage::forgetLastClicked);
  connect(clearHistoryButton_, &QPushButton::clicked, this, &OptionsPage::clearHistoryClicked);
  page->addWidget(novelty);

  auto* generation = new QGroupBox(QStringLiteral(" Генерация "));
  auto* generationGrid = new QGridLayout(generation);
  maxNestingSpin_ = Named(new QSpinBox, "maxNestingSpin");
  maxNestingSpin_->setRange(kNestingRange.min, kNestingRange.max);
  maxCopiesSpin_ = Named(new QSpinBox, "maxCopiesSpin");
  maxCopiesSpin_->setRange(kCountRange.min, kCountRange.max);
  generationGrid->addWidget(maxNestingSpin_, 0, 0);
  generationGrid->addWidget(Label("maxNestingLabel", QStringLiteral("Максимальная вложенность макросов")), 0,
                            1);
  generationGrid->addWidget(maxCopiesSpin_, 1, 0);
  generationGrid->addWidget(
      Label("maxCopiesLabel", QStringLiteral("Ограничить кол-во копий (0 - без ограничений)")), 1, 1);
  copiesSpin_ = Named(new QSpinBox, "copiesSpin");
  copiesSpin_->setRange(kCountRange.min, kCountRange.max);
  copiesSpin_->setToolTip(
      QStringLiteral("Сколько копий строить. 0 - столько, сколько вариантов в самом длинном списке. Больше - "
                     "если есть макрос со случайным порядком: последовательные макросы идут по кругу, а "
                     "повторы отсеет проверка уникальности"));
  auto* copiesLabel = Label("copiesLabel", QStringLiteral("Копий (0 - по самому длинному списку вариантов)"));
  copiesLabel->setToolTip(copiesSpin_->toolTip());
  generationGrid->addWidget(copiesSpin_, 2, 0);
  generationGrid->addWidget(copiesLabel, 2, 1);
  generationGrid->setColumnStretch(1, 1);
  page->addWidget(generation);
  page->addStretch(1);
  for (QSpinBox* spin : {thresholdSpin_, shingleWordsSpin_, maxNestingSpin_, maxCopiesSpin_, copiesSpin_,
                         minNoveltySpin_, checkerWordsSpin_})
    spin->setMinimumWidth(110);
  namespace key = setting_key;
  // The order of these calls has no effect, as each binding deals with its own control. Each key
  // has to have a row in the settings table, though: ShowPreferences and EditedPreferences use the
  // row they find without testing it. If one key were bound twice, the later control would win on
  // reading.
  Bind(key::kPrefix, prefixCombo_);
  Bind(key::kSeparator, separatorCombo_);
  Bind(key::kHighlight, highlightCheck_);
  Bind(key::kWordWrap, wordWrapCheck_);
  Bind(key::kSaveOne, oneFileCheck_);
  Bind(key::kClearFolder, clearFolderCheck_);
  Bind(key::kOneLine, oneLineCheck_);
  Bind(key::kArticleEncoding, articleEncodingCombo_);
  Bind(key::kSaveHtml, htmlCheck_);
  // Two radio buttons of one group: the second is the first's "no".
  bindings_.push_back(
      {key::kFirstOnly,
       [this](int32_t value) { (value != 0 ? firstOnlyRadio_ : fullComparisonRadio_)->setChecked(true); },
       [this] { return static_cast<int32_t>(firstOnlyRadio_->isChecked()); }});
  Bind(key::kThreshold, thresholdSpin_);
  Bind(key::kShingleWords, shingleWordsSpin_);
  Bind(key::kLemmatize, lemmatizeCheck_);
  Bind(key::kMaxNesting, maxNestingSpin_);
  Bind(key::kMaxCopies, maxCopiesSpin_);
  Bind(key::kCopies, copiesSpin_);
  Bind(key::kMinNovelty, minNoveltySpin_);
  Bind(key::kCheckerWords, checkerWordsSpin_);
  Bind(key::kCheckerStopWords, checkerStopWordsCombo_);
  Bind(key::kCheckerForms, checkerFormsCombo_);
  Bind(key::kUseHistory, useHistoryCheck_);
  Bind(key::kProofread, proofreadCheck_);
  connect(applyOptionsButton_, &QPushButton::clicked, this, &OptionsPage::applyClicked);
  connect(cancelOptionsButton_, &QPushButton::clicked, this, &OptionsPage::cancelClicked);
  // Escape leaves the page as "Отменить" does, Enter as "Применить".
  auto press = [this](QKeySequence sequence, QPushButton* button) {
    // The shortcut counts only while the focus is on this page or inside it, so the same keys stay
    // free for the rest of the window. The page is its parent and deletes it.
    auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, button] {
      // A button with the focus is the one Enter means ("Отменить" too).
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      (focused != nullptr ? focused : button)->click();
    });
  };
  press(QKeySequence(Qt::Key_Escape), cancelOptionsButton_);
  // Qt has separate codes for Enter on the main keys and on the number pad, hence two shortcuts
  // for one action.
  press(QKeySequence(Qt::Key_Return), applyOptionsButton_);
  press(QKeySequence(Qt::Key_Enter), applyOptionsButton_);
  // A number or a list that the user has not clicked into lets the wheel scroll the page.
  for (QWidget* control : content->findChildren<QAbstractSpinBox*>()) GuardFromWheel(control);
  // findChildren returns only widgets already placed under content, so both loops come after the
  // last group has been added. A control added later has to be passed to GuardFromWheel
  // separately.
  for (QWidget* control : content->findChildren<QComboBox*>()) GuardFromWheel(control);
}

// Spin boxes and combo boxes accept the focus from the wheel by default. StrongFocus leaves them
// the click and Tab only; otherwise the wheel itself would give the control the focus, and the
// test in eventFilter would let the event through.
void OptionsPage::GuardFromWheel(QWidget* control) {
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(this);
}

// Sees the events of the controls given to GuardFromWheel. A wheel event over one without the
// focus is sent on to the viewport of scroll_, and returning true keeps it from the control, whose
// value stays. Otherwise the base class answers and the control acts as usual.
bool OptionsPage::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::Wheel && control != nullptr && !control->hasFocus()) {
    QCoreApplication::sendEvent(scroll_->viewport(), event);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Any number but 0 shows as a tick, while reading gives only 0 or 1: a stored 5 is shown ticked
// and comes back as 1. The functions keep the bare pointer, so the box has to live as long as they
// are used.
void OptionsPage::Bind(int key, QCheckBox* box) {
  bindings_.push_back({key, [box](int32_t value) { box->setChecked(value != 0); },
                       [box] { return static_cast<int32_t>(box->isChecked()); }});
}

// The value is the index of the item, so items have to stand in the order of the numbers they
// mean; a new one in the middle would shift the meaning of stored values. A number beyond the
// items selects nothing, and reading then gives -1.
void OptionsPage::Bind(int key, QComboBox* list) {
  bindings_.push_back({key, [list](int32_t value) { list->setCurrentIndex(value); },
                       [list] { return static_cast<int32_t>(list->currentIndex()); }});
}

// setValue cuts a number to the box's range, so the range has to be set before a value is shown. A
// value outside it appears as the nearest bound, and that bound is read back even if the user has
// touched nothing.
void OptionsPage::Bind(int key, QSpinBox* spin) {
  bindings_.push_back(
      {key, [spin](int32_t value) { spin->setValue(value); }, [spin] { return spin->value(); }});
}

// Adding to the history needs only that no work is under way; the other two buttons also need
// something to take out. With empty true and busy false only addPublishedButton_ can be pressed,
// with busy true none can. The summary is replaced in each case.
void OptionsPage::ShowHistory(const QString& summary, bool empty, bool busy) {
  historySummary_->setText(summary);
  addPublishedButton_->setEnabled(!busy);
  forgetLastButton_->setEnabled(!busy && !empty);
  clearHistoryButton_->setEnabled(!busy && !empty);
}

// The rows read and write whole profiles; the page edits the preferences of one.
void OptionsPage::ShowPreferences(const Preferences& preferences) {
  // A row's getter takes a whole profile, so the preferences go into a temporary one whose other
  // parts keep their defaults. A key bound on this page therefore has to belong to the
  // preferences; for another one the control would show a default.
  Profile shown;
  shown.preferences = preferences;
  for (const Binding& binding : bindings_) {
    binding.show(FindSettingRow(SettingKey(binding.key))->field.get(shown));
  }
  // No number or list keeps the focus it had when the page was left, so the wheel scrolls the page.
  applyOptionsButton_->setFocus();
}

// Starts from the preferences passed in, so that settings with no control here come back
// unchanged, and overwrites each bound one with what its control holds, touched or not. Call it
// after ShowPreferences: before that the controls hold their first values, and those would replace
// the real ones.
Preferences OptionsPage::EditedPreferences(const Preferences& preferences) const {
  Profile edited;
  edited.preferences = preferences;
  for (const Binding& binding : bindings_) {
    FindSettingRow(SettingKey(binding.key))->field.set(edited, binding.read());
  }
  return edited.preferences;
}

}  // namespace tavrelo
