#pragma once

// One copy of the template, as a run would build it, without writing anything.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"
#include "generation/RunOptions.h"
#include "macros/MacroSet.h"

namespace tavrelo {

struct CopyPreview {
  int64_t copies = 0;                           // what a run builds; the preview asked for a copy below this
  int64_t copy = 0;                             // the copy shown: the one asked for, the last there is, or -1
  std::string text;                             // its text (Windows-1251); empty when there is no copy
  int32_t similarity = 0;                       // to copy 0, as a run measures it
  int32_t shingleWords = kDefaultShingleWords;  // the length of the run's shingles
  // Its new text against the copies the run accepts before it (not against earlier runs), and how it is
  // counted; not counted for a far copy of a set that draws nothing at random (see PreviewCopy).
  int32_t novelty = 100;
  bool noveltyCounted = true;
  CheckerProfile checker = {};
};

// Copy k as a run with the random generator seeded with "seed" builds it: random macros draw what that run
// draws for copy k, so the copies before it are built and compared as the run does. A set that draws
// nothing at random makes copy k the same whatever came before: past copy kCopiesCountedForNovelty it is
// built directly, in the time of one copy, and its new text, which only the run's earlier copies tell, is
// not counted. A k past the last copy shows the last one; without "lastWhenPast" it shows none (copy
// -1) and gives only the count, the run stopped after its first copy. What the variants files lose is a
// warning in "diagnostics", as a run gives it. Throws what a run throws for a broken macro line or a copy
// that grows too large; writes nothing.
inline constexpr int64_t kCopiesCountedForNovelty = 10'000;
CopyPreview PreviewCopy(std::string_view templ, const MacroSet& macros, const RunOptions& options,
                        const std::filesystem::path& home, int64_t k, uint64_t seed, bool lastWhenPast,
                        Diagnostics& diagnostics);

// "41%", or "не посчитано".
std::string PreviewNoveltyText(const CopyPreview& preview);
// Why the new text is not counted, for a copy whose is not; else empty.
std::string PreviewNoveltyNote(const CopyPreview& preview);

}  // namespace tavrelo
