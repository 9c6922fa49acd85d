#pragma once

// The word-form step of "Найти Синонимы", run on what the exact replacements left: a word that stands in
// the text in another form than an entry's text ("воды" for "вода") is matched through its stems and
// replaced by a reference to a macro of that form: the word and its synonyms put into the same form
// (FormByAnalogy).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Dictionary.h"
#include "dictionary/Morphology.h"
#include "dictionary/WordForms.h"

namespace tavrelo {

// Words longer than this are not looked up: no dictionary holds one, and Hunspell's own limit is the same.
inline constexpr size_t kLongestWordForm = 100;

struct FormMacro {
  std::string name;
  std::string variants;  // joined by the separator
  bool operator==(const FormMacro&) const = default;
};

struct FormPassResult {
  int references = 0;
  std::vector<FormMacro> macros;  // each macro referred to, in the order of its first reference
};

// Whether the word-form step looks a word of the text up: a run of letters holding a Russian letter, of
// at most kLongestWordForm.
bool LooksUpForms(std::string_view word);

// A word here is one LooksUpForms takes, between non-word characters, outside the bytes flagged in
// "markup" (one flag a byte, or empty for none) and outside references (the prefix and the name after it,
// up to a delimiter). It is matched when its stems reach exactly one linked entry, and not when the word
// is a stem of itself while another stem reaches an entry ("раздел": раздел, раздеть). Its macro is named
// SynonymMacroName(word lower-cased, entry position) and holds the lower-cased word and the forms of the
// entry's synonyms that FormByAnalogy finds, each once; a word none of whose synonyms has a form stays as
// it is. The reference is SynonymReference's (its first letter raised for a capital, the capitals suffix
// for a word in capitals). Without "replaceStopWords", stop words are neither matched nor matched to, and
// with "leaveFunctionWords" neither are the closed-class words (IsFunctionWord). "positions" is
// dictionary.FirstPositionsById(). With "morphology", a word is matched only where the table lets it be of
// the entry's part of speech («раздела» is a form of «раздел» far likelier than of «раздеть»).
FormPassResult ReplaceWordForms(const SynonymDictionary& dictionary,
                                const SynonymDictionary::IdPositions& positions, WordForms& forms,
                                std::string& templ, const std::vector<uint8_t>& markup, char prefix,
                                char separator, bool replaceStopWords, const Morphology* morphology = nullptr,
                                bool leaveFunctionWords = false);

}  // namespace tavrelo
