#pragma once

// Windows-1251 core text at the Qt edge.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/TextFile.h"

namespace tavrelo {

QString ToQt(std::string_view cp1251);
// One byte per UTF-16 unit, so that positions in the result are positions in the QString; a unit with no
// Windows-1251 form (a surrogate half included) becomes "?".
std::string FromQt(const QString& text);
// One byte per character: a character outside the Basic Multilingual Plane (an emoji, two UTF-16 units)
// becomes one "?", as it does in text read from a UTF-8 file. For text that goes into copies and files.
std::string FromQtCharacters(const QString& text);

// UTF-8 text (the core's messages) for Qt.
inline QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A count as Russian writes it, in groups of three digits: "24 883 200".
QString Grouped(int64_t n);

// A file's name for Qt, as the file system holds it (UTF-8).
inline QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// The editor's text as lines (one byte per UTF-16 unit, see FromQt) and back.
Lines LinesOf(const QString& text);
// The same with one byte per character (see FromQtCharacters).
Lines CharacterLinesOf(const QString& text);
QString TextOf(const Lines& lines);

}  // namespace tavrelo
