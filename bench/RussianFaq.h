#pragma once

// A real Russian text for the word-form measurements: the plain-text Russian Debian FAQ of Debian's
// debian-faq-ru package (about 13,000 Cyrillic words), as the editor would hold it (Windows-1251, CR LF).

#include <zlib.h>

#include <string>

#include "base/Cp1251.h"

namespace tavrelo::bench {

inline constexpr const char* kRussianFaqPath = "/usr/share/doc/debian/FAQ/debian-faq.ru.txt.gz";

// The FAQ's text, or "" when the package is not installed.
inline std::string RussianFaq() {
  gzFile file = gzopen(kRussianFaqPath, "rb");
  if (file == nullptr) return {};
  std::string utf8;
  char block[1 << 16];
  for (int got; (got = gzread(file, block, sizeof block)) > 0;) utf8.append(block, static_cast<size_t>(got));
  gzclose(file);
  std::string text;
  for (char c : FromUtf8(utf8)) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

}  // namespace tavrelo::bench
