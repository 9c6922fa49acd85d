#include "generation/CopyPreview.h"

#include <algorithm>

#include "base/Random.h"
#include "generation/ArticleWriter.h"
#include "generation/CopyBuilder.h"
#include "macros/Variants.h"
#include "similarity/Shingles.h"

namespace tavrelo {

CopyPreview PreviewCopy(std::string_view templ, const MacroSet& macros, const TmyConfig& config,
                        const std::filesystem::path& home, int64_t k, uint64_t seed) {
  CopyPreview preview;
  const VariantsTable table = BuildVariantsTable(macros, config.Separator, home);
  preview.copies = static_cast<int64_t>(table.maxVariants);
  if (config.MaxCopies > 0 && config.MaxCopies < preview.copies) preview.copies = config.MaxCopies;
  if (preview.copies == 0) return preview;
  preview.copy = std::clamp<int64_t>(k, 0, preview.copies - 1);

  Random random(seed);
  CopyBuilder builder(macros, table, config.Prefix, config.MaxNesting, random);
  const std::string source = config.OneLine ? ToOneLine(templ) : std::string(templ);
  std::string first;
  for (int64_t copy = 0; copy <= preview.copy; ++copy) {
    const std::string& text = builder.Build(source, copy);
    if (copy == 0) first = text;
    if (copy == preview.copy) preview.text = text;
  }
  TudShingleList reference, list;
  GetShingles(first, config.Lemmatize, true, reference);
  GetShingles(preview.text, config.Lemmatize, true, list);
  preview.similarity = preview.copy == 0 ? 0 : CompareShingles(reference, list);
  return preview;
}

}  // namespace tavrelo
