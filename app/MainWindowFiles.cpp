// The main window's file commands: the template's and the macro set's files, recent and dropped files, and
// how what a command tells is shown.

#include <QDropEvent>
#include <QMimeData>
#include <QStackedWidget>

#include "app/DraggedFiles.h"
#include "app/MainWindow.h"
#include "app/Qt1251.h"
#include "app/UiServices.h"
#include "app/editor/EditorPane.h"
#include "app/editor/MacroPanel.h"
#include "app/editor/UndoSteps.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "commands/ProjectFiles.h"
#include "macros/MacroFile.h"
#include "project/DroppedFiles.h"
#include "project/FileDialogs.h"
#include "project/RecentFiles.h"

namespace tavrelo {

void MainWindow::ShowDiagnostics(const Diagnostics& diagnostics) {
  Diagnostics boxed;
  for (const Diagnostic& diagnostic : diagnostics) {
    if (diagnostic.severity != Severity::kNote) {
      boxed.Report(diagnostic);
      continue;
    }
    // Under the editor: the note's first words, the whole of it in the tip.
    const QString text = Utf8(DiagnosticText(diagnostic));
    editor_->ShowNote(text.section(QStringLiteral(": "), 0, 0), text);
  }
  services_.ShowDiagnostics(this, boxed);
}

void MainWindow::ClearText() {
  // A new, empty template: nothing in it to save. What it held is one Ctrl+Z away.
  undo_->Do([&] {
    editor_->ReplaceText({});
    ws_.templateFile = {};
  });
  editor_->ShowPath(ws_.templateFile.path);
  editor_->ShowNote(QStringLiteral("Текст очищен: Ctrl+Z вернет его"),
                    QStringLiteral("Отменить: Ctrl+Z, повторить: Ctrl+Y"));
  UpdateChangedMark();
}

void MainWindow::OpenTextFile() {
  const QString file = services_.OpenFileName(this, FileFilter::kText,
                                              PathText(OpenDialogFolder(ws_.templateFile.path, ws_.home)));
  if (!file.isEmpty() && MayLoseTextChanges()) LoadTextFile(file.toStdString());
}

void MainWindow::LoadTextFile(const std::filesystem::path& file) {
  services_.Attempt(this, [&] {
    // Every character of the file stays in the editor; the copies get "?" for what Windows-1251 cannot
    // hold, and the editor says so.
    const Utf8TextFile content = ReadUtf8TextFile(file);
    ws_.templateFile = {.path = std::filesystem::absolute(file).string(),
                        .encoding = content.encoding,
                        .lineEnd = content.lineEnd};
    editor_->ShowPath(ws_.templateFile.path);
    editor_->LoadText(content.utf8Lines);
    MarkTemplateSaved();
    RememberRecentFile(ws_.recent.Templates, ws_.templateFile.path);
  });
  UpdateChangedMark();
}

bool MainWindow::SaveText() {
  return SaveTextFile(false);
}

bool MainWindow::SaveTextAs() {
  return SaveTextFile(true);
}

QString MainWindow::FileToSave(const std::string& currentFile, FileFilter filter, bool askName) {
  if (!askName && !currentFile.empty()) return QString::fromStdString(currentFile);
  return services_.SaveFileName(this, filter, PathText(SaveDialogProposal(currentFile, ws_.home)));
}

bool MainWindow::SaveTextFile(bool askName) {
  const Lines lines = editor_->Utf8Lines();
  TextEncoding encoding = ws_.templateFile.encoding;
  // In Windows-1251 the characters it cannot hold would become "?": UTF-8 keeps them.
  const std::string loss = SaveLossMessage(DecodeInserted(JoinLines(lines), 1, 1));
  if (encoding == TextEncoding::kCp1251 && !loss.empty()) {
    const int answer = services_.Choose(
        this,
        Utf8(loss) + QStringLiteral(". В файле Windows-1251 они станут «?».\n\nСохранить файл в UTF-8, "
                                    "где они сохранятся?"),
        {QStringLiteral("Сохранить в UTF-8"), QStringLiteral("Сохранить с «?»")});
    if (answer < 0) return false;
    if (answer == 0) encoding = TextEncoding::kUtf8;
  }
  const QString file = FileToSave(ws_.templateFile.path, FileFilter::kText, askName);
  if (file.isEmpty()) return false;
  const bool saved = services_.Attempt(this, [&] {
    // In the encoding the text was read in, or chosen above: a UTF-8 file stays UTF-8. Likewise the line
    // ends: a file of LF stays LF.
    const LineEnd lineEnd = ws_.templateFile.lineEnd;
    WriteUtf8TextFile(file.toStdString(), lines, encoding, lineEnd);
    ws_.templateFile = {.path = std::filesystem::absolute(file.toStdString()).string(),
                        .encoding = encoding,
                        .lineEnd = lineEnd,
                        .saved = editor_->Utf8Text()};
    editor_->ShowPath(ws_.templateFile.path);
    RememberRecentFile(ws_.recent.Templates, ws_.templateFile.path);
  });
  UpdateChangedMark();
  return saved;
}

// ---- Macro files and collection ----

void MainWindow::OpenMacroFile() {
  const QString file = services_.OpenFileName(this, FileFilter::kMacros,
                                              PathText(OpenDialogFolder(ws_.macroFile.path, ws_.home)));
  if (!file.isEmpty() && MayLoseMacroChanges()) LoadMacros(file.toStdString());
}

void MainWindow::LoadMacros(const std::filesystem::path& file) {
  // Read first, into a set of its own: a file that is refused changes nothing.
  MacroFileContent loaded;
  Diagnostics diagnostics;
  if (!services_.Attempt(this, [&] { loaded = ReadMacroFile(FileSystem(), file, diagnostics); })) return;
  MacroDocument document{.path = std::filesystem::absolute(file).string(),
                         .encoding = loaded.encoding,
                         .lineEnd = loaded.lineEnd,
                         .saved = loaded.macros.Lines()};
  // A step of its own: Ctrl+Z gives the set that was there before back.
  undo_->Do([&] {
    ws_.macros = std::move(loaded.macros);
    ws_.macroFile = std::move(document);
  });
  RememberRecentFile(ws_.recent.MacroFiles, ws_.macroFile.path);
  panel_->RefreshMacroGrid();
  panel_->LoadCurrentMacro();
  ShowDiagnostics(diagnostics);
}

bool MainWindow::SaveMacros() {
  return SaveMacroFileAs(false);
}

bool MainWindow::SaveMacrosAs() {
  return SaveMacroFileAs(true);
}

bool MainWindow::SaveMacroFileAs(bool askName) {
  const QString file = FileToSave(ws_.macroFile.path, FileFilter::kMacros, askName);
  if (file.isEmpty()) return false;
  const bool saved = services_.Attempt(this, [&] {
    SaveMacroFile(file.toStdString(), ws_.macros, ws_.macroFile.encoding, ws_.macroFile.lineEnd);
    ws_.macroFile.path = std::filesystem::absolute(file.toStdString()).string();
    MarkMacrosSaved(ws_);
    RememberRecentFile(ws_.recent.MacroFiles, ws_.macroFile.path);
  });
  UpdateChangedMark();
  return saved;
}

void MainWindow::ClearMacros() {
  undo_->Do([&] {
    ws_.macros.ClearMacros();
    ws_.macroFile = {};  // a new, empty set: nothing in it to save
  });
  panel_->RefreshMacroGrid();
  editor_->ShowNote(QStringLiteral("Макросы очищены: Ctrl+Z вернет их"),
                    QStringLiteral("Отменить: Ctrl+Z, повторить: Ctrl+Y"));
}

void MainWindow::OpenFile(const std::filesystem::path& file) {
  if (IsMacroFileName(file)) {
    LoadMacros(file);
  } else {
    LoadTextFile(file);
  }
}

void MainWindow::AskAndOpenFile(const std::filesystem::path& file) {
  if (IsMacroFileName(file) ? MayLoseMacroChanges() : MayLoseTextChanges()) OpenFile(file);
}

void MainWindow::OpenRecentFile(const std::filesystem::path& file) {
  if (!IsRegularFile(file)) {
    // Gone since the menu showed it.
    FillRecentMenu();
    return;
  }
  AskAndOpenFile(file);
}

void MainWindow::OpenDroppedFiles(const QStringList& files) {
  std::vector<std::filesystem::path> dropped;
  for (const QString& name : files) dropped.emplace_back(name.toStdString());
  for (const std::filesystem::path& file : DroppedFilesToOpen(dropped)) AskAndOpenFile(file);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (pageStack_->currentWidget() == workPage_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  OpenDroppedFiles(LocalFiles(event->mimeData()));
}

}  // namespace tavrelo
