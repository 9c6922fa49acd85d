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
  QPushButton* bApplyOptions;
  QPushButton* bCancelOptions;
  QComboBox* DelBox;
  QComboBox* DelBox1;
  QComboBox* EncodingBox;  // "Кодировка статей"
  QCheckBox* bHighlight;
  QCheckBox* bTabWords;
  QCheckBox* bSaveOne;
  QCheckBox* bClearFiles;
  QCheckBox* bOneLine;
  QCheckBox* bSetHTML;
  QRadioButton* bCheck1;
  QRadioButton* bCheck2;
  QSpinBox* eUnikVal;
  QCheckBox* bCheckLemma;
  QSpinBox* eIterations;
  QSpinBox* eMaxCopies;
};

}  // namespace tavrelo
