#pragma once

#include <QGroupBox>
#include <string>

#include "base/TextFile.h"
#include "generation/TemplateCheck.h"

class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace tavrelo {

class MacroHighlighter;
class TemplateEditor;
struct Workspace;

// The group " действия над проектом и текстом: ": the toolbar, the template editor with its macro
// highlighting and context menu, and the path label under it. The commands that need more than the editor
// are signals for the window.
class EditorPane : public QGroupBox {
  Q_OBJECT

 public:
  EditorPane(const Workspace& workspace, QWidget* parent = nullptr);

  // The template: the editor's lines, each followed by CR LF (Windows-1251).
  std::string TemplateText() const;
  Lines TextLines() const;
  // Replaces the whole text without counting it as the user's change.
  void SetTextUnchanged(const Lines& lines);
  // The text changed mark: the text differs from the last loaded or saved file.
  bool IsModified() const;
  void SetModified(bool modified);
  // Replaces the whole text as one edit of the user's: it sets the changed mark, one undo takes it back,
  // and the caret stays on its line and column. Nothing happens when the text is the same.
  void ReplaceText(const Lines& lines);
  // Every "from" of the text becomes "to", as an edit of the user's; the text counts as changed even when
  // it held no "from".
  void ReplaceCharacter(char from, char to);
  void SetWordWrap(bool wrap);
  // The remembered text file, "*" for none. It takes back the place of a message on lost characters.
  void ShowPath(const std::string& path);
  // Re-marks the macro references after the settings, the set or the selected macro changed.
  void RefreshHighlighting();
  // The status of the template check beside the path label; its findings open from it.
  void ShowCheck(const TemplateCheck& check);
  // Puts the caret on a line and column of the text (1-based) and the focus in the editor.
  void GoTo(size_t line, size_t column);
  // A short note on what a command did, in the path's place for a few seconds, with more in its tip.
  void ShowNote(const QString& note, const QString& tip);
  // The option in the menu of "Найти Синонимы": replace words inside HTML markup too (off at start).
  bool SynonymsInMarkup() const;
  // The options in the same menu that are saved with the settings. "formsMissing", when not empty, says why
  // "Учитывать формы слов" cannot be had: the item is then greyed out and unchecked, with that as its tip.
  void ShowSynonymOptions(bool wordForms, bool stopWords, const QString& formsMissing);

 signals:
  void clearRequested();  // "Очистить текст"
  void loadRequested();  // "Загрузить текстовый файл", "Загрузить текст", Ctrl+L
  void saveRequested();                 // "Сохранить текст", Ctrl+S
  void collectRequested();              // "Собрать Метки", Ctrl+T
  void synonymsRequested();             // "Найти Синонимы"
  void optionsRequested();              // "Настройки.."
  void modifiedChanged(bool modified);  // the text changed mark was set or cleared
  void textEdited();                    // any change of the text
  void macroFindingChosen(int row);     // a finding about the macro of this grid row (1-based) was clicked
  void previewRequested();              // "Просмотр копии"
  void spintaxImportRequested();        // "Импорт спинтакса…"
  void spintaxExportRequested();        // "Экспорт спинтакса…"

  // The user checked or unchecked an option in the menu of "Найти Синонимы".
  void wordFormsChosen(bool on);  // "Учитывать формы слов"
  void stopWordsChosen(bool on);  // "Заменять служебные слова"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildToolbar();
  void BuildContextMenu();
  void ShowFindings();
  void ApplyToolbarRule();
  void ShowPathAgain();

  QWidget* toolBar;
  QHBoxLayout* toolbarRows[2] = {};
  QFrame* dividers[2] = {};  // after the editing buttons, before "Настройки.."
  QToolButton* clearTextButton;
  QToolButton* loadTextButton;
  QToolButton* saveTextButton;
  QToolButton* cutButton;
  QToolButton* copyButton;
  QToolButton* pasteButton;
  QToolButton* collectMacrosButton;
  QToolButton* findSynonymsButton;
  QAction* synonymsInMarkupAction;
  QAction* wordFormsAction;
  QAction* stopWordsAction;
  QToolButton* optionsButton;
  TemplateEditor* templateEditor;
  MacroHighlighter* highlighter;
  QLabel* pathLabel;
  QToolButton* checkStatus;
  QToolButton* previewButton;
  TemplateCheck check_;
  QLabel* noteLabel;  // a note on the last command, in pathLabel's place for a few seconds
  QTimer* noteTimer;
  QLabel* lossLabel;  // what the last typing or paste lost, in pathLabel's place until the text is loaded or
                      // saved
  QMenu* contextMenu;
  QAction* copyAction;
};

}  // namespace tavrelo
