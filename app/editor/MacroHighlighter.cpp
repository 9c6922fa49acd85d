#include "app/editor/MacroHighlighter.h"

#include "app/Qt1251.h"
#include "base/Cp1251.h"
#include "base/Errors.h"
#include "macros/MacroCollection.h"
#include "project/Workspace.h"

namespace tavrelo {

MacroHighlighter::MacroHighlighter(QTextDocument* document, const Workspace& workspace)
    : QSyntaxHighlighter(document), workspace_(workspace) {}

void MacroHighlighter::Refresh() {
  std::string selected;
  if (workspace_.selectedMacro >= 0 && workspace_.macros.Count() > 0) {
    try {
      selected = LowerCase(workspace_.macros.ReadMacro(workspace_.selectedMacro).Name);
    } catch (const Error&) {
      // A broken order field: the grid reports it; nothing is coloured.
    }
  }
  // Re-marking a large text takes a moment: only when something that decides the marks has changed.
  if (refreshed_ && enabled_ == workspace_.preferences.Highlight &&
      prefix_ == workspace_.preferences.Prefix() && selected_ == selected &&
      names_ == workspace_.macros.Lines()) {
    return;
  }
  refreshed_ = true;
  enabled_ = workspace_.preferences.Highlight;
  prefix_ = workspace_.preferences.Prefix();
  selected_ = std::move(selected);
  names_ = workspace_.macros.Lines();
  rehighlight();
}

void MacroHighlighter::highlightBlock(const QString& text) {
  const std::string line = FromQt(text);
  // A character with no Windows-1251 form, whatever the setting: the copies get "?" in its place.
  QTextCharFormat lost;
  lost.setBackground(QColor(255, 214, 170));
  lost.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  lost.setUnderlineColor(QColor(200, 90, 0));
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '?' && text[static_cast<qsizetype>(i)] != QLatin1Char('?'))
      setFormat(static_cast<int>(i), 1, lost);
  }
  if (!enabled_) return;
  ScanMacroNames(line, prefix_, [&](size_t position, std::string_view name) {
    if (name.empty()) return;
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    if (!selected_.empty() && LowerCase(name) == selected_) format.setForeground(QColor(255, 0, 0));
    if (workspace_.macros.FindMacro(name) < 0) {
      format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
      format.setUnderlineColor(QColor(220, 0, 0));
    }
    setFormat(static_cast<int>(position) + 1, static_cast<int>(name.size()), format);
  });
}

}  // namespace tavrelo
