#pragma once

#include <QSyntaxHighlighter>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generation/TemplateCheck.h"

namespace tavrelo {

struct Workspace;

// Macro names in the template editor: bold, red for the macro selected in the grid, and a wavy line under
// every reference the template check flags, in the colour of its level: red for an error (a name the set
// does not hold, a reference that stays, one to a macro not filled in), amber for a warning (one to a macro
// of one variant, say); a name the set does not hold is red before the check has run. And, whatever the
// setting, an orange ground under a character Windows-1251 has no form for (the copies get "?"). A view
// computed from the text line by line, so a name that stops being a macro name loses its marks at once, and
// typing re-marks only the lines it changes.
class MacroHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  MacroHighlighter(QTextDocument* document, const Workspace& workspace);

  // Re-marks the whole text after a change of the setting, the prefix, the macro set or the selected macro.
  void Refresh();
  // The findings of the last check, marked where they stand; re-marks the text when they changed.
  void ShowFindings(const TemplateCheck& check);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const Workspace& workspace_;
  bool refreshed_ = false;
  bool enabled_ = true;
  char prefix_ = '$';
  std::string selected_;            // lower-cased name of the selected macro; empty for none
  std::vector<std::string> names_;  // the set's lines when last marked, to tell known names from others
  // Of the last check: the references it flags in the template, by line and column (1-based), and the
  // macros it flags (lower-cased names), each with whether it is an error.
  std::map<std::pair<size_t, size_t>, bool> flaggedPlaces_;
  std::map<std::string, bool> flaggedMacros_;
};

}  // namespace tavrelo
