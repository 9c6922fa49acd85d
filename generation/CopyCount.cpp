/*
 * Decides how many copies a run makes and puts the decision into words. CountCopies starts from
 * the longest variants list, lets the number asked for replace it, and applies the limit last,
 * recording the reason as it goes. The two text functions work from that record alone and never
 * look at the table again.
 */
#include "generation/CopyCount.h"

#include <algorithm>

#include "base/Plural.h"

namespace tavrelo {

bool HasRandomChoice(const VariantsTable& table) {
  for (const MacroVariants& entry : table.entries) {
    // A random macro with a single variant gives the same text every time, so it can't make
    // further copies differ.
    if (entry.order != kOrderSequential && entry.variants.size() >= 2) return true;
  }
  return false;
}

CopyCount CountCopies(const VariantsTable& table, int32_t asked, int32_t limit) {
  CopyCount count;
  count.longestList = static_cast<int64_t>(table.maxVariants);
  count.copies = count.longestList;
  count.asked = std::max(asked, 0);
  if (count.asked > 0) {
    // With a longest list of 5, asking for 3 is always granted; asking for 500 gives 500 if a
    // macro chooses at random, otherwise 5 with askedWithoutRandom set.
    if (count.asked <= count.longestList || HasRandomChoice(table)) {
      count.copies = count.asked;
      count.reason = CopyCount::Reason::kAsked;
    } else {
      count.askedWithoutRandom = true;
    }
  }
  // The comparison is strict, so a limit equal to the count leaves the earlier reason standing.
  // Zero or a negative limit means none.
  if (limit > 0 && limit < count.copies) {
    count.copies = limit;
    count.reason = CopyCount::Reason::kLimit;
  }
  return count;
}

std::string CopyCountSummary(const CopyCount& count) {
  std::string summary = "Копий: " + GroupDigits(static_cast<uint64_t>(count.copies));
  switch (count.reason) {
    case CopyCount::Reason::kLongestList:
      return summary + " по самому длинному списку";
    case CopyCount::Reason::kAsked:
      return summary + " (задано)";
    case CopyCount::Reason::kLimit:
      return summary + " (ограничение)";
  }
  return summary;
}

std::string CopyCountExplanation(const CopyCount& count) {
  const std::string copies = "Копий: " + GroupDigits(static_cast<uint64_t>(count.copies));
  const std::string longest =
      "самый длинный список вариантов: " + GroupDigits(static_cast<uint64_t>(count.longestList));
  switch (count.reason) {
    case CopyCount::Reason::kLongestList:
      // The flag matters only under this reason: when the limit cuts the count afterwards, the
      // text names the limit instead.
      if (count.askedWithoutRandom) {
        return copies + " — по самому длинному списку вариантов; задано " +
               GroupDigits(static_cast<uint64_t>(count.asked)) +
               ", но без случайных макросов дальнейшие копии только повторяли бы эти";
      }
      return copies + " — по самому длинному списку вариантов";
    case CopyCount::Reason::kAsked:
      return copies + " — столько задано в настройке «Копий» (" + longest + ")";
    case CopyCount::Reason::kLimit:
      return copies + " — ограничено настройкой «Ограничить кол-во копий» (" + longest + ")";
  }
  return copies;
}

}  // namespace tavrelo
