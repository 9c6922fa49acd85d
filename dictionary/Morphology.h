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

struct Analysis {
  PartOfSpeech partOfSpeech = PartOfSpeech::kOther;
  uint16_t lexeme = 0;      // grammeme bits
  bool normalForm = false;  // the form is the lexeme's normal form: a noun's nominative, an infinitive
  bool nominative = false;  // the form may be a nominative
  float score = 0;          // how likely this analysis is for the form; a form's add up to 1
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

// Whether two analyses can stand for each other in a sentence, with the words around them as they are: the
// same part of speech, for nouns the same gender and animacy, for verbs the same aspect and transitivity,
// and a proper name only for a proper name.
bool Interchangeable(const Analysis& word, const Analysis& synonym);

// How likely a synonym fits where the word stands, by grammar alone: the summed likelihood of the pairs
// of their analyses that are Interchangeable; 0 when none is.
double GrammaticalFit(std::span<const Analysis> word, std::span<const Analysis> synonym);

}  // namespace tavrelo
