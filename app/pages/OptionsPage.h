#pragma once

#include <QWidget>
#include <functional>
#include <string_view>
#include <vector>

#include "base/Settings.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tavrelo {

// The options page: shows a settings record's values and gives back what the user chose. Each control is
// bound to a row of the settings table by its profile key.
class OptionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit OptionsPage(QWidget* parent = nullptr);

  void ShowSettings(const Settings& settings);
  // "settings" with the values of the page's controls.
  Settings EditedSettings(Settings settings) const;

 signals:
  void applyClicked();   // "Применить"
  void cancelClicked();  // "Отменить"

 private:
  // How a control shows and gives back the value of its setting.
  struct Binding {
    std::string_view key;
    std::function<void(int32_t)> show;
    std::function<int32_t()> read;
  };
  void Bind(std::string_view key, QCheckBox* box);
  void Bind(std::string_view key, QComboBox* list);
  void Bind(std::string_view key, QSpinBox* spin);

  std::vector<Binding> bindings_;
  QPushButton* applyOptionsButton;
  QPushButton* cancelOptionsButton;
  QComboBox* prefixCombo;
  QComboBox* separatorCombo;
  QComboBox* articleEncodingCombo;  // "Кодировка статей"
  QCheckBox* highlightCheck;
  QCheckBox* wordWrapCheck;
  QCheckBox* oneFileCheck;
  QCheckBox* clearFolderCheck;
  QCheckBox* oneLineCheck;
  QCheckBox* htmlCheck;
  QRadioButton* firstOnlyRadio;
  QRadioButton* fullComparisonRadio;
  QSpinBox* thresholdSpin;
  QCheckBox* lemmatizeCheck;
  QSpinBox* maxNestingSpin;
  QSpinBox* maxCopiesSpin;
  QSpinBox* copiesSpin;
};

}  // namespace tavrelo
