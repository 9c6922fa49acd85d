#pragma once

// The grammar of Russian words, from OpenCorpora's morphological dictionary as data/morphology exports it
// for the words of the thesaurus and of ordinary text (built in), and how often words occur in ordinary
// Russian text (data/word-counts, built in). Windows-1251, lower case.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

// The part of speech of a word's lexeme (of its normal form: a participle is a verb's).
enum class PartOfSpeech : uint8_t {
  kOther,
  kNoun,
  kAdjective,
  kVerb,
  kAdverb,
  kNumeral,
  kPronoun,
  kPredicative,
  kPreposition,
  kConjunction,
  kParticle,
  kInterjection,
};

// Grammemes of a lexeme, as bits.
namespace grammeme {
inline constexpr uint16_t kMasculine = 1 << 0;
inline constexpr uint16_t kFeminine = 1 << 1;
inline constexpr uint16_t kNeuter = 1 << 2;
inline constexpr uint16_t kCommonGender = 1 << 3;  // сирота: agrees as masculine or feminine
inline constexpr uint16_t kNoGender = 1 << 4;      // pluralia tantum: ножницы
inline constexpr uint16_t kAnimate = 1 << 5;
inline constexpr uint16_t kInanimate = 1 << 6;
inline constexpr uint16_t kPerfective = 1 << 7;
inline constexpr uint16_t kImperfective = 1 << 8;
inline constexpr uint16_t kTransitive = 1 << 9;
inline constexpr uint16_t kIntransitive = 1 << 10;
inline constexpr uint16_t kProperName = 1 << 11;  // a first name, surname, patronymic, place or organisation
}  // namespace grammeme

// The part of speech of the form itself, where agreement needs it apart from its lexeme's.
enum class FormPart : uint8_t {
  kOther,
  kNoun,
  kFullAdjective,  // новый, который, этот (not the short новы, nor the comparative новее)
  kFullParticiple,  // читающий, прочитанный (a verb's lexeme)
};

// The cases, numbers and genders a form may stand in, as cells of one 32-bit set, so that an adjective
// agrees with a noun when their sets meet. A singular cell is a gender and a case, a plural cell a case
// alone; the accusative of masculine singular and of plural is split by animacy (нового друга, новый
// стол), the other cells hold either. The second genitive, locative and accusative (чаю, в лесу) are the
// cases they agree in, the vocative the nominative. A noun's cells take its gender from its lexeme (both
// masculine and feminine for common gender); a form that states no case, number or gender stands in all.
namespace agreement {
enum Case : uint8_t { kNominative, kGenitive, kDative, kAccusative, kInstrumental, kPrepositional };
enum Gender : uint8_t { kMasculine, kFeminine, kNeuter };
inline constexpr int kCases = 6;
constexpr uint32_t Singular(Gender gender, Case c) {
  return uint32_t{1} << (gender * kCases + c);
}
constexpr uint32_t Plural(Case c) {
  return uint32_t{1} << (3 * kCases + c);
}
// With Singular(kMasculine, kAccusative) and Plural(kAccusative) then standing for the inanimate ones.
inline constexpr uint32_t kAnimateMasculineAccusative = uint32_t{1} << (4 * kCases);
inline constexpr uint32_t kAnimatePluralAccusative = uint32_t{1} << (4 * kCases + 1);

// The cases (bit 1 << Case) of the singular cells, or of the plural ones, of a set.
uint8_t SingularCases(uint32_t cells);
uint8_t PluralCases(uint32_t cells);
// Whether a set holds a singular cell of the gender, or a plural cell.
bool HasGender(uint32_t cells, Gender gender);
bool HasPlural(uint32_t cells);
}  // namespace agreement

struct Analysis {
  PartOfSpeech partOfSpeech = PartOfSpeech::kOther;
  uint16_t lexeme = 0;      // grammeme bits
  bool normalForm = false;  // the form is the lexeme's normal form: a noun's nominative, an infinitive
  bool nominative = false;  // the form may be a nominative
  FormPart form = FormPart::kOther;
  float score = 0;         // how likely this analysis is for the form; a form's add up to 1
  uint32_t agreement = 0;  // the form's cells (namespace agreement): what it may agree with
};

class Morphology {
 public:
  // The built-in tables, read the first time they are asked for (about a tenth of a second).
  static const Morphology& Russian();

  // The analyses of a lower-cased word, the likeliest first; empty for a word the table does not hold.
  std::span<const Analysis> Of(std::string_view word) const;
  // How many times the word's lexeme (when it is a normal form) or else the word as written occurs in
  // some 750,000 words of ordinary Russian text; 0 for a word not seen twice.
  int32_t Count(std::string_view word) const;

  // The grammar of a text of one word or more: of one word, its analyses, those of its normal form when
  // it is one; of several, the analyses of the word that heads them (the infinitive of a verb phrase, the
  // nominative noun of a noun phrase; a phrase that starts with a preposition stands as an adverb). Empty
  // when a word is unknown.
  std::vector<Analysis> OfText(std::string_view text) const;

 private:
  Morphology();
  ~Morphology();
  struct Table;
  std::unique_ptr<const Table> table_;
};

// Whether an adjective's or a participle's form may stand beside a noun's form in one noun phrase: they
// share a cell, a case with a number and (in the singular) a gender.
inline bool Agree(const Analysis& modifier, const Analysis& noun) {
  return (modifier.agreement & noun.agreement) != 0;
}

// Whether two analyses can stand for each other in a sentence, with the words around them as they are: the
// same part of speech, for nouns the same gender and animacy, for verbs the same aspect and transitivity,
// and a proper name only for a proper name.
bool Interchangeable(const Analysis& word, const Analysis& synonym);

// How likely a synonym fits where the word stands, by grammar alone: the summed likelihood of the pairs
// of their analyses that are Interchangeable; 0 when none is.
double GrammaticalFit(std::span<const Analysis> word, std::span<const Analysis> synonym);

}  // namespace tavrelo
