#pragma once

// Word shingles: a text reduced to the CRC-32 values of all its runs of k consecutive words (k from 3 to
// 10, ten unless the user chose otherwise), and the similarity percent of two such lists.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "similarity/TextToWords.h"

namespace tavrelo {

// The words of one shingle: 10 as ever, down to 3 to measure as checkers with short shingles do.
inline constexpr int32_t kDefaultShingleWords = 10;
inline constexpr int32_t kMinShingleWords = 3;
inline constexpr int32_t kMaxShingleWords = 10;

// How a text becomes shingles.
struct ShingleMeasure {
  int32_t words = kDefaultShingleWords;  // k, kMinShingleWords to kMaxShingleWords
  bool lemmatize = true;
  bool dropStopWords = true;
};

// The shingle hashes of one text, in text order; a shingle that recurs has one element per occurrence.
// A list made by MakeShingles holds at least one hash.
struct ShingleList {
  std::vector<uint32_t> Items;
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  bool operator==(const ShingleList&) const = default;
};

uint32_t Crc32(std::string_view text);

// For n words and shingles of k: k words or fewer, one hash of the words joined by CR LF (the hash of ""
// for no words); more, one hash per start position i = 0 .. n - k - 1 of the k words i .. i + k - 1, each
// followed by one blank (so the last word starts no shingle of its own).
void MakeShingles(const WordList& words, int32_t shingleWords, ShingleList& list);

// The shingles of more than k words given by their hashes: wordCrcs[j] the CRC-32 of word j followed by
// one blank, wordSizes[j] that text's size. The same list as MakeShingles of the words.
void MakeShinglesOfWordHashes(std::span<const uint32_t> wordCrcs, std::span<const uint32_t> wordSizes,
                              int32_t shingleWords, ShingleList& list);

// The words of a text as every measure reads them: HtmlToText, lower-casing, SplitWords.
void ReadWords(std::string_view text, WordList& words);

// DropStopWords and EmulateLemmatization, when the measure asks for them.
void MeasureWords(const ShingleMeasure& measure, WordList& words);
// The words of a text as the measure reads them: ReadWords, then MeasureWords.
void GetWords(std::string_view text, const ShingleMeasure& measure, WordList& words);

// GetWords and MakeShingles. Returns the number of words shingled.
size_t GetShingles(std::string_view text, const ShingleMeasure& measure, ShingleList& list);

// What a similarity shown beside a percent adds about its measure: " (шинглы из 4 слов)" for a length
// other than 10, nothing for 10.
std::string ShingleWordsNote(int32_t shingleWords);
// The same within a sentence: " по шинглам из 4 слов", nothing for 10.
std::string ShingleWordsPhrase(int32_t shingleWords);

// The percent of the Count() of the larger list that the positions of "a" whose hash occurs in "b" make
// up, rounded down: floor(100 * matches / D). Not symmetric when "a" repeats hashes.
int32_t CompareShingles(const ShingleList& a, const ShingleList& b);

// SimilarityPercent(matches, d): the percent for a match count and the larger Count().
int32_t SimilarityPercent(uint64_t matches, uint64_t d);

// The largest CompareShingles(lists[i], list) for i < n; n is at least 1 and at most lists.size().
int32_t MaxSimilarity(const std::vector<ShingleList>& lists, size_t n, const ShingleList& list);

}  // namespace tavrelo
