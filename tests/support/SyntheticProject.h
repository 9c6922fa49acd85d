#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "macros/MacroSet.h"

namespace tavrelo::test {

struct SyntheticProject {
  std::string templ;  // Windows-1251 HTML
  MacroSet macros;
};

struct SyntheticShape {
  size_t templateBytes;  // about this long
  int references;        // macro references in the template
  int macroCount;        // distinct macros
  int minVariants = 2, maxVariants = 8;
  int nestedPercent = 0;  // share of macros whose variants refer to another macro (two levels at most)
  int32_t order = kOrderSequential;
  uint32_t seed = 1;
};

// "count" words drawn from "words", joined by blanks.
std::string RandomPhrase(std::mt19937& gen, const std::vector<std::string>& words, int count);

// A template of Russian words in paragraphs with references spread evenly through it, and its macro set.
SyntheticProject MakeSyntheticProject(const SyntheticShape& shape);

}  // namespace tavrelo::test
