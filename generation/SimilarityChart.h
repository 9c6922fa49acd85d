#pragma once

// How similar the copies of a run came out: the distribution of their similarity percents, accepted and
// rejected apart, for a chart after the run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/GenerationRun.h"

namespace tavrelo {

struct SimilarityHistogram {
  // Copies per percent, 0 to 100; copy 0 is the reference and has no percent of its own.
  std::array<int64_t, 101> accepted{}, rejected{};
  int64_t copies = 0;
  int64_t sum = 0;
  int32_t minimum = 0, maximum = 0;
  // The first copies at each percent, by number, at most kNamedCopies of them.
  static constexpr size_t kNamedCopies = 8;
  std::array<std::vector<int64_t>, 101> named;

  // Counts a tested copy (copy 0 is left out).
  void Add(const RunStatus& status);
  double Mean() const { return copies == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(copies); }
  // The height of the tallest bar.
  int64_t Tallest() const;
};

// A bar in words, for its tooltip: "45%: 3 копии, принято 2: №4, №17, №28", with "и ещё 292" after the
// named ones; "45%: нет копий" for an empty bar.
std::string BarDescription(const SimilarityHistogram& histogram, int32_t percent);

// "наименьшее 12%, среднее 34.5%, наибольшее 67%"; the window writes the mean with the Russian decimal
// comma ("34,5%").
std::string SimilarityStatistics(const SimilarityHistogram& histogram, char decimalPoint = '.');

// The histogram as an SVG picture (UTF-8): a bar per percent, accepted copies green and rejected ones red
// on top, the threshold as a dashed line, the statistics in the caption.
std::string SimilaritySvg(const SimilarityHistogram& histogram, int32_t threshold);

}  // namespace tavrelo
