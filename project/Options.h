#pragma once

// The options page without its widgets: what its controls show for a settings record, and what applying
// them changes beyond copying the values.

#include <cstdint>

#include "base/Settings.h"
#include "generation/RunOptions.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// The nesting field shows values from 1 to 100; the others take any integer.
inline constexpr int32_t kMinNesting = 1;
inline constexpr int32_t kMaxNesting = 100;

// The record as the page shows it: the nesting within its field's range.
Settings ShowOptions(const Settings& config);

struct OptionsChange {
  bool prefixChanged = false;
  char oldPrefix = '$', newPrefix = '$';  // every old prefix character of the template becomes the new one
  bool separatorChanged = false;          // the macro set was rewritten with the new separator
};

// Copies the settings of the options page (the rows marked onOptionsPage) from "edited" into "config".
// A new separator is written into every macro line at once (which marks the set changed); a new prefix
// is for the caller to carry into the template's text.
OptionsChange ApplyOptions(const Settings& edited, Settings& config, MacroSet& macros);

// What the settings tell the template check and the copy preview, and the whole run.
CopyOptions CopyOptionsOf(const Settings& config);
RunOptions RunOptionsOf(const Settings& config);

}  // namespace tavrelo
