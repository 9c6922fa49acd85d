/*
 * Puts a copy number, a status line and a read-only text area into a dialog and fills them from a
 * preview handed in from outside. A change of the number goes out as wantedChanged; whoever
 * listens reads Wanted() and answers with Show() or ShowError(). Show() sets the number with
 * signals blocked, so that an answer does not ask for the next one.
 */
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
  previewCopy_ = new QSpinBox(this);
  previewCopy_->setObjectName(QStringLiteral("previewCopy"));
  // Zero is the single choice until Show() sets the range from the number of copies.
  previewCopy_->setRange(0, 0);
  previewCopy_->setMinimumWidth(100);
  row->addWidget(previewCopy_);
  previewStatus_ = new QLabel(this);
  previewStatus_->setObjectName(QStringLiteral("previewStatus"));
  // A long status wraps in the dialog's width rather than widening it past the screen.
  previewStatus_->setWordWrap(true);
  previewStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(previewStatus_, 1);
  column->addLayout(row);
  previewText_ = new QPlainTextEdit(this);
  previewText_->setObjectName(QStringLiteral("previewText"));
  previewText_->setReadOnly(true);
  PaintBase(previewText_, TextAreaGreen());
  column->addWidget(previewText_, 1);
  connect(previewCopy_, &QSpinBox::valueChanged, this, &CopyPreviewDialog::wantedChanged);
}

int64_t CopyPreviewDialog::Wanted() const {
  return previewCopy_->value();
}

void CopyPreviewDialog::Show(const CopyPreview& preview) {
  {
    // Without the blocker setRange and setValue could emit valueChanged, which is passed on as
    // wantedChanged and would ask for another preview in the middle of showing this one.
    const QSignalBlocker quiet(previewCopy_);
    // Copies count from 0, so 240 copies give the range 0 to 239. No copies would give -1 and are
    // held at 0; counts too large for the spin box stop at INT_MAX.
    previewCopy_->setRange(0, static_cast<int>(std::clamp<int64_t>(preview.copies - 1, 0, INT_MAX)));
    previewCopy_->setValue(static_cast<int>(preview.copy));
  }
  if (preview.copies == 0) {
    previewStatus_->setText(QStringLiteral("Набор макросов не дает ни одной копии"));
    previewText_->clear();
    return;
  }
  previewStatus_->setText(
      preview.copy == 0
          ? QStringLiteral("из %1: первая копия, с ней сравниваются остальные").arg(Grouped(preview.copies))
          : QStringLiteral("из %1, совпадение с копией №0: %2%%3, нового текста: %4")
                .arg(Grouped(preview.copies))
                .arg(preview.similarity)
                .arg(QString::fromStdString(ShingleWordsNote(preview.shingleWords)))
                .arg(QString::fromStdString(PreviewNoveltyText(preview))));
  const std::string note = PreviewNoveltyNote(preview);
  previewStatus_->setToolTip(
      QStringLiteral("Новый текст — доля шинглов копии (%1), которых нет в копиях, принятых запуском до "
                     "нее; прошлые запуски здесь не учитываются%2")
          .arg(QString::fromStdString(CheckerProfileText(preview.checker)),
               note.empty() ? QString()
                            : QStringLiteral(". Сейчас он не посчитан: ") + QString::fromStdString(note)));
  // Keep the reader's place when the same copy is shown anew after an edit.
  const int scroll = previewText_->verticalScrollBar()->value();
  previewText_->setPlainText(TextOf(SplitLines(preview.text)));
  // The bar clamps the value to its new range, so a text that became shorter shows its end.
  previewText_->verticalScrollBar()->setValue(scroll);
}

// The number and its range stay as they were, so the user can still choose another copy.
void CopyPreviewDialog::ShowError(const QString& error) {
  previewStatus_->setText(error);
  previewText_->clear();
}

}  // namespace tavrelo
