// Any two texts, HTML or not, read by any checker profile: the hashed shingles and the novelty of the
// first against the second are those of plain string sets.
//
// Input: byte 0 the profile (the shingle length, the stop words, the forms), then the copy, a NUL byte
// and the reference.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "similarity/CheckerShingles.h"
#include "similarity/ShingleSet.h"
#include "similarity/Shingles.h"
#include "tests/support/NaiveChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const tavrelo::CheckerProfile profile{.words = 3 + data[0] % 8,
                                        .stopWords = (data[0] / 8) % 2
                                                         ? tavrelo::CheckerStopWords::kClassic
                                                         : tavrelo::CheckerStopWords::kFunctionWords,
                                        .forms = static_cast<tavrelo::CheckerForms>((data[0] / 16) % 3)};
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = input.find('\0');
  const std::string_view copy = input.substr(0, split);
  const std::string_view reference =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  const tavrelo::CheckerReader reader(profile, tavrelo::test::ToyStem);
  std::vector<uint64_t> copyShingles, referenceShingles;
  reader.ShinglesOfText(copy, copyShingles);
  reader.ShinglesOfText(reference, referenceShingles);
  const tavrelo::SortedShingles references = tavrelo::SortedShingles::Of(referenceShingles);
  size_t unseen = 0;
  for (uint64_t hash : copyShingles) unseen += references.Contains(hash) ? 0 : 1;

  tavrelo::WordList copyWords, referenceWords;
  tavrelo::ReadWords(copy, copyWords);
  tavrelo::ReadWords(reference, referenceWords);
  const auto naiveCopy = tavrelo::test::NaiveCheckerShingles(copyWords, profile, tavrelo::test::ToyStem);
  const auto naiveReference =
      tavrelo::test::NaiveCheckerShingles(referenceWords, profile, tavrelo::test::ToyStem);
  if (copyShingles.size() != naiveCopy.size()) std::abort();
  if (unseen != tavrelo::test::NaiveUnseen(naiveCopy, naiveReference)) std::abort();
  return 0;
}
