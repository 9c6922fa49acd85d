/*
 * Parses two embedded tables into lookups by word and answers how a Russian word can be analysed,
 * how often it occurs and whether two analyses can stand for each other. The constructor reads the
 * tables once, converting UTF-8 words to Windows-1251 keys; the queries then read the maps without
 * changing them. An analysis's score is its share of the word's readings, so callers can add up
 * scores as probabilities. OfText builds on Of to describe a dictionary entry of several words by
 * one head word, and GrammaticalFit weighs Interchangeable over the analyses of two words.
 */
#include "dictionary/Morphology.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "base/Cp1251.h"

namespace tavrelo {
namespace {

// The tables as the build took them from data/morphology/ru-morphology.tsv and
// data/word-counts/ru-counts.tsv (UTF-8, tab-separated, "#" comments).
// Arrays, not string views: the compiler would count their length in a constant loop of its own.
constexpr char kMorphologyBytes[] =
#include "RussianMorphology.inc"  // made by the build, see CMakeLists.txt
    ;
constexpr char kCountsBytes[] =
#include "RussianWordCounts.inc"  // made by the build, see CMakeLists.txt
    ;
// The last byte, the null that closes a string literal, is left out so that it cannot become part
// of the last line's last field.
constexpr std::string_view kMorphologyText(kMorphologyBytes, sizeof kMorphologyBytes - 1);
constexpr std::string_view kCountsText(kCountsBytes, sizeof kCountsBytes - 1);

// Windows-1251 codes of the small letters alone: a capital Ё is not folded, so text has to be
// lower-cased before it reaches Key.
constexpr char kSmallYo = '\xB8', kSmallYe = '\xE5';

// «ё» is mostly written «е»: both look the same up.
std::string Key(std::string_view word) {
  std::string key(word);
  std::replace(key.begin(), key.end(), kSmallYo, kSmallYe);
  return key;
}

// Empty fields are kept, so column numbers hold: "a", tab, tab, "b" gives three fields. The views
// point into the line's own memory. At the last field tab is npos, and substr cuts the oversized
// length down to what remains.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    const size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

// Passes on views into the text, without the newline. A last line that lacks a newline is still
// passed on, while empty lines and those starting with "#" are skipped.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.front() != '#') each(line);
    at = end + 1;
  }
}

PartOfSpeech PartOf(std::string_view name) {
  static const std::unordered_map<std::string_view, PartOfSpeech> parts = {
      {"NOUN", PartOfSpeech::kNoun},         {"ADJF", PartOfSpeech::kAdjective},
      {"INFN", PartOfSpeech::kVerb},         {"ADVB", PartOfSpeech::kAdverb},
      {"NUMR", PartOfSpeech::kNumeral},      {"NPRO", PartOfSpeech::kPronoun},
      {"PRED", PartOfSpeech::kPredicative},  {"PREP", PartOfSpeech::kPreposition},
      {"CONJ", PartOfSpeech::kConjunction},  {"PRCL", PartOfSpeech::kParticle},
      {"INTJ", PartOfSpeech::kInterjection},
  };
  const auto found = parts.find(name);
  return found == parts.end() ? PartOfSpeech::kOther : found->second;
}

// Grammemes that have no bit here are ignored. "ANim" sets both animacy bits, so such a noun later
// agrees with animate and inanimate ones alike, and the five kinds of name share one bit.
uint16_t LexemeBits(std::string_view grammemes) {
  static const std::unordered_map<std::string_view, uint16_t> bits = {
      {"masc", grammeme::kMasculine},  {"femn", grammeme::kFeminine},
      {"neut", grammeme::kNeuter},     {"Ms-f", grammeme::kCommonGender},
      {"GNdr", grammeme::kNoGender},   {"anim", grammeme::kAnimate},
      {"inan", grammeme::kInanimate},  {"ANim", grammeme::kAnimate | grammeme::kInanimate},
      {"perf", grammeme::kPerfective}, {"impf", grammeme::kImperfective},
      {"tran", grammeme::kTransitive}, {"intr", grammeme::kIntransitive},
      {"Name", grammeme::kProperName}, {"Surn", grammeme::kProperName},
      {"Patr", grammeme::kProperName}, {"Geox", grammeme::kProperName},
      {"Orgn", grammeme::kProperName},
  };
  uint16_t lexeme = 0;
  for (size_t at = 0;;) {
    const size_t comma = grammemes.find(',', at);
    const auto found = bits.find(grammemes.substr(at, comma - at));
    if (found != bits.end()) lexeme |= found->second;
    if (comma == std::string_view::npos) return lexeme;
    at = comma + 1;
  }
}

