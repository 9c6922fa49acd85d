#pragma once

// What a run, the template check and the copy preview are told: the narrow options each reads, filled from
// the user's preferences by the programs' command layer.

#include <cstdint>

#include "generation/ArticleWriter.h"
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

// The whole "Размножить": the copies, how they are measured and which pass, and how they are written.
struct RunOptions {
  CopyOptions copy = {};
  // The run drops the stop words whatever this says.
  ShingleMeasure measure = {};
  int32_t threshold = 0;   // a copy more similar than this percent is rejected
  bool firstOnly = false;  // compared with copy 0 only, else with every copy accepted
  bool html = false;       // each article a page with its frame
  ArticleOptions articles = {};
  bool clearFolder = false;  // the articles folder emptied first
};

}  // namespace tavrelo
