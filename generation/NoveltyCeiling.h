#pragma once

// What a template leaves its macros of a copy's new text. A shingle of the template's own words alone is
// the same in every copy, so after the first copy it is never new again: the most new text any copy can
// have is the share of its shingles that touch a macro's text at all. Counted with every macro giving its
// longest variant, and naming the passages of fixed text of K words or more that every copy repeats.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "similarity/CheckerShingles.h"

namespace tavrelo {

// A reference of the template to a macro with variants: where it stands, and the most words a variant of
// its macro gives.
struct ReferenceSpan {
  size_t position = 0, size = 0;
  int32_t words = 0;
};

struct FixedPassage {
  size_t position = 0;     // in the template, of its first word; npos when it could not be placed
  int32_t words = 0;       // the checker's words of it
  std::string start;       // its beginning as the template writes it, without markup (Windows-1251)
  bool shortened = false;  // "start" is not all of it
};

struct NoveltyCeiling {
  int32_t percent = 100;
  std::vector<FixedPassage> passages;  // in text order
};

// "references" in text order. Markup and character references are read as a run reads them.
NoveltyCeiling FindNoveltyCeiling(std::string_view templ, std::span<const ReferenceSpan> references,
                                  const CheckerReader& reader);

// The checker's words of the longest of "variants" (at most the first thousand are looked at).
int32_t LongestVariantWords(std::span<const std::string> variants, const CheckerReader& reader);

}  // namespace tavrelo
