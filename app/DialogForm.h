#pragma once

#include <QDialog>

class QLabel;

namespace tavrelo {

// The save-changes question: "Отмена" (2), "Не надо" (0), "Сохранить" (1). Escape, or closing it any
// other way, answers "Отмена": a question put away is no permission to throw work away.
class DialogForm : public QDialog {
  Q_OBJECT

 public:
  explicit DialogForm(QWidget* parent = nullptr);
  int Ask(const QString& question);
  void reject() override;

 private:
  void bOkClick();
  void bNoClick();
  void bCancelClick();

  QLabel* Txt;
  int answer_ = 0;
};

}  // namespace tavrelo
