#pragma once

#include <QSyntaxHighlighter>
#include <string>
#include <vector>

namespace tavrelo {

struct Workspace;

// Macro names in the template editor: bold, red for the macro selected in the grid, and a red wavy line
// under a name the macro set does not hold (it would be published as written); and, whatever the setting,
// an orange ground under a character Windows-1251 has no form for (the copies get "?"). A view computed
// from the text line by line, so a name that stops being a macro name loses its marks at once, and typing
// re-marks only the lines it changes.
class MacroHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  MacroHighlighter(QTextDocument* document, const Workspace& workspace);

  // Re-marks the whole text after a change of the setting, the prefix, the macro set or the selected macro.
  void Refresh();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const Workspace& workspace_;
  bool refreshed_ = false;
  bool enabled_ = true;
  char prefix_ = '$';
  std::string selected_;            // lower-cased name of the selected macro; empty for none
  std::vector<std::string> names_;  // the set's lines when last marked, to tell known names from others
};

}  // namespace tavrelo
