/*
 * Builds a fixed-size question with three buttons and turns the way it was closed into a
 * SaveAnswer. Ask shows it and waits in exec; the handlers set answer_ before the dialog closes,
 * and Ask then returns it. One object can be asked again, since Ask sets the question and answer_
 * anew.
 */
#include "app/SaveQuestionDialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/Theme.h"

namespace tavrelo {

SaveQuestionDialog::SaveQuestionDialog(QWidget* parent) : QDialog(parent) {
  // A title bar without buttons: no close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QString());
  setFixedSize(380, 150);
  setFont(GeorgiaFont(13));
  questionLabel_ = new QLabel(this);
  questionLabel_->setObjectName(QStringLiteral("questionLabel"));
  questionLabel_->setGeometry(0, 0, 380, 80);
  questionLabel_->setAlignment(Qt::AlignCenter);
  questionLabel_->setWordWrap(true);
  auto button = [this](const char* name, const QString& caption, QRect place,
                       void (SaveQuestionDialog::*handler)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // The places are given within the strip under the label, so the label's height of 80 is added:
    // y 24 becomes 104, and the button ends at 137 of 150.
    b->setGeometry(place.translated(0, 80));
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  button("cancelButton", QStringLiteral("Отмена"), QRect(8, 24, 99, 33), &SaveQuestionDialog::AnswerCancel);
  button("dontSaveButton", QStringLiteral("Не надо"), QRect(152, 24, 107, 33),
         &SaveQuestionDialog::AnswerDontSave);
  button("saveButton", QStringLiteral("Сохранить"), QRect(264, 24, 107, 33), &SaveQuestionDialog::AnswerSave)
      ->setDefault(true);
}

SaveAnswer SaveQuestionDialog::Ask(const QString& question) {
  answer_ = SaveAnswer::kDontSave;
  questionLabel_->setText(question);
  exec();
  return answer_;
}

void SaveQuestionDialog::AnswerSave() {
  answer_ = SaveAnswer::kSave;
  accept();
}

void SaveQuestionDialog::AnswerDontSave() {
  answer_ = SaveAnswer::kDontSave;
  accept();
}

void SaveQuestionDialog::AnswerCancel() {
  reject();
}

// Qt calls this for Escape, and AnswerCancel comes through here as well, so this one override
// records the cancel for both.
void SaveQuestionDialog::reject() {
  answer_ = SaveAnswer::kCancel;
  QDialog::reject();
}

}  // namespace tavrelo
