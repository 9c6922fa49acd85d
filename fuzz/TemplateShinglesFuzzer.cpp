// A template and a macro set from anywhere, built into copies: whenever the copies are shingled from the
// template's words, they get exactly the list of reading their whole text, and the checker's words of
// the copy read in the same pass give the checker's shingles of its whole text.
//
// Input: byte 0 the measure (bits 0 and 1 lemmatisation and stop words, the rest the shingle length),
// byte 1 the nesting limit, then macro lines up to a NUL byte, then the template.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzHome.h"
#include "generation/CopyBuilder.h"
#include "similarity/TemplateShingles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const tavrelo::ShingleMeasure measure = tavrelo::fuzz::MeasureOf(data[0]);
  const int nesting = data[1] % 5;
  tavrelo::fuzz::Project project;
  if (!tavrelo::fuzz::ReadProject({reinterpret_cast<const char*>(data) + 2, size - 2}, project)) return 0;
  const std::string_view templ = project.templ;
  tavrelo::Random random(7);
  tavrelo::CopyBuilder builder(project.macros, project.table, '$', nesting, random);
  const tavrelo::CheckerReader checker(
      {.words = measure.words,
       .stopWords = measure.dropStopWords ? tavrelo::CheckerStopWords::kClassic
                                          : tavrelo::CheckerStopWords::kFunctionWords,
       .forms = measure.lemmatize ? tavrelo::CheckerForms::kEmulated : tavrelo::CheckerForms::kAsWritten});
  const tavrelo::TemplateShingles shingles(builder.Prepare(templ), '$', measure, &checker);
  if (!shingles.Usable()) return 0;
  for (int64_t k = 0; k < 3; ++k) {
    std::string text;
    std::vector<std::string_view> pieces;
    try {
      builder.Build(templ, k, text, &pieces);
    } catch (const tavrelo::CopyTooLargeError&) {
      return 0;
    }
    tavrelo::CopyWords words;
    if (!shingles.Read(pieces, words)) continue;
    std::vector<uint64_t> fastChecker, wholeChecker;
    checker.Shingles(words.checker, fastChecker);
    checker.ShinglesOfText(text, wholeChecker);
    if (fastChecker != wholeChecker) std::abort();
    tavrelo::ShingleList fast, whole;
    if (!shingles.Make(pieces, fast)) continue;
    tavrelo::GetShingles(text, measure, whole);
    if (fast != whole) std::abort();
  }
  return 0;
}
