#pragma once

// How the copies of a run came out: the distribution of their similarity percents, or of their percents
// of new text, accepted and rejected apart, for a chart after the run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/GenerationRun.h"

namespace tavrelo {

// Which percent a histogram counts.
enum class ChartMeasure {
  kSimilarity,  // to the first copy or to the accepted ones; copy 0 has none
  kNovelty,     // the share of new text; every copy has one
};

struct PercentHistogram {
  ChartMeasure measure = ChartMeasure::kSimilarity;
  // What the statistics add about the measure: " (шинглы из 4 слов)".
  std::string note;
  // Copies per percent, 0 to 100.
  std::array<int64_t, 101> accepted{}, rejected{};
  int64_t copies = 0;
  int64_t sum = 0;
  int32_t minimum = 0, maximum = 0;
  // The first copies at each percent, by number, at most kNamedCopies of them.
  static constexpr size_t kNamedCopies = 8;
  std::array<std::vector<int64_t>, 101> named;

  // Counts a tested copy: its similarity from copy 1 on, or its new text.
  void Add(const RunStatus& status);
  double Mean() const { return copies == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(copies); }
  // The height of the tallest bar.
  int64_t Tallest() const;
};

// The histogram of a run's similarities, and of its new text by a checker profile.
PercentHistogram SimilarityHistogram(int32_t shingleWords);
PercentHistogram NoveltyHistogram(const CheckerProfile& profile);

// A bar in words, for its tooltip: "45%: 3 копии, принято 2: №4, №17, №28", with "и ещё 292" after the
// named ones; "45%: нет копий" for an empty bar.
std::string BarDescription(const PercentHistogram& histogram, int32_t percent);

// "наименьшее 12%, среднее 34.5%, наибольшее 67%" of similarity, "наименьшая 12%, средняя 34.5%,
// наибольшая 67%" of new text, then the note; the window writes the mean with the Russian decimal comma.
std::string PercentStatistics(const PercentHistogram& histogram, char decimalPoint = '.');

// What a chart of the histogram is headed with: "Совпадения копий со второй по последнюю (4)", "Новый текст
// копий (5)".
std::string ChartCaption(const PercentHistogram& histogram);

// The limit a chart marks with a dashed line: the threshold of similarity, right of its bar; the minimum of
// new text, left of its bar, shown only when it is above 0.
struct ChartLimit {
  int32_t percent = -1;  // none outside 0-100
  std::string label;     // "порог 50%", "не менее 30%"
};
ChartLimit LimitOf(const PercentHistogram& histogram, int32_t limit);

// The histograms as an SVG picture (UTF-8), one chart under the other: a bar per percent, accepted copies
// green and rejected ones red on top, each limit as a dashed line, the statistics in the captions.
std::string RunChartSvg(const std::vector<std::pair<const PercentHistogram*, int32_t>>& charts);

}  // namespace tavrelo
