#pragma once

#include <QGroupBox>
#include <QStringList>
#include <array>
#include <string>

#include "base/TextFile.h"
#include "generation/TemplateCheck.h"

class QAction;
class QFrame;
class QHBoxLayout;
class QMenu;
class QTextCursor;
class QTimer;
class QToolButton;

namespace tavrelo {

class ElidedLabel;
class FindBar;
class MacroHighlighter;
class TemplateEditor;
struct Workspace;

// The group " действия над проектом и текстом: ": the toolbar, the template editor with its macro
// highlighting and context menu, and the path label under it. The commands that need more than the editor
// are signals for the window.
//
// The editor holds every character the user typed, pasted or read; the core sees its Windows-1251 form
// (TemplateText), in which a character that code page cannot hold is "?".
class EditorPane : public QGroupBox {
  Q_OBJECT

 public:
  EditorPane(const Workspace& workspace, QWidget* parent = nullptr);

  // The template for the core: the editor's lines in Windows-1251, each followed by CR LF, one byte per
  // UTF-16 unit (so that columns are the editor's).
  std::string TemplateText() const;
  // The same as copies and files take it: one "?" for each character Windows-1251 cannot hold.
  std::string TemplateTextForCopies() const;
  // The editor's lines with every character, UTF-8, for saving.
  Lines Utf8Lines() const;
  // The same as one text, lines joined by LF: what the template's document compares with what it saved.
  std::string Utf8Text() const;
  // A text read from a file (UTF-8 lines), or the start's: replaces everything, undo history included.
  // Tells of characters Windows-1251 cannot hold.
  void LoadText(const Lines& utf8Lines);
  // Replaces the whole text by Windows-1251 lines as one edit of the user's: one undo takes it back, and
  // the caret stays on its line and column. Only what differs is replaced, so characters Windows-1251 cannot
  // hold stay where the new text keeps the old. Nothing happens when the text is the same.
  void ReplaceText(const Lines& lines);
  // Inserts Windows-1251 text (lines ending in CR LF, CR or LF) at the caret, as one edit of the user's.
  void InsertAtCaret(const std::string& text);
  // Every "from" of the text becomes "to", as an edit of the user's.
  void ReplaceCharacter(char from, char to);
  // The caret, in the document whose undo history is the window's (see UndoSteps), and the walk through
  // that history, the caret following.
  QTextCursor Caret() const;
  void Undo();
  void Redo();
  void SetWordWrap(bool wrap);
  // The editing commands of the window's menu, on the template editor.
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();
  // The find bar under the editor (Ctrl+F), with its replace row (Ctrl+H), and the next or previous place
  // of its text (F3, Shift+F3).
  void ShowFindBar();
  void ShowReplaceBar();
  void FindNext();
  void FindPrevious();
  // The remembered text file, "*" for none.
  void ShowPath(const std::string& path);
  // Re-marks the macro references after the settings, the set or the selected macro changed.
  void RefreshHighlighting();
  // The status of the template check beside the path label; its findings open from it.
  void ShowCheck(const TemplateCheck& check);
  // The findings of the last check shown, in a list under the status; nothing when there are none.
  void ShowFindings();
  // Puts the caret on a line and column of the text (1-based) and the focus in the editor.
  void GoTo(size_t line, size_t column);
  // A short note on what a command did, in the path's place for a few seconds, with more in its tip.
  void ShowNote(const QString& note, const QString& tip);
  // The option in the menu of "Найти Синонимы": replace words inside HTML markup too (off at start).
  bool SynonymsInMarkup() const;
  // The options in the same menu that are saved with the settings. "formsMissing", when not empty, says why
  // "Учитывать формы слов" cannot be had: the item is then greyed out and unchecked, with that as its tip.
  // "confidence": 0 cautious, 1 normal, 2 bold (SynonymConfidence).
  void ShowSynonymOptions(bool wordForms, bool stopWords, int confidence, const QString& formsMissing);

 signals:
  void clearRequested();  // "Очистить текст"
  void loadRequested();  // "Загрузить текстовый файл", "Загрузить текст", Ctrl+L
  void saveRequested();              // "Сохранить текст", Ctrl+S
  void collectRequested();           // "Собрать Метки", Ctrl+T
  void synonymsRequested();          // "Найти Синонимы"
  void dictionaryRequested();        // "Словарь синонимов"
  void optionsRequested();           // "Настройки…"
  void textEdited();                 // any change of the text, an undo or a redo
  void macroFindingChosen(int row);  // a finding about the macro of this grid row (1-based) was clicked
  void previewRequested();           // "Просмотр копии"
  void spintaxImportRequested();     // "Импорт спинтакса…"
  void spintaxExportRequested();     // "Экспорт спинтакса…"
  void filesDropped(const QStringList& files);  // files dropped on the editor, to be opened

  // The user checked or unchecked an option in the menu of "Найти Синонимы".
  void wordFormsChosen(bool on);     // "Учитывать формы слов"
  void stopWordsChosen(bool on);     // "Заменять служебные слова"
  void confidenceChosen(int level);  // "Осторожно", "Обычно", "Смело": 0, 1, 2

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildToolbar();
  void BuildContextMenu();
  void ApplyToolbarRule();
  void ShowPathAgain();
  // After an edit, an undo or a redo: the note on the last command goes, the loss note is told again.
  void NotesOutdated();
  // The loss note on the characters of the whole text that Windows-1251 cannot hold; it goes with them.
  void TellLoss();
  void FitCheckStatus();

  const Workspace& ws_;
  QWidget* toolBar_;
  QHBoxLayout* toolbarRows_[2] = {};
  QFrame* dividers_[2] = {};  // after the editing buttons, before "Настройки…"
  int oneRowWidth_ = 0;       // what the toolbar needs to keep its buttons in one row
  QToolButton* clearTextButton_;
  QToolButton* loadTextButton_;
  QToolButton* saveTextButton_;
  QToolButton* cutButton_;
  QToolButton* copyButton_;
  QToolButton* pasteButton_;
  QToolButton* collectMacrosButton_;
  QToolButton* findSynonymsButton_;
  QAction* synonymsInMarkupAction_;
  std::array<QAction*, 3> confidenceActions_{};
  QAction* wordFormsAction_;
  QAction* stopWordsAction_;
  QToolButton* dictionaryButton_;
  QToolButton* optionsButton_;
  TemplateEditor* templateEditor_;
  FindBar* findBar_;
  MacroHighlighter* highlighter_;
  ElidedLabel* pathLabel_;
  QToolButton* checkStatus_;
  QToolButton* previewButton_;
  TemplateCheck check_;
  QString checkSummary_;        // what checkStatus_ says, whole
  QStringList checkSummaries_;  // the summary and its shorter forms, for a narrow strip
  ElidedLabel* noteLabel_;      // a note on the last command, in pathLabel_'s place for a few seconds
  QTimer* noteTimer_;
  ElidedLabel* lossLabel_;  // characters without a Windows-1251 form just typed, pasted or read, in
                            // pathLabel_'s place until the text is loaded, saved or cleared
  QMenu* contextMenu_;
  QAction* copyAction_;
  QAction* cutAction_;
};

}  // namespace tavrelo
