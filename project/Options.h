#pragma once

// The options page without its widgets: what its controls show for a settings record, and what
// applying them changes.

#include <cstdint>

#include "base/Settings.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// The values of the options page's controls.
struct OptionsValues {
  bool saveHtml = false, clearFolder = false, saveOne = false, oneLine = false;
  bool firstOnly = false, lemmatize = true, highlight = true, wordWrap = false;
  int32_t prefixIndex = 0, separatorIndex = 0;
  int32_t threshold = 0, maxNesting = 3, maxCopies = 0;
  int32_t articleEncodingIndex = 0;  // "Кодировка статей": an index of kArticleEncodingList
};

// The nesting field shows values from 1 to 100; the others take any integer.
inline constexpr int32_t kMinNesting = 1;
inline constexpr int32_t kMaxNesting = 100;

OptionsValues ShowOptions(const Settings& config);

struct OptionsChange {
  bool prefixChanged = false;
  char oldPrefix = '$', newPrefix = '$';  // every old prefix character of the template becomes the new one
  bool separatorChanged = false;          // the macro set was rewritten with the new separator
};

// Copies the values into the settings. A new separator is written into every macro line at once (which
// marks the set changed); a new prefix is for the caller to carry into the template's text.
OptionsChange ApplyOptions(const OptionsValues& values, Settings& config, MacroSet& macros);

}  // namespace tavrelo
