#pragma once

// The options page without its widgets: what its controls show for the preferences, what applying them
// changes beyond copying the values, and what the preferences tell the core's calls.

#include <cstdint>

#include "generation/RunOptions.h"
#include "macros/MacroSet.h"
#include "project/Settings.h"

namespace tavrelo {

// The preferences as the page shows them: every number within its setting's range.
Preferences ShowOptions(const Preferences& preferences);

struct OptionsChange {
  bool prefixChanged = false;
  char oldPrefix = '$', newPrefix = '$';  // every old prefix character of the template becomes the new one
  bool separatorChanged = false;          // the macro set was rewritten with the new separator
};

// Copies the settings of the options page (the rows marked onOptionsPage) from "edited" into
// "preferences". A new separator is written into every macro line at once; a new prefix is for the caller
// to carry into the template's text.
OptionsChange ApplyOptions(const Preferences& edited, Preferences& preferences, MacroSet& macros);

// What the preferences tell the template check and the copy preview, and the whole run.
CopyOptions CopyOptionsOf(const Preferences& preferences);
RunOptions RunOptionsOf(const Preferences& preferences);

}  // namespace tavrelo
