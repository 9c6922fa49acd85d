#include "app/editor/CopyPreviewDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "app/Qt1251.h"
#include "app/Theme.h"
#include "similarity/Shingles.h"

namespace tavrelo {

CopyPreviewDialog::CopyPreviewDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("copyPreview"));
  setWindowTitle(QStringLiteral("Просмотр копии"));
  setFont(GeorgiaFont(13));
  resize(720, 520);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Копия №"), this));
  previewCopy = new QSpinBox(this);
  previewCopy->setObjectName(QStringLiteral("previewCopy"));
  previewCopy->setRange(0, 0);
  previewCopy->setMinimumWidth(100);
  row->addWidget(previewCopy);
  previewStatus = new QLabel(this);
  previewStatus->setObjectName(QStringLiteral("previewStatus"));
  row->addWidget(previewStatus, 1);
  column->addLayout(row);
  previewText = new QPlainTextEdit(this);
  previewText->setObjectName(QStringLiteral("previewText"));
  previewText->setReadOnly(true);
  PaintBase(previewText, TextAreaGreen());
  column->addWidget(previewText, 1);
  connect(previewCopy, &QSpinBox::valueChanged, this, &CopyPreviewDialog::wantedChanged);
}

int64_t CopyPreviewDialog::Wanted() const {
  return previewCopy->value();
}

void CopyPreviewDialog::Show(const CopyPreview& preview) {
  {
    const QSignalBlocker quiet(previewCopy);
    previewCopy->setRange(0, static_cast<int>(std::clamp<int64_t>(preview.copies - 1, 0, INT_MAX)));
    previewCopy->setValue(static_cast<int>(preview.copy));
  }
  if (preview.copies == 0) {
    previewStatus->setText(QStringLiteral("Набор макросов не дает ни одной копии"));
    previewText->clear();
    return;
  }
  previewStatus->setText(
      preview.copy == 0
          ? QStringLiteral("из %1: первая копия, с ней сравниваются остальные").arg(preview.copies)
          : QStringLiteral("из %1, совпадение с копией №0: %2%%3")
                .arg(preview.copies)
                .arg(preview.similarity)
                .arg(QString::fromStdString(ShingleWordsNote(preview.shingleWords))));
  // Keep the reader's place when the same copy is shown anew after an edit.
  const int scroll = previewText->verticalScrollBar()->value();
  previewText->setPlainText(TextOf(SplitLines(preview.text)));
  previewText->verticalScrollBar()->setValue(scroll);
}

void CopyPreviewDialog::ShowError(const QString& error) {
  previewStatus->setText(error);
  previewText->clear();
}

}  // namespace tavrelo
