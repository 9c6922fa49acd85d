/*
 * Turns the live workspace into the records kept of it: a profile at shutdown, a snapshot for
 * undo. Unsaved macros are found by comparing the current lines with those in macroFile, which
 * MarkMacrosSaved refreshes.
 */
#include "project/Workspace.h"

#include "project/Profile.h"

namespace tavrelo {

bool MacrosChanged(const Workspace& ws) {
  return ws.macroFile.ChangedFrom(ws.macros.Lines());
}

void MarkMacrosSaved(Workspace& ws) {
  ws.macroFile.saved = ws.macros.Lines();
}

Profile ProfileOf(const Workspace& ws) {
  return {.TextPath = ws.templateFile.path,
          .MacroPath = ws.macroFile.path,
          .preferences = ws.preferences,
          .window = ws.window,
          .recent = ws.recent};
}

UndoableState CurrentUndoableState(const Workspace& ws) {
  return {ws.macros.Lines(), ws.templateFile, ws.macroFile};
}

void RestoreUndoableState(Workspace& ws, const UndoableState& from, const UndoableState& to) {
  if (from.macroLines != to.macroLines) ws.macros.SetLines(to.macroLines);
  if (from.templateFile != to.templateFile) ws.templateFile = to.templateFile;
  // The saved lines come back with the document, so MacrosChanged then answers for the restored
  // file.
  if (from.macroFile != to.macroFile) ws.macroFile = to.macroFile;
}

void ShutDown(const Workspace& ws) {
  SaveProfile(ws.home, ProfileOf(ws));
}

}  // namespace tavrelo
