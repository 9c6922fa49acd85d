#pragma once

// How many copies a run builds, and why: as many as the longest variants list allows, or as many as the
// user asks for ("Копий"), where a random macro can make copies past the longest list differ; the copy
// limit caps either.

#include <cstdint>
#include <string>

#include "macros/Variants.h"

namespace tavrelo {

struct CopyCount {
  enum class Reason {
    kLongestList,  // the largest variant count of any macro
    kAsked,        // the number of copies the settings ask for
    kLimit,        // the copy limit
  };
  int64_t copies = 0;       // what a run builds
  int64_t longestList = 0;  // the largest variant count of any macro
  int64_t asked = 0;        // the copies asked for, 0 for none
  Reason reason = Reason::kLongestList;
  // More copies were asked for than the longest list, and no macro is random: sequential macros alone
  // would only repeat the copies, so the run builds the longest list's count.
  bool askedWithoutRandom = false;
};

// The count for the macro set's variants, the copies asked for ("Копий", 0 for none) and the copy limit
// (0 for none). Past the longest list, copy k takes variant k modulo its count of every sequential macro, as
// within it.
CopyCount CountCopies(const VariantsTable& table, int32_t asked, int32_t limit);

// Whether a macro of the set draws its variants at random from two or more.
bool HasRandomChoice(const VariantsTable& table);

// For the status line: "Копий: 5 по самому длинному списку", "Копий: 500 (задано)", "Копий: 3 (ограничение)".
std::string CopyCountSummary(const CopyCount& count);

// For the run page, a sentence: how the number came about.
std::string CopyCountExplanation(const CopyCount& count);

}  // namespace tavrelo
