#pragma once

// The project of a writer who multiplies one article: about 3 KB of HTML (a heading, paragraphs, some
// bold), 30 macros of 2 to 8 short variants (one to four words), each referred to once in lower case and
// once with a capital, and one macro whose variants, one per copy, come from a variants file. The
// benchmarks and bench/goals.sh measure runs on it.

#include <cstdint>
#include <filesystem>
#include <string>

#include "macros/MacroSet.h"

namespace tavrelo::test {

struct ArticleProject {
  std::string templ;     // Windows-1251, every line followed by CR LF
  MacroSet macros;       // the 30 macros and "keyword", whose variants are the file "keywords.txt"
  std::string keywords;  // the variants file: one short phrase per line, CR LF after each, all distinct
};

// "keywordLines" distinct phrases in the variants file (at most 1,728,000).
ArticleProject MakeArticleProject(int64_t keywordLines, uint32_t seed = 1);

// Writes "text.txt", "tags.tag" and "keywords.txt" into "folder" (created); the macro file names the
// variants file relative to the program folder, so "folder" must be the program folder of the run.
void WriteArticleProject(const ArticleProject& project, const std::filesystem::path& folder);

}  // namespace tavrelo::test