// Reads the form's own part of speech, a different column from the lexeme's that PartOf gets. A
// participle can therefore be marked as one here while its partOfSpeech is that of its lexeme.
FormPart FormPartOf(std::string_view name) {
  if (name == "NOUN") return FormPart::kNoun;
  if (name == "ADJF") return FormPart::kFullAdjective;
  if (name == "PRTF") return FormPart::kFullParticiple;
  return FormPart::kOther;
}

// The cells of a form from its lexeme's grammemes and its own, whose alternatives are separated by ";"
// (namespace agreement in the header says what the cells are).
uint32_t AgreementCells(std::string_view lexemeGrammemes, std::string_view formGrammemes) {
  using namespace agreement;
  // Two bits, so that 3 means both. Inside this function these names are the local ones, not the
  // grammeme constants of the same name.
  enum Animacy : uint8_t { kAnimate = 1, kInanimate = 2 };
  // Compares whole items of the comma-separated list; a plain substring search could match part of
  // a longer name.
  const auto has = [](std::string_view list, std::string_view name) {
    for (size_t at = 0;;) {
      const size_t comma = list.find(',', at);
      if (list.substr(at, comma - at) == name) return true;
      if (comma == std::string_view::npos) return false;
      at = comma + 1;
    }
  };
  // A noun's gender and animacy are its lexeme's; an adjective's are in each of its alternatives.
  uint8_t lexemeGenders = 0, lexemeAnimacy = 0;
  if (has(lexemeGrammemes, "masc") || has(lexemeGrammemes, "Ms-f")) lexemeGenders |= 1 << kMasculine;
  if (has(lexemeGrammemes, "femn") || has(lexemeGrammemes, "Ms-f")) lexemeGenders |= 1 << kFeminine;
  if (has(lexemeGrammemes, "neut")) lexemeGenders |= 1 << kNeuter;
  if (has(lexemeGrammemes, "anim") || has(lexemeGrammemes, "ANim")) lexemeAnimacy |= kAnimate;
  if (has(lexemeGrammemes, "inan") || has(lexemeGrammemes, "ANim")) lexemeAnimacy |= kInanimate;
  static constexpr std::pair<std::string_view, Case> kCaseNames[] = {
      {"nomn", kNominative},    {"voct", kNominative},    {"gent", kGenitive},   {"gen2", kGenitive},
      {"datv", kDative},        {"accs", kAccusative},    {"acc2", kAccusative}, {"ablt", kInstrumental},
      {"loct", kPrepositional}, {"loc2", kPrepositional},
  };
  uint32_t cells = 0;
  // With "<=" an empty string still gets one pass, as one alternative that names nothing and so
  // fills the cells of every case and both numbers. After the last alternative "at" is size + 1,
  // which ends the loop.
  for (size_t at = 0; at <= formGrammemes.size();) {
    size_t end = formGrammemes.find(';', at);
    if (end == std::string_view::npos) end = formGrammemes.size();
    const std::string_view alternative = formGrammemes.substr(at, end - at);
    at = end + 1;
    uint8_t cases = 0;
    for (const auto& [name, c] : kCaseNames)
      if (has(alternative, name)) cases |= 1 << c;
    // A form that names no case fits them all; gender and animacy below fall back first to the
    // lexeme's and then to every value.
    if (cases == 0) cases = (1 << kCases) - 1;
    uint8_t genders = 0;
    if (has(alternative, "masc")) genders |= 1 << kMasculine;
    if (has(alternative, "femn")) genders |= 1 << kFeminine;
    if (has(alternative, "neut")) genders |= 1 << kNeuter;
    if (genders == 0) genders = lexemeGenders != 0 ? lexemeGenders : 0b111;
    uint8_t animacy = (has(alternative, "anim") ? kAnimate : 0) | (has(alternative, "inan") ? kInanimate : 0);
    if (animacy == 0) animacy = lexemeAnimacy != 0 ? lexemeAnimacy : kAnimate | kInanimate;
    // Each number is ruled out only by the other's name, so an alternative that names neither
    // counts as both.
    const bool singular = !has(alternative, "plur"), plural = !has(alternative, "sing");
    for (int c = 0; c < kCases; ++c) {
      if (!(cases & (1 << c))) continue;
      const bool accusative = c == kAccusative;
      if (plural) {
        if (!accusative || (animacy & kInanimate)) cells |= Plural(Case(c));
        if (accusative && (animacy & kAnimate)) cells |= kAnimatePluralAccusative;
      }
      if (!singular) continue;
      for (int g = 0; g < 3; ++g) {
        if (!(genders & (1 << g))) continue;
        // The accusative of masculine singulars and of plurals depends on animacy, so animate ones
        // have a bit outside the regular cells. For a "masc,anim" lexeme, "sing,gent;sing,accs"
        // sets the masculine genitive cell and kAnimateMasculineAccusative, but not the ordinary
        // masculine accusative cell.
        if (g != kMasculine || !accusative || (animacy & kInanimate)) cells |= Singular(Gender(g), Case(c));
        if (g == kMasculine && accusative && (animacy & kAnimate)) cells |= kAnimateMasculineAccusative;
      }
    }
  }
  return cells;
}

