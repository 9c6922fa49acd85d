#pragma once

#include <QSyntaxHighlighter>
#include <string>

namespace tavrelo {

struct Workspace;

// Macro names in the template editor: bold, and red for the macro selected in the grid. A view computed
// from the text line by line, so a name that stops being a macro name loses both at once, and typing
// re-marks only the lines it changes.
class MacroHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  MacroHighlighter(QTextDocument* document, const Workspace& workspace);

  // Re-marks the whole text after a change of the setting, the prefix or the selected macro.
  void Refresh();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const Workspace& workspace_;
  bool refreshed_ = false;
  bool enabled_ = true;
  char prefix_ = '$';
  std::string selected_;  // lower-cased name of the selected macro; empty for none
};

}  // namespace tavrelo
