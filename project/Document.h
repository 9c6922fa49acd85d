#pragma once

// A file the user works on in the window: the template or the macro file. It is one object, so that
// "changed" is derived from it and never kept as a flag: the content in hand differs from the content last
// loaded or saved.

#include <string>
#include <vector>

#include "base/TextEncoding.h"

namespace tavrelo {

template <typename Content>
struct Document {
  // The file, as the file system holds its name (UTF-8); empty for a document of no file yet.
  std::string path;
  // What a save writes: the encoding the file was read in, Windows-1251 for a new document.
  TextEncoding encoding = TextEncoding::kCp1251;
  // Likewise the line ends: those the file was read with, CR LF for a new document.
  LineEnd lineEnd = LineEnd::kCrLf;
  // The content as it was last loaded or saved, or as it was when the document became new.
  Content saved{};

  bool ChangedFrom(const Content& now) const { return now != saved; }
  bool operator==(const Document&) const = default;
};

// The template as the editor holds it: UTF-8, every character kept, lines joined by LF.
using TemplateDocument = Document<std::string>;
// The macro set's lines (Windows-1251).
using MacroDocument = Document<std::vector<std::string>>;

}  // namespace tavrelo
