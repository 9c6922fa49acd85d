/*
 * Parses spintax in one pass without recursion: a stack of open groups takes the place of nested
 * calls, and each piece of text goes to the last alternative of the innermost one, or to the root.
 * A closing brace moves the finished group into the sequence around it. EscapeSpintax goes the
 * other way and shares IsEscaped with the parser, so both agree on which characters a backslash
 * may precede.
 */
#include "macros/SpintaxTree.h"

#include "base/TextPlaces.h"

namespace tavrelo {
namespace {

bool IsEscaped(char c) {
  return c == kSpintaxOpen || c == kSpintaxBar || c == kSpintaxClose || c == kSpintaxEscape;
}

// Neighbouring pieces share one node, so "a\{b" becomes the single text "a{b"; a new node starts
// only in an empty sequence or after a group.
void AppendText(SpintaxSequence& sequence, std::string_view text) {
  if (sequence.empty() || sequence.back().group) sequence.emplace_back();
  sequence.back().text += text;
}

}  // namespace

SpintaxError::SpintaxError(const std::string& reason, size_t line, size_t column)
    : Error(reason + " (" + PlaceText({line, column}) + ")"), reason_(reason), line_(line), column_(column) {}

SpintaxSequence ParseSpintax(std::string_view spintax) {
  SpintaxSequence root;
  // The groups being read, innermost last. They are built here and moved into their parent when closed,
  // so that nothing points into a vector that may grow.
  std::vector<SpintaxNode> open;
  auto current = [&]() -> SpintaxSequence& { return open.empty() ? root : open.back().alternatives.back(); };

  size_t line = 1, column = 1;
  size_t alternatives = 0;
  // Counts over the whole text, not per group, and before the node is made: "{a|b|{c|d}}" counts
  // 5, one for each "{" and each "|" inside a group.
  auto another = [&] {
    if (++alternatives > kMaxSpintaxAlternatives) {
      throw SpintaxError("Вариантов в фигурных скобках больше " + std::to_string(kMaxSpintaxAlternatives) +
                             ": такой спинтакс не импортируется (разделите его на части)",
                         line, column);
    }
  };
  for (size_t i = 0; i < spintax.size(); ++i, ++column) {
    const char c = spintax[i];
    // Tested before the braces, so an escaped one never opens or closes a group; a backslash that
    // ends the text falls through to plain text.
    if (c == kSpintaxEscape && i + 1 < spintax.size() && IsEscaped(spintax[i + 1])) {
      AppendText(current(), spintax.substr(++i, 1));
      ++column;
    } else if (c == kSpintaxOpen) {
      if (open.size() == kMaxSpintaxDepth) {
        throw SpintaxError(
            "Группы в фигурных скобках вложены глубже " + std::to_string(kMaxSpintaxDepth) + " уровней", line,
            column);
      }
      another();
      SpintaxNode group;
      group.group = true;
      group.alternatives.emplace_back();
      group.line = line;
      group.column = column;
      open.push_back(std::move(group));
    } else if (c == kSpintaxBar && !open.empty()) {
      another();
      open.back().alternatives.emplace_back();
    } else if (c == kSpintaxClose) {
      if (open.empty()) throw SpintaxError("Закрывающая скобка «}» без открывающей", line, column);
      // The group must leave the stack before current() is called, which then gives the parent's
      // alternative.
      SpintaxNode group = std::move(open.back());
      open.pop_back();
      current().push_back(std::move(group));
    } else if (c == '\r' || c == '\n') {
      if (!open.empty()) {
        throw SpintaxError("Перенос строки внутри фигурных скобок: вариант макроса пишется в одну строку",
                           line, column);
      }
      const size_t size = c == '\r' && i + 1 < spintax.size() && spintax[i + 1] == '\n' ? 2 : 1;
      AppendText(root, spintax.substr(i, size));
      i += size - 1;
      ++line;
      // The loop's own increment makes this 1 for the next character.
      column = 0;
    } else {
      AppendText(current(), spintax.substr(i, 1));
    }
  }
  if (!open.empty()) {
    // The innermost open group is named: "{a{b" fails at column 3.
    throw SpintaxError("Скобка «{» не закрыта", open.back().line, open.back().column);
  }
  return root;
}

std::string EscapeSpintax(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (IsEscaped(c)) escaped += kSpintaxEscape;
    escaped += c;
  }
  return escaped;
}

}  // namespace tavrelo
