#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "project/Settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QRadioButton;
class QSpinBox;

namespace tavrelo {

// The options page: shows the preferences and gives back what the user chose. Each control is bound to a
// row of the settings table by its profile key.
class OptionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit OptionsPage(QWidget* parent = nullptr);

  void ShowPreferences(const Preferences& preferences);
  // "preferences" with the values of the page's controls.
  Preferences EditedPreferences(const Preferences& preferences) const;
  // What the history holds (HistorySummaryText and the last addition), and whether there is anything to
  // take out of it; while "busy" its buttons wait.
  void ShowHistory(const QString& summary, bool empty, bool busy = false);

 signals:
  void applyClicked();   // "Применить"
  void cancelClicked();  // "Отменить"
  // The history's buttons: they act at once, not on "Применить".
  void addPublishedClicked();
  void forgetLastClicked();
  void clearHistoryClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // How a control shows and gives back the value of its setting (the number of its profile key).
  struct Binding {
    int key;
    std::function<void(int32_t)> show;
    std::function<int32_t()> read;
  };
  void Bind(int key, QCheckBox* box);
  void Bind(int key, QComboBox* list);
  void Bind(int key, QSpinBox* spin);
  // The wheel changes "control" only once the user has clicked or tabbed into it; else it scrolls the page.
  void GuardFromWheel(QWidget* control);

  std::vector<Binding> bindings_;
  QScrollArea* scroll_;
  QPushButton* applyOptionsButton_;
  QPushButton* cancelOptionsButton_;
  QComboBox* prefixCombo_;
  QComboBox* separatorCombo_;
  QComboBox* articleEncodingCombo_;  // "Кодировка статей"
  QCheckBox* highlightCheck_;
  QCheckBox* wordWrapCheck_;
  QCheckBox* oneFileCheck_;
  QCheckBox* clearFolderCheck_;
  QCheckBox* oneLineCheck_;
  QCheckBox* htmlCheck_;
  QRadioButton* firstOnlyRadio_;
  QRadioButton* fullComparisonRadio_;
  QSpinBox* thresholdSpin_;
  QSpinBox* shingleWordsSpin_;
  QCheckBox* lemmatizeCheck_;
  QSpinBox* maxNestingSpin_;
  QSpinBox* maxCopiesSpin_;
  QSpinBox* copiesSpin_;
  QSpinBox* minNoveltySpin_;
  QSpinBox* checkerWordsSpin_;
  QComboBox* checkerStopWordsCombo_;
  QComboBox* checkerFormsCombo_;
  QCheckBox* useHistoryCheck_;
  QCheckBox* proofreadCheck_;
  QLabel* historySummary_;
  QPushButton* addPublishedButton_;
  QPushButton* forgetLastButton_;
  QPushButton* clearHistoryButton_;
};

}  // namespace tavrelo
