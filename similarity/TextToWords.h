#pragma once

// A text as the similarity measure sees it: the ordered list of its words. Windows-1251 throughout.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

using WordList = std::vector<std::string>;

// Russian and Latin letters (either case, Ё included), digits and "_".
bool IsWordChar(char c);
// Russian and Latin letters (either case, Ё included).
bool IsLetter(char c);

// Fills "words" with the runs of word characters of "text", in order. Every CR LF pair is deleted first,
// so the characters on either side of it join into one word; a lone CR or LF separates like any other
// non-word character. The caller lower-cases the text beforehand.
void SplitWords(std::string_view text, WordList& words);

// The lower case of every byte of the code page, as a table: a call for every character costs more than
// the rest of reading words.
const std::array<char, 256>& LowerCaseTable();

// Cuts every word to a stem: 7 or more characters to the first 6, 4 to 6 to the first 3, 3 to the
// first 2; words of 1 or 2 characters stay.
void EmulateLemmatization(WordList& words);
// The size of the stem of a word of "size" characters.
constexpr size_t StemSize(size_t size) {
  return size >= 7 ? 6 : size >= 4 ? 3 : size == 3 ? 2 : size;
}

// The 14 short Russian words that the stop-word option drops.
std::span<const std::string> StopWords();
// Whether a lower-cased word is one of StopWords(); the synonym finder too leaves those alone unless asked.
bool IsStopWord(std::string_view word);

// Drops every word of StopWords(). Runs on lower-cased words, before lemmatisation.
void DropStopWords(WordList& words);

}  // namespace tavrelo
