#pragma once

// Writing the dictionary's links as a plain list of synonyms, which the import reads back: one line for
// each entry that has links, its text and then its synonyms' texts, separated by "|", lines ending with
// CR LF.

#include <cstddef>
#include <filesystem>
#include <string>

#include "base/TextEncoding.h"
#include "dictionary/Dictionary.h"

namespace tavrelo {

struct ExportSummary {
  size_t lines = 0;
  // Texts that hold "|" cannot be told apart from the separator when read back: an entry whose own text
  // holds one gets no line, a synonym that holds one is left off its line. A line left with fewer than
  // two texts is not written.
  size_t textsLeftOut = 0;
};

// The list's bytes in Windows-1251 or UTF-8 (no byte order mark); dangling links are skipped.
std::string SynonymListBytes(const SynonymDictionary& dictionary, TextEncoding encoding,
                             ExportSummary* summary = nullptr);

}  // namespace tavrelo
