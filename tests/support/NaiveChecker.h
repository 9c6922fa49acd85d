#pragma once

// The checker's shingles the plain way, to test the hashed ones against: every word as a string, every
// window as its words joined by blanks, a text's shingles a std::set of those.

#include <set>
#include <string>

#include "similarity/CheckerShingles.h"
#include "similarity/TextToWords.h"

namespace tavrelo::test {

std::set<std::string> NaiveCheckerShingles(const WordList& words, const CheckerProfile& profile,
                                           const WordStemmer& stemmer = {});

// How many shingles of "copy" none of the reference sets holds.
size_t NaiveUnseen(const std::set<std::string>& copy, const std::set<std::string>& references);

// A stand-in for the dictionary's stems: a word of five letters or more loses its last one, words ending
// in "ы" their last one too; other words are unknown.
std::string ToyStem(std::string_view word);

}  // namespace tavrelo::test
