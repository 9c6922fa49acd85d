#pragma once

#include <QWidget>

#include "project/Options.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tavrelo {

// The options page: shows a settings record's values and gives back what the user chose.
class OptionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit OptionsPage(QWidget* parent = nullptr);

  void ShowValues(const OptionsValues& values);
  OptionsValues Values() const;

 signals:
  void applyClicked();   // "Применить"
  void cancelClicked();  // "Отменить"

 private:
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
};

}  // namespace tavrelo
