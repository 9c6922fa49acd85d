#pragma once

// The working state that the main window owns for the whole run, and the start-up and shutdown steps
// that fill and store it. The window shows what these produce.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Diagnostics.h"
#include "base/Settings.h"
#include "base/TextFile.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "macros/MacroSet.h"

namespace tavrelo {

struct Workspace {
  std::filesystem::path home;  // the program folder
  Settings config;
  MacroSet macros;
  SynonymDictionary dictionary;
  int selectedMacro = -1;  // the macro whose grid row was last loaded into the fields
  // The encodings the editor's text and the macro set were read in, and are saved in; Windows-1251 for a
  // text or a set that comes from no file.
  TextEncoding textEncoding = TextEncoding::kCp1251;
  TextEncoding macroEncoding = TextEncoding::kCp1251;
  // The Russian word forms of "Найти Синонимы" and the dictionary page's search, loaded when first needed.
  RussianWordForms wordForms;
  // What each macro file held when the program last read or wrote it, by config.MacroPath; under "" the
  // set of no file as it stood when it became new (the sample, a cleared set). See MacrosDifferFromFile.
  std::map<std::string, std::vector<std::string>> macroFiles;
};

// The macro set is what its file holds now (it was just read, written, or made new): remembers it as the
// file's content and clears the changed mark.
void MarkMacrosUnchanged(Workspace& workspace);
// The set's lines differ from what its file held when last read or written (a file never seen: always).
bool MacrosDifferFromFile(const Workspace& workspace);

// What one step of the window's undo puts back besides the template's text, which the editor's own undo
// restores: the macro set, and the files the template and the set belong to.
struct UndoableState {
  std::vector<std::string> macroLines;
  std::string macroPath, textPath;
  TextEncoding macroEncoding = TextEncoding::kCp1251, textEncoding = TextEncoding::kCp1251;
  bool operator==(const UndoableState&) const = default;
};
UndoableState CurrentUndoableState(const Workspace& workspace);
// Undoes or redoes a step that went from "from" to "to": puts back, from "to", only what the step changed,
// so that a later change the step had no part in stays. The macro set's changed mark then says whether
// the set differs from its file.
void RestoreUndoableState(Workspace& workspace, const UndoableState& from, const UndoableState& to);

struct StartupResult {
  Lines text;  // what the editor shows: UTF-8, every character of the file kept
  // In order: the errors start-up went on past, and the characters lost in the files read.
  Diagnostics diagnostics;
};

// Start-up: settings from profile.txt (or the first-start settings and the example project), the files
// they name, the built-in sample when no file is remembered, the wrong-macro-file check, the dictionary
// from base.dic; both change marks clear at the end, and the files it opened come first in the recent lists.
// An error in any step is collected and the following steps still run; a macro file that is refused is
// forgotten, so that no later save replaces it.
StartupResult StartUp(Workspace& workspace);

// Where the main window stands as it closes: its frame's top left corner and the size of its inside, or,
// when maximised, the place it goes back to.
struct WindowPlace {
  bool maximized = false;
  int left = kFirstWindowLeft, top = kFirstWindowTop;
  int width = kFirstWindowWidth, height = kFirstWindowHeight;
};

// Shutdown: the window's geometry into the settings, then profile.txt. Throws IoError when it cannot be
// written.
void ShutDown(Workspace& workspace, const WindowPlace& place, int nameColumnWidth);

}  // namespace tavrelo
