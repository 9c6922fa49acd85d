#pragma once

// Word shingles: a text reduced to the CRC-32 values of all its runs of ten consecutive words, and the
// similarity percent of two such lists.

#include <cstdint>
#include <string_view>
#include <vector>

#include "similarity/TextToWords.h"

namespace tavrelo {

inline constexpr int kShingleWords = 10;

// The shingle hashes of one text, in text order; a shingle that recurs has one element per occurrence.
// A list made by MakeShingles holds at least one hash.
struct ShingleList {
  std::vector<uint32_t> Items;
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  bool operator==(const ShingleList&) const = default;
};

uint32_t Crc32(std::string_view text);

// Ten words or fewer: one hash of the words joined by CR LF (the hash of "" for no words). More: one hash
// per start position i = 0 .. n - 11 of the ten words i .. i + 9, each followed by one blank.
void MakeShingles(const WordList& words, ShingleList& list);

// HtmlToText, lower-casing, SplitWords, then, when asked, DropStopWords and EmulateLemmatization, and
// MakeShingles. Returns the number of words shingled.
size_t GetShingles(std::string_view text, bool lemmatize, bool dropStopWords, ShingleList& list);

// The percent of the Count() of the larger list that the positions of "a" whose hash occurs in "b" make
// up, rounded down: floor(100 * matches / D). Not symmetric when "a" repeats hashes.
int32_t CompareShingles(const ShingleList& a, const ShingleList& b);

// SimilarityPercent(matches, d): the percent for a match count and the larger Count().
int32_t SimilarityPercent(uint64_t matches, uint64_t d);

// The largest CompareShingles(lists[i], list) for i < n; n is at least 1 and at most lists.size().
int32_t MaxSimilarity(const std::vector<ShingleList>& lists, size_t n, const ShingleList& list);

}  // namespace tavrelo
