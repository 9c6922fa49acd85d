#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "project/Settings.h"

class QCheckBox;
class QComboBox;
class QPushButton;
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

 signals:
  void applyClicked();   // "Применить"
  void cancelClicked();  // "Отменить"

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

  std::vector<Binding> bindings_;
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
};

}  // namespace tavrelo
