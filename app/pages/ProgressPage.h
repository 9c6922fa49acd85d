#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tavrelo {

// The page shown during and after a generation run; it only displays what the run reports.
class ProgressPage : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressPage(QWidget* parent = nullptr);

  QLabel* sText1;
  QProgressBar* Progress;
  QLabel* sNum;
  QLabel* Label7;
  QLabel* sUnik;
  QLabel* sNumTexts;
  QPushButton* bOK;
  QPlainTextEdit* eSample;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* GroupBox5;
};

}  // namespace tavrelo
