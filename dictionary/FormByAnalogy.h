#pragma once

// A synonym put into the form a word of the text has. The thesaurus lists dictionary forms (вода, влага) and
// Hunspell's Russian dictionary cannot generate forms, so the form is built by analogy and then checked:
// the ending that turns the entry's text into the word (вода → воды: "а" → "ы") turns the synonym into
// its form (влага → влагы), and the result is kept only when the word forms know it and list the synonym
// among its stems. Where the synonym's stem ends otherwise than the lemma's (hard вода, soft земля,
// влага with its г), the ending is tried first with the vowels that Russian writes one for the other
// after such stems, а/я, о/е, у/ю, ы/и (воды: влаги, земли; красного: синего), then as it is.

#include <string>
#include <string_view>

#include "dictionary/WordForms.h"

namespace tavrelo {

// The form of "synonym" that stands to it as "word" stands to "lemma" (both lower-cased, Windows-1251), or
// "" when no form passes the check. The adjective endings -ый, -ий and -ой stand for one another, so that
// красный → красного gives синий → синего. A synonym that is not one word of letters gets no form, and so
// does one whose ending is not the lemma's (вода → воды: жидкость).
std::string FormByAnalogy(std::string_view lemma, std::string_view word, std::string_view synonym,
                          WordForms& forms);

}  // namespace tavrelo
