#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/Dictionary.h"
#include "dictionary/SynonymFinder.h"
#include "dictionary/WordForms.h"
#include "macros/MacroSet.h"

namespace tavrelo::test {

// The synonym finder done literally, as the rule reads: for every entry in dictionary order (but those
// whose text is a stop word, unless "replaceStopWords"), search the whole text for its next
// case-insensitive occurrence from one character after the last, replace it when it stands between word
// boundaries, and add the entry's macro when it replaced anything. With a markup mask (one flag a byte of
// "templ"), each run of unflagged bytes is searched on its own. With word forms, then every word of each
// text run, from left to right: asked for its stems each time, matched to an entry by a scan of the
// dictionary, its synonyms put into its form with FormByAnalogy, replaced on the spot. Slow; the tests
// compare FindSynonyms with it.
SynonymResult NaiveFindSynonyms(const SynonymDictionary& dictionary, std::string& templ, MacroSet& macros,
                                char prefix, char separator, const std::vector<uint8_t>& markup = {},
                                bool replaceStopWords = false, WordForms* forms = nullptr);

}  // namespace tavrelo::test
