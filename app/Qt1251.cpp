/*
 * Converts between the core's Windows-1251 bytes and Qt's UTF-16. ToQt and FromQt keep one unit
 * per byte, so positions hold on both sides; FromQtCharacters gives that up to count an emoji
 * once. LinesOf and CharacterLinesOf split through LinesBy and differ in that choice only.
 */
#include "app/Qt1251.h"

#include <QStringList>

#include "base/Cp1251.h"
#include "base/Plural.h"

namespace tavrelo {

QString ToQt(std::string_view cp1251) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1251.size()));
  for (char c : cp1251) out += QChar(static_cast<char16_t>(CodePointOf(c)));
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) out += c.isSurrogate() ? '?' : Cp1251Of(c.unicode());
  return out;
}

std::string FromQtCharacters(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Skips the low half while c stays the high one and gives the single "?": "a", an emoji and
    // "b" become 3 bytes here, 4 in FromQt.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out += c.isSurrogate() ? '?' : Cp1251Of(c.unicode());
  }
  return out;
}

QString Grouped(int64_t n) {
  return Utf8(GroupDigitsOf(n));
}

namespace {

template <typename Convert>
Lines LinesBy(const QString& text, Convert convert) {
  Lines lines;
  // Without this an empty text would split into one empty line; "a\n" still gives two, "a" and an
  // empty one.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(convert(line));
  return lines;
}

}  // namespace

Lines LinesOf(const QString& text) {
  return LinesBy(text, FromQt);
}

Lines CharacterLinesOf(const QString& text) {
  return LinesBy(text, FromQtCharacters);
}

QString TextOf(const Lines& lines) {
  QStringList list;
  for (const auto& line : lines) list << ToQt(line);
  return list.join(QLatin1Char('\n'));
}

}  // namespace tavrelo