// Scales the scores to add up to 1: 0.5 and 0.3 become 0.625 and 0.375. If they add up to nothing,
// each analysis gets an equal share instead of a division by zero. An empty list stays empty.
std::vector<Analysis> Normalised(std::vector<Analysis> analyses) {
  double total = 0;
  for (const Analysis& a : analyses) total += a.score;
  for (Analysis& a : analyses) {
    a.score = total > 0 ? static_cast<float>(a.score / total) : 1.0f / static_cast<float>(analyses.size());
  }
  return analyses;
}

}  // namespace

// Both maps are keyed by Key's spelling, so a lookup must go through Key too.
struct Morphology::Table {
  std::unordered_map<std::string, std::vector<Analysis>> analyses;
  std::unordered_map<std::string, int32_t> counts;
};

Morphology::Morphology() {
  auto table = std::make_unique<Table>();
  ForEachLine(kMorphologyText, [&](std::string_view line) {
    const std::vector<std::string_view> f = Fields(line);
    // Shorter rows are dropped whole, which keeps the fixed column numbers below within bounds.
    if (f.size() < 8) return;
    Analysis analysis;
    analysis.partOfSpeech = PartOf(f[2]);
    analysis.lexeme = LexemeBits(f[4]);
    const std::string form = Key(FromUtf8(f[0]));
    analysis.normalForm = form == Key(FromUtf8(f[1]));
    analysis.nominative = f[5].find("nomn") != std::string_view::npos;
    analysis.form = FormPartOf(f[3]);
    // A lone "-" means the form has no grammemes of its own; passed on as it is, it would be taken
    // for a name.
    analysis.agreement = AgreementCells(f[4], f[5] == "-" ? std::string_view() : f[5]);
    std::from_chars(f[6].data(), f[6].data() + f[6].size(), analysis.score);
    table->analyses[form].push_back(analysis);
  });
  // «ё» and «е» spellings of one word share a key: their analyses together, likeliest first, add up to 1.
  for (auto& [form, analyses] : table->analyses) {
    analyses = Normalised(std::move(analyses));
    // OfText relies on this order when it takes front() as the likeliest analysis. Equal scores
    // keep the order of the table.
    std::stable_sort(analyses.begin(), analyses.end(),
                     [](const Analysis& a, const Analysis& b) { return a.score > b.score; });
  }
  ForEachLine(kCountsText, [&](std::string_view line) {
    const std::vector<std::string_view> f = Fields(line);
    if (f.size() < 3) return;
    int32_t asWritten = 0, asLexeme = 0;
    std::from_chars(f[1].data(), f[1].data() + f[1].size(), asWritten);
    std::from_chars(f[2].data(), f[2].data() + f[2].size(), asLexeme);
    int32_t& count = table->counts[Key(FromUtf8(f[0]))];
    // The lexeme's count wins over the count as written when there is one. Spellings that share a
    // key keep the larger value, not the sum: rows giving 5 and 12 leave 12.
    count = std::max(count, asLexeme > 0 ? asLexeme : asWritten);
  });
  table_ = std::move(table);
}

// Defined here because Table is a complete type only in this file.
Morphology::~Morphology() = default;

// Built on the first call, which therefore bears the cost of parsing both tables; later calls
// return the same object.
const Morphology& Morphology::Russian() {
  static const Morphology russian;
  return russian;
}

// The span points into the table and must not outlive this object. The word is expected
// lower-cased in Windows-1251, since only ё is folded here; an unknown word gives an empty span.
std::span<const Analysis> Morphology::Of(std::string_view word) const {
  const auto found = table_->analyses.find(Key(word));
  if (found == table_->analyses.end()) return {};
  return found->second;
}

int32_t Morphology::Count(std::string_view word) const {
  const auto found = table_->counts.find(Key(word));
  return found == table_->counts.end() ? 0 : found->second;
}

