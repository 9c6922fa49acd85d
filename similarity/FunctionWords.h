#pragma once

// The closed classes of Russian words: prepositions, conjunctions, particles, interjections, pronouns and
// pronominal adverbs in all their forms, the closed numerals, the forms of «быть» and «мочь» and the modal
// predicatives. Uniqueness checkers skip such words, and the fuller stop-word list of a checker profile is
// this one. The list is data/grammar/function-words.txt, written by hand from grammar, built into the
// program.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tavrelo {

// Whether a lower-cased Windows-1251 word is one of the list.
bool IsFunctionWord(std::string_view word);
// How many words the list holds.
size_t FunctionWordCount();
// The words of the list (Windows-1251), in no order.
std::span<const std::string> FunctionWordList();

}  // namespace tavrelo
