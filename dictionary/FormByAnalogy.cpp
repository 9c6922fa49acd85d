#include "dictionary/FormByAnalogy.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/Cp1251.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// The vowels that Russian writes one for the other in the same ending: after a soft consonant and a hard
// one (земля, вода: земли, воды; землю, воду; синее, красное), and by the spelling rules after г, к, х, ж,
// ш, ч, щ and ц (влаги, хорошего).
constexpr size_t kPairs = 4;
const std::array<std::pair<char, char>, kPairs>& SpellingPairs() {
  static const std::array<std::pair<char, char>, kPairs> pairs = [] {
    const std::string letters = FromUtf8("ыиоеаяую");
    std::array<std::pair<char, char>, kPairs> made;
    for (size_t k = 0; k < kPairs; ++k) made[k] = {letters[2 * k], letters[2 * k + 1]};
    return made;
  }();
  return pairs;
}

char SpellingPartner(char c) {
  for (const auto& [one, other] : SpellingPairs()) {
    if (c == one) return other;
    if (c == other) return one;
  }
  return 0;
}

// The same ending but for letters written one for the other (земля ends as вода does).
bool SameEnding(std::string_view one, std::string_view other) {
  return one.size() == other.size() && std::equal(one.begin(), one.end(), other.begin(), [](char a, char b) {
           return a == b || SpellingPartner(a) == b;
         });
}

// The ending as it is, then with its alternating vowels written the other way, one combination each.
std::vector<std::string> SpellingVariants(const std::string& ending) {
  std::vector<size_t> places;
  for (size_t i = 0; i < ending.size(); ++i) {
    if (SpellingPartner(ending[i]) != 0) places.push_back(i);
  }
  std::vector<std::string> variants;
  for (uint32_t mask = 0; mask < (1u << places.size()); ++mask) {
    std::string variant = ending;
    for (size_t k = 0; k < places.size(); ++k) {
      if (mask & (1u << k)) variant[places[k]] = SpellingPartner(variant[places[k]]);
    }
    variants.push_back(std::move(variant));
  }
  return variants;
}

// The letters a Russian dictionary form ends in when its ending is more than the stem: the vowels, й and ь.
bool IsEndingLetter(char c) {
  static const std::string letters = FromUtf8("аеёиоуыэюяйь");
  return letters.find(c) != std::string::npos;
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
  size_t common = std::mismatch(lemma.begin(), lemma.end(), word.begin(), word.end()).first - lemma.begin();
  size_t stem = lemma.size();
  while (stem > 0 && IsEndingLetter(lemma[stem - 1])) --stem;
  common = std::min(common, stem);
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

  const std::string_view base = synonym.substr(0, kept);
  for (const std::string& variant : SpellingVariants(ending)) {
    std::string form = std::string(base) + variant;
    if (!forms.Knows(form)) continue;
    const std::vector<std::string> stems = forms.Stems(form);
    if (std::find(stems.begin(), stems.end(), lowered) != stems.end()) return form;
  }
  return {};
}

}  // namespace tavrelo
