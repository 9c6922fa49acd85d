#pragma once

#include <QDialog>
#include <cstdint>

#include "generation/CopyPreview.h"

class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace tavrelo {

// "Просмотр копии": copy k as a run would build it, beside the editor, with its similarity to copy 0. It
// shows what it is given; the window builds the copy whenever the template, the macros or k change.
class CopyPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CopyPreviewDialog(QWidget* parent = nullptr);

  // The copy the user wants to see.
  int64_t Wanted() const;
  void Show(const CopyPreview& preview);
  void ShowError(const QString& error);

 signals:
  void wantedChanged();

 private:
  QSpinBox* previewCopy_;
  QLabel* previewStatus_;
  QPlainTextEdit* previewText_;
};

}  // namespace tavrelo
