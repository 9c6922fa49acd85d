#pragma once

#include <QDialog>

class QLabel;

namespace tavrelo {

// The answers to the save-changes question.
enum class SaveAnswer { kDontSave, kSave, kCancel };

// The save-changes question: "Отмена", "Не надо", "Сохранить". Escape, or closing it any
// other way, answers "Отмена": a question put away is no permission to throw work away.
class SaveQuestionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SaveQuestionDialog(QWidget* parent = nullptr);
  SaveAnswer Ask(const QString& question);
  void reject() override;

 private:
  void AnswerSave();
  void AnswerDontSave();
  void AnswerCancel();

  QLabel* questionLabel_;
  SaveAnswer answer_ = SaveAnswer::kDontSave;
};

}  // namespace tavrelo
