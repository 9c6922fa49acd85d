#pragma once

// A text as the similarity measure sees it: the ordered list of its words. Windows-1251 throughout.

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

// Cuts every word to a stem: 7 or more characters to the first 6, 4 to 6 to the first 3, 3 to the
// first 2; words of 1 or 2 characters stay.
void EmulateLemmatization(WordList& words);

// The 14 short Russian words that the stop-word option drops.
std::span<const std::string> StopWords();

// Drops every word of StopWords(). Runs on lower-cased words, before lemmatisation.
void DropStopWords(WordList& words);

}  // namespace tavrelo
