#pragma once

// What a run, the template check and the copy preview are told: the narrow options each reads, filled from
// the user's preferences by the programs' command layer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/Trash.h"
#include "generation/ArticleWriter.h"
#include "similarity/CheckerShingles.h"
#include "similarity/ShingleSet.h"
#include "similarity/Shingles.h"

namespace tavrelo {

// What shapes the copies of a template.
struct CopyOptions {
  char prefix = '$';     // before a macro's name
  char separator = '&';  // between the variants of a variants text
  int32_t maxNesting = 3;
  // The copies to build when a random macro can make copies past the longest variants list differ; 0
  // builds as many as the longest list.
  int32_t copies = 0;
  int32_t maxCopies = 0;  // the copy limit; 0 for none
};

// How much of each copy is new text, as a uniqueness checker counts it: against every copy accepted before
// it, and against what the run is given of earlier runs and published texts (NoveltyReferences).
struct NoveltyOptions {
  CheckerProfile profile = {};
  int32_t minimum = 0;  // a copy with a smaller percent of new text is rejected; 0 accepts any
};

// What a run's new text is counted against besides its own copies, and the stems its profile may need.
struct NoveltyReferences {
  WordStemmer stemmer = {};  // for CheckerForms::kStems
  ShingleSets history = {};  // the copies of earlier runs
  std::shared_ptr<const SortedShingles> published = {};
};

// A fault a proofreading of a copy finds: its kind, as the proofreader numbers them, and the stretch of
// the copy a reader stumbles over.
struct CopyFault {
  int32_t kind = 0;
  size_t offset = 0, length = 0;
};
// Proofreads a copy, given its text and its pieces (parts of the template and of variants, in order, as
// CopyBuilder gives them). Called on the workers, several copies at once.
using CopyProofreader =
    std::function<std::vector<CopyFault>(std::string_view text, std::span<const std::string_view> pieces)>;

// The whole "Размножить": the copies, how they are measured and which pass, and how they are written.
struct RunOptions {
  CopyOptions copy = {};
  // The run drops the stop words whatever this says.
  ShingleMeasure measure = {};
  int32_t threshold = 0;   // a copy more similar than this percent is rejected
  bool firstOnly = false;  // compared with copy 0 only, else with every copy accepted
  NoveltyOptions novelty = {};
  // Each copy proofread before it is tested, when set; a copy with a fault is then rejected.
  CopyProofreader proofread = {};
  bool html = false;  // each article a page with its frame
  ArticleOptions articles = {};
  bool clearFolder = false;  // the articles folder emptied first, its files moved to the trash
  TrashPlaces trash = {};
};

}  // namespace tavrelo
