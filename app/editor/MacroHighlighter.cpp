#include "app/editor/MacroHighlighter.h"

#include <optional>
#include <set>

#include <QTextBlock>
#include <QTextDocument>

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

void MacroHighlighter::ShowFindings(const TemplateCheck& check) {
  std::map<std::pair<size_t, size_t>, bool> places;
  std::map<std::string, bool> macros;
  using Kind = CheckFinding::Kind;
  for (const CheckFinding& f : check.findings) {
    if (f.line > 0 && (f.kind == Kind::kUnknownReference || f.kind == Kind::kUnresolvedReference)) {
      places[{f.line, f.column}] |= f.error;
    } else if (f.macroRow > 0 && f.kind != Kind::kUnusedMacro && !f.macroName.empty()) {
      macros[LowerCase(f.macroName)] |= f.error;
    }
  }
  if (places == flaggedPlaces_ && macros == flaggedMacros_) return;
  // A check follows every edit: only the lines whose marks changed are marked again, the whole text only
  // when a macro's word changed, which may stand on any line.
  std::set<size_t> lines;
  for (const auto* from : {&places, &flaggedPlaces_}) {
    const auto& other = from == &places ? flaggedPlaces_ : places;
    for (const auto& [place, error] : *from) {
      const auto there = other.find(place);
      if (there == other.end() || there->second != error) lines.insert(place.first);
    }
  }
  const bool everyLine = macros != flaggedMacros_;
  flaggedPlaces_ = std::move(places);
  flaggedMacros_ = std::move(macros);
  if (!enabled_) return;
  if (everyLine) {
    rehighlight();
    return;
  }
  for (size_t line : lines) {
    const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line) - 1);
    if (block.isValid()) rehighlightBlock(block);
  }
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
  const auto lineNumber = static_cast<size_t>(currentBlock().blockNumber()) + 1;
  ScanMacroNames(line, prefix_, [&](size_t position, std::string_view name) {
    if (name.empty()) return;
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    const std::string lower = LowerCase(name);
    if (!selected_.empty() && lower == selected_) format.setForeground(QColor(255, 0, 0));
    // The check's word for this place, else for the macro; a name the set lacks is an error before it.
    std::optional<bool> error;
    if (auto place = flaggedPlaces_.find({lineNumber, position + 1}); place != flaggedPlaces_.end()) {
      error = place->second;
    } else if (auto macro = flaggedMacros_.find(lower); macro != flaggedMacros_.end()) {
      error = macro->second;
    } else if (workspace_.macros.FindMacro(name) < 0) {
      error = true;
    }
    if (error) {
      format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
      format.setUnderlineColor(*error ? QColor(220, 0, 0) : QColor(215, 150, 0));
    }
    setFormat(static_cast<int>(position) + 1, static_cast<int>(name.size()), format);
  });
}

}  // namespace tavrelo