std::vector<Analysis> Morphology::OfText(std::string_view text) const {
  std::vector<std::span<const Analysis>> words;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) {
      const std::span<const Analysis> analyses = Of(LowerCase(text.substr(at, end - at)));
      // One unknown word makes the whole text unknown. MayBeFormOf takes such an empty answer as
      // no objection.
      if (analyses.empty()) return {};
      words.push_back(analyses);
    }
    at = end + 1;
  }
  if (words.empty()) return {};
  const auto pick = [](std::span<const Analysis> analyses, auto wanted) {
    std::vector<Analysis> picked;
    for (const Analysis& a : analyses)
      if (wanted(a)) picked.push_back(a);
    return picked;
  };
  if (words.size() == 1) {
    // A dictionary entry is meant in its normal form, so readings as an inflected form of another
    // word are dropped and the rest scaled up again. If no reading is normal, all are kept.
    std::vector<Analysis> normal = pick(words[0], [](const Analysis& a) { return a.normalForm; });
    return Normalised(normal.empty() ? std::vector<Analysis>(words[0].begin(), words[0].end()) : normal);
  }
  // A phrase whose first word is likeliest a preposition is treated as an adverb as a whole,
  // whatever follows.
  if (words[0].front().partOfSpeech == PartOfSpeech::kPreposition) {
    return {Analysis{.partOfSpeech = PartOfSpeech::kAdverb, .normalForm = true, .score = 1}};
  }
  // The infinitive is sought through all the words before any noun is, so in "принять решение" the
  // verb is the head although "решение" could be nominative. The unary plus turns both lambdas
  // into function pointers, giving the list one element type.
  for (const auto& wanted :
       {+[](const Analysis& a) { return a.partOfSpeech == PartOfSpeech::kVerb && a.normalForm; },
        +[](const Analysis& a) { return a.partOfSpeech == PartOfSpeech::kNoun && a.nominative; }}) {
    for (const std::span<const Analysis> word : words) {
      std::vector<Analysis> head = pick(word, wanted);
      if (!head.empty()) return Normalised(std::move(head));
    }
  }
  return Normalised(std::vector<Analysis>(words[0].begin(), words[0].end()));
}

namespace agreement {

// Each gender has kCases adjacent bits, which are laid over one another here; the plural block
// follows the three genders. The separate animate bit is folded back into the accusative.
uint8_t SingularCases(uint32_t cells) {
  uint8_t cases = 0;
  for (int g = 0; g < 3; ++g) cases |= static_cast<uint8_t>((cells >> (g * kCases)) & ((1 << kCases) - 1));
  if (cells & kAnimateMasculineAccusative) cases |= 1 << kAccusative;
  return cases;
}

uint8_t PluralCases(uint32_t cells) {
  uint8_t cases = static_cast<uint8_t>((cells >> (3 * kCases)) & ((1 << kCases) - 1));
  if (cells & kAnimatePluralAccusative) cases |= 1 << kAccusative;
  return cases;
}

bool HasGender(uint32_t cells, Gender gender) {
  const uint32_t all = ((uint32_t{1} << kCases) - 1) << (gender * kCases);
  // A form whose one masculine cell is the animate accusative has nothing in the regular block,
  // hence the second test.
  return (cells & all) != 0 || (gender == kMasculine && (cells & kAnimateMasculineAccusative));
}

bool HasPlural(uint32_t cells) {
  return PluralCases(cells) != 0;
}

}  // namespace agreement

// Not symmetric: a proper name is refused as synonym of an ordinary word, but an ordinary word may
// replace a proper name.
bool Interchangeable(const Analysis& word, const Analysis& synonym) {
  using namespace grammeme;
  if (word.partOfSpeech != synonym.partOfSpeech) return false;
  if ((synonym.lexeme & kProperName) && !(word.lexeme & kProperName)) return false;
  const auto share = [&](uint16_t group) {
    const uint16_t a = word.lexeme & group, b = synonym.lexeme & group;
    // A property missing on either side is no conflict; only two known values with nothing in
    // common are.
    return a == 0 || b == 0 || (a & b) != 0;
  };
  if (word.partOfSpeech == PartOfSpeech::kNoun) {
    uint16_t a = word.lexeme, b = synonym.lexeme;
    // A noun of common gender agrees as masculine or feminine.
    if (a & kCommonGender) a |= kMasculine | kFeminine;
    if (b & kCommonGender) b |= kMasculine | kFeminine;
    const uint16_t genders = kMasculine | kFeminine | kNeuter | kNoGender;
    // After the widening above, a common-gender noun passes with a feminine one but not with a
    // neuter one.
    if ((a & genders) && (b & genders) && !(a & b & genders)) return false;
    return share(kAnimate | kInanimate);
  }
  if (word.partOfSpeech == PartOfSpeech::kVerb) {
    return share(kPerfective | kImperfective) && share(kTransitive | kIntransitive);
  }
  return true;
}

// The chance that the two words are meant in interchangeable readings, taken as independent: a
// word that is 0.75 noun and 0.25 verb against a pure noun that agrees gives 0.75. An unknown word
// has no analyses and gives 0. The cap takes off what rounding may add above 1.
double GrammaticalFit(std::span<const Analysis> word, std::span<const Analysis> synonym) {
  double fit = 0;
  for (const Analysis& a : word)
    for (const Analysis& b : synonym)
      if (Interchangeable(a, b)) fit += static_cast<double>(a.score) * b.score;
  return std::min(fit, 1.0);
}

}  // namespace tavrelo
