/*
 * Asks one question in a small modal box and gives the answer back as a number. Ask() blocks in
 * exec() until a button handler or reject() has stored answer_ and closed the box.
 */
#include "app/DialogForm.h"

#include <QLabel>
#include <QPushButton>

#include "app/Theme.h"

namespace tavrelo {

DialogForm::DialogForm(QWidget* parent) : QDialog(parent) {
  // A title bar without buttons: no close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QString());
  setFixedSize(380, 150);
  setFont(GeorgiaFont(13));
  Txt = new QLabel(this);
  Txt->setObjectName(QStringLiteral("Txt"));
  Txt->setGeometry(0, 0, 380, 80);
  Txt->setAlignment(Qt::AlignCenter);
  Txt->setWordWrap(true);
  // Places are given relative to the area below the text, which is 80 high: y 24 becomes 104.
  auto button = [this](const char* name, const QString& caption, QRect place, void (DialogForm::*handler)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place.translated(0, 80));
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  button("bCancel", QStringLiteral("Отмена"), QRect(8, 24, 99, 33), &DialogForm::bCancelClick);
  button("bNo", QStringLiteral("Не надо"), QRect(152, 24, 107, 33), &DialogForm::bNoClick);
  button("bOk", QStringLiteral("Сохранить"), QRect(264, 24, 107, 33), &DialogForm::bOkClick)
      ->setDefault(true);
}

int DialogForm::Ask(const QString& question) {
  answer_ = 0;
  Txt->setText(question);
  exec();
  return answer_;
}

void DialogForm::bOkClick() {
  answer_ = 1;
  accept();
}

// Closes through accept(), since reject() would turn the answer into 2.
void DialogForm::bNoClick() {
  answer_ = 0;
  accept();
}

void DialogForm::bCancelClick() {
  reject();
}

// Escape comes here without any button, so the 2 is stored here and bCancelClick() only has to
// call it.
void DialogForm::reject() {
  answer_ = 2;
  QDialog::reject();
}

}  // namespace tavrelo
