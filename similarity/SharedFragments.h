#pragma once

// What two texts share, as the comparison page shows it: the runs of shingles that occur in both texts,
// as ranges of each text as written. The words are read as the measure reads them (lower-cased, stop words
// and lemmatisation as asked), from the text between the markup: tags, comments, script and style leave
// no words, and a character reference separates words. For plain text these are exactly the measure's
// shingles; in HTML, words the page's head holds may differ.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavrelo {

// Bytes [begin, end) of a text.
struct TextSpan {
  size_t begin = 0, end = 0;
  bool operator==(const TextSpan&) const = default;
};

struct SharedFragments {
  // In text order, not overlapping: the words of runs of shingles the other text also has.
  std::vector<TextSpan> first, second;
  // For stepping through them together: each fragment of the first text with the fragment of the second
  // where its first shingle first occurs.
  std::vector<std::pair<TextSpan, TextSpan>> pairs;
};

// Windows-1251 texts.
SharedFragments FindSharedFragments(std::string_view first, std::string_view second, bool lemmatize,
                                    bool dropStopWords);

}  // namespace tavrelo
