#pragma once

#include <QDialog>

class QLabel;

namespace tavrelo {

// The save-changes question: "Отмена" (2), "Не надо" (0), "Сохранить" (1). Closing it any other way
// answers 0.
class DialogForm : public QDialog {
  Q_OBJECT

 public:
  explicit DialogForm(QWidget* parent = nullptr);
  int Ask(const QString& question);

 private:
  void bOkClick();
  void bNoClick();
  void bCancelClick();

  QLabel* Txt;
  int answer_ = 0;
};

}  // namespace tavrelo
