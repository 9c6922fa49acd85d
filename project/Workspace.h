#pragma once

// The working state that the main window owns for the whole run (the start fills it, see StartUp), and
// the shutdown that stores it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Diagnostics.h"
#include "base/TextFile.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "macros/MacroSet.h"
#include "project/Document.h"
#include "project/Settings.h"

namespace tavrelo {

struct Workspace {
  std::filesystem::path home;  // the program folder
  Preferences preferences;
  WindowState window;
  RecentFiles recent;
  // The template's file (the editor holds its text) and the macro set's file.
  TemplateDocument templateFile;
  MacroDocument macroFile;
  MacroSet macros;
  SynonymDictionary dictionary;
  int selectedMacro = -1;     // the macro whose grid row was last loaded into the fields
  int32_t currentEntry = -1;  // the dictionary page's current entry, a position in the dictionary
  // The Russian word forms of "Найти Синонимы" and the dictionary page's search, loaded when first needed.
  RussianWordForms wordForms;
};

// The macro set differs from what its file held when last read or written (or from the set of no file as
// it stood when it became new).
bool MacrosChanged(const Workspace& workspace);
// The macro set is what its file holds now: it was just read or written, or is a new set with nothing to
// save.
void MarkMacrosSaved(Workspace& workspace);

// What profile.txt keeps of the workspace.
Profile ProfileOf(const Workspace& workspace);

// What one step of the window's undo puts back besides the template's text, which the editor's own undo
// restores: the macro set, and the two documents (the files the template and the set belong to, and what
// those held).
struct UndoableState {
  std::vector<std::string> macroLines;
  TemplateDocument templateFile;
  MacroDocument macroFile;
  bool operator==(const UndoableState&) const = default;
};
UndoableState CurrentUndoableState(const Workspace& workspace);
// Undoes or redoes a step that went from "from" to "to": puts back, from "to", only what the step changed,
// so that a later change the step had no part in stays.
void RestoreUndoableState(Workspace& workspace, const UndoableState& from, const UndoableState& to);

// Shutdown: profile.txt, with the window's state as the window has put it into the workspace. Throws
// IoError when it cannot be written.
void ShutDown(const Workspace& workspace);

}  // namespace tavrelo
