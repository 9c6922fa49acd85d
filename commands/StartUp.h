#pragma once

// The window's start: the project opened as OpenProject opens it, the built-in sample when no file is
// remembered, and the dictionary from base.dic.

#include "base/Diagnostics.h"
#include "base/TextFile.h"
#include "project/Workspace.h"

namespace tavrelo {

struct StartupResult {
  Lines text;  // what the editor shows: UTF-8, every character of the file kept
  // In order: the errors start-up went on past, and the characters lost in the files read.
  Diagnostics diagnostics;
};

// Fills the workspace of "workspace.home": settings, the template's and the macro set's documents, the
// set, the dictionary. The macro set counts as saved at the end (the window marks the text so once it
// shows it), and the files it opened come first in the recent lists. An error in any step is told and the
// following steps still run; a macro file that is refused is forgotten, so that no later save replaces it.
StartupResult StartUp(Workspace& workspace);

}  // namespace tavrelo
