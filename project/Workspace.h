#pragma once

// The working state that the main window owns for the whole run, and the start-up and shutdown steps
// that fill and store it. The window shows what these produce.

#include <filesystem>
#include <string>
#include <vector>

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
};

struct StartupResult {
  Lines text;                         // what the editor shows
  std::vector<std::string> errors;    // messages to show, in order; start-up went on past each
  std::vector<std::string> warnings;  // characters lost in the files read (see FileLossWarning)
};

// Start-up: settings from profile.txt (or the first-start settings and the example project), the files
// they name, the built-in sample when no file is remembered, the wrong-macro-file check, the dictionary
// from base.dic; both change marks clear at the end. An error in any step is collected and the following
// steps still run.
StartupResult StartUp(Workspace& workspace);

// Shutdown: the window's geometry into the settings, then profile.txt. Throws IoError when it cannot be
// written.
void ShutDown(Workspace& workspace, bool maximized, int nameColumnWidth);

}  // namespace tavrelo
