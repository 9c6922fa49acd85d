/*
 * Shows the protected words in an editor and keeps them in step with a file under the home folder.
 * The document's modified flag is the one record of unsaved edits: loading and saving clear it,
 * the button and state label follow it, and Refresh and hideEvent consult it. The encoding found
 * on reading is handed back on writing, so a load has to come before the first save, which the
 * constructor sees to.
 */
#include "app/pages/ProtectedWordsBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Qt1251.h"
#include "app/UiServices.h"
#include "commands/Files.h"
#include "commands/Synonyms.h"

namespace tavrelo {

ProtectedWordsBox::ProtectedWordsBox(std::filesystem::path home, UiServices& services, QWidget* parent)
    : QGroupBox(QStringLiteral("Не заменять при поиске синонимов"), parent),
      home_(std::move(home)),
      services_(services) {
  setObjectName(QStringLiteral("protectedWordsBox"));
  auto* column = new QVBoxLayout(this);
  auto* hint =
      new QLabel(QStringLiteral("По слову в строке: названия, термины, имена. «Найти Синонимы» оставит их "
                                "как есть, в любом регистре"));
  hint->setWordWrap(true);
  column->addWidget(hint);
  wordsEdit_ = new QPlainTextEdit;
  wordsEdit_->setObjectName(QStringLiteral("protectedWordsEdit"));
  wordsEdit_->setPlaceholderText(QStringLiteral("Debian\nпакет\nдистрибутив"));
  column->addWidget(wordsEdit_, 1);
  auto* row = new QHBoxLayout;
  saveButton_ = new QPushButton(QStringLiteral("Сохранить список"));
  saveButton_->setObjectName(QStringLiteral("saveProtectedWordsButton"));
  saveButton_->setEnabled(false);
  stateLabel_ = new QLabel;
  stateLabel_->setObjectName(QStringLiteral("protectedWordsState"));
  row->addWidget(saveButton_);
  row->addWidget(stateLabel_, 1);
  column->addLayout(row);
  connect(saveButton_, &QPushButton::clicked, this, &ProtectedWordsBox::Save);
  // Fires only when the modified flag flips, not on each keystroke.
  connect(wordsEdit_, &QPlainTextEdit::modificationChanged, this, [this] { ShowState(); });
  Load();
}

void ProtectedWordsBox::Load() {
  Utf8TextFile file;
  // A failed read returns before anything is touched, so the words on screen, their encoding and
  // the modified flag stay as they were.
  if (!services_.Attempt(this, [&] { file = ReadProtectedWordText(home_); })) return;
  encoding_ = file.encoding;
  QStringList lines;
  for (const std::string& line : file.utf8Lines) lines << QString::fromStdString(line);
  wordsEdit_->setPlainText(lines.join(QLatin1Char('\n')).trimmed());
  wordsEdit_->document()->setModified(false);
  // Called directly because clearing a flag that is already clear sends no signal, and the word
  // count would stay that of the previous text.
  ShowState();
}

void ProtectedWordsBox::Refresh() {
  if (!wordsEdit_->document()->isModified()) Load();
}

void ProtectedWordsBox::Save() {
  std::vector<std::string> lines;
  // An emptied editor still yields one empty line here, since splitting an empty string gives a
  // single empty part.
  for (const QString& line : wordsEdit_->toPlainText().trimmed().split(QLatin1Char('\n')))
    lines.push_back(line.toStdString());
  // On failure the document stays modified, so the button remains enabled and Refresh won't
  // overwrite the unsaved words.
  if (!services_.Attempt(this, [&] { encoding_ = WriteProtectedWordText(home_, lines, encoding_); })) return;
  wordsEdit_->document()->setModified(false);
  ShowState();
}

void ProtectedWordsBox::hideEvent(QHideEvent* event) {
  if (wordsEdit_->document()->isModified()) Save();
  QGroupBox::hideEvent(event);
}

void ProtectedWordsBox::ShowState() {
  const bool changed = wordsEdit_->document()->isModified();
  saveButton_->setEnabled(changed);
  const size_t words = ProtectedWordsOf(LinesOf(wordsEdit_->toPlainText())).size();
  stateLabel_->setText(changed ? QStringLiteral("Изменено, не сохранено")
                               : QStringLiteral("Слов в списке: %1").arg(words));
}

}  // namespace tavrelo
