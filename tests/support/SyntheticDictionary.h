#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "dictionary/Dictionary.h"

namespace tavrelo::test {

// A dictionary of the given texts (UTF-8 literals, stored in Windows-1251) with new IDs in order, and the
// one-way links given as pairs of positions.
SynonymDictionary DictionaryOf(std::initializer_list<const char*> texts,
                               std::initializer_list<std::pair<int32_t, int32_t>> links);

// A dictionary of made-up Russian words (a tenth of them two-word expressions): "entries" entries, the
// first "linked" of them in groups of three to five mutual synonyms, as the imported thesaurus is shaped.
SynonymDictionary MakeSyntheticDictionary(int32_t entries, int32_t linked, uint32_t seed = 1);

// Windows-1251 HTML of about "bytes" bytes: paragraphs of sentences with capitals, where every third word
// is an entry's text and the rest are common words.
std::string MakeDictionaryText(const SynonymDictionary& dictionary, size_t bytes, uint32_t seed = 1);

}  // namespace tavrelo::test
