#include "dictionary/FormByAnalogy.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/Cp1251.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// The vowels that Russian writes one way after a hard consonant and the other way after a soft one, in the
// same ending: а/я, о/е, у/ю, ы/и (вода: воды, воду; земля: земли, землю). Hard first.
constexpr size_t kPairs = 4;
const std::array<std::pair<char, char>, kPairs>& VowelPairs() {
  static const std::array<std::pair<char, char>, kPairs> pairs = [] {
    const std::string letters = FromUtf8("аяоеуюыи");
    std::array<std::pair<char, char>, kPairs> made;
    for (size_t k = 0; k < kPairs; ++k) made[k] = {letters[2 * k], letters[2 * k + 1]};
    return made;
  }();
  return pairs;
}

char SoftOf(char hard) {
  for (const auto& [h, s] : VowelPairs()) {
    if (hard == h) return s;
  }
  return 0;
}

char HardOf(char soft) {
  for (const auto& [h, s] : VowelPairs()) {
    if (soft == s) return h;
  }
  return 0;
}

// The same ending but for vowels written the hard or the soft way (земля ends as вода does).
bool SameEnding(std::string_view one, std::string_view other) {
  return one.size() == other.size() && std::equal(one.begin(), one.end(), other.begin(), [](char a, char b) {
           return a == b || SoftOf(a) == b || HardOf(a) == b;
         });
}

// The letters a Russian dictionary form ends in when its ending is more than the stem: the vowels, й and ь.
bool IsEndingLetter(char c) {
  static const std::string letters = FromUtf8("аеёиоуыэюяйь");
  return letters.find(c) != std::string::npos;
}

// Where the ending of a lower-cased dictionary form starts: its last vowels, й and ь.
size_t EndingStart(std::string_view form) {
  size_t start = form.size();
  while (start > 0 && IsEndingLetter(form[start - 1])) --start;
  return start;
}

// How a dictionary form's stem ends, which decides how the vowels of its endings are written.
enum class StemKind {
  kHard,      // вода, стол, красный, молодой
  kSoft,      // земля, поле, день, синий
  kSpelling,  // г, к, х, ж, ш, ч, щ, ц, after which spelling writes some vowels either way: влага, русский
  kOther,     // verbs, whose endings follow another pattern, and words of vowels only
};

StemKind KindOf(std::string_view form) {
  static const std::array<std::string, 6> verbs = {FromUtf8("ть"),   FromUtf8("ти"),   FromUtf8("чь"),
                                                   FromUtf8("ться"), FromUtf8("тись"), FromUtf8("чься")};
  static const std::string spelling = FromUtf8("гкхжшчщц");
  static const std::string soft = FromUtf8("яюеёиь");
  for (const std::string& verb : verbs) {
    if (form.ends_with(verb)) return StemKind::kOther;
  }
  const size_t start = EndingStart(form);
  if (start == 0) return StemKind::kOther;
  if (spelling.find(form[start - 1]) != std::string::npos) return StemKind::kSpelling;
  if (start < form.size() && soft.find(form[start]) != std::string::npos) return StemKind::kSoft;
  return StemKind::kHard;
}

// The word's ending with its vowels written for the synonym's stem: the soft way where the lemma's stem is
// hard and the synonym's soft (красного: синего), the hard way the other way round. All of them changed
// first, then fewer, the ending as it is last: where the stems differ, the unchanged ending may well be
// a word of another form (свежей: новей, a comparative, where новой is meant). A stem that ends in a
// spelling consonant counts as either; where both stems are alike the ending stays as it is (полезнее
// gives благодатнее, never благодатное).
std::vector<std::string> EndingVariants(const std::string& ending, StemKind lemma, StemKind synonym) {
  const auto any = [](StemKind kind, StemKind one) { return kind == one || kind == StemKind::kSpelling; };
  const bool toSoft = any(lemma, StemKind::kHard) && any(synonym, StemKind::kSoft);
  const bool toHard = any(lemma, StemKind::kSoft) && any(synonym, StemKind::kHard);
  const auto swapped = [&](char c) -> char {
    if (toSoft && SoftOf(c) != 0) return SoftOf(c);
    if (toHard && HardOf(c) != 0) return HardOf(c);
    return 0;
  };
  std::vector<size_t> places;
  for (size_t i = 0; i < ending.size(); ++i) {
    if (swapped(ending[i]) != 0) places.push_back(i);
  }
  std::vector<std::string> variants;
  for (uint32_t mask = (1u << places.size()); mask-- > 0;) {
    std::string variant = ending;
    for (size_t k = 0; k < places.size(); ++k) {
      if (mask & (1u << k)) variant[places[k]] = swapped(ending[places[k]]);
    }
    variants.push_back(std::move(variant));
  }
  return variants;
}

bool IsAdjectiveEnding(std::string_view ending) {
  static const std::array<std::string, 3> endings = {FromUtf8("ый"), FromUtf8("ий"), FromUtf8("ой")};
  return std::find(endings.begin(), endings.end(), ending) != endings.end();
}

}  // namespace

std::string FormByAnalogy(std::string_view lemma, std::string_view word, std::string_view synonym,
                          WordForms& forms) {
  if (synonym.empty() || !std::all_of(synonym.begin(), synonym.end(), IsLetter)) return {};
  // The ending that changes starts where the two differ, but never inside the lemma's own ending: "такой"
  // and "такое" share "тако", yet "ой" → "ое" is the change (подобный → подобное, not подобные).
  const size_t common = std::min<size_t>(
      std::mismatch(lemma.begin(), lemma.end(), word.begin(), word.end()).first - lemma.begin(),
      EndingStart(lemma));
  const std::string_view lemmaEnding = lemma.substr(common);
  const std::string ending(word.substr(common));
  const std::string lowered = LowerCase(synonym);

  // The part of the synonym the ending goes after.
  size_t kept = 0;
  if (lowered.size() >= lemmaEnding.size() &&
      SameEnding(lemmaEnding, std::string_view(lowered).substr(lowered.size() - lemmaEnding.size()))) {
    kept = synonym.size() - lemmaEnding.size();
  } else if (IsAdjectiveEnding(lemmaEnding) && lowered.size() > 2 &&
             IsAdjectiveEnding(std::string_view(lowered).substr(lowered.size() - 2))) {
    kept = synonym.size() - 2;
  }
  if (kept == 0) return {};
  // Adjectives in -ский and -цкий have no short forms (незаметны: never микроскопически, an adverb).
  static const std::array<std::string, 2> relative = {FromUtf8("ский"), FromUtf8("цкий")};
  if (IsAdjectiveEnding(lemmaEnding) && ending.size() <= 1 &&
      std::any_of(relative.begin(), relative.end(),
                  [&](const std::string& e) { return lowered.ends_with(e); })) {
    return {};
  }

  const std::string_view base = synonym.substr(0, kept);
  for (const std::string& variant : EndingVariants(ending, KindOf(lemma), KindOf(lowered))) {
    std::string form = std::string(base) + variant;
    if (forms.IsFormOf(form, lowered)) return form;
  }
  return {};
}

}  // namespace tavrelo
