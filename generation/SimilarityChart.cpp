/*
 * Counts the copies of a run by percent and turns the counts into Russian phrases and an SVG
 * picture. SimilarityHistogram or NoveltyHistogram fixes the measure first, because Add chooses by
 * it which field of a status to count. The statistics, tooltips and charts then only read what Add
 * gathered. RunChartSvg stacks the charts, each telling the next where to start.
 */
#include "generation/SimilarityChart.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/Plural.h"
#include "similarity/Shingles.h"

namespace tavrelo {
namespace {

std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

bool IsNovelty(const PercentHistogram& h) {
  return h.measure == ChartMeasure::kNovelty;
}

// One chart at the height "top" of the picture; returns its height.
int ChartSvg(const PercentHistogram& h, int32_t limit, int top, std::string& svg) {
  // Plot area: 101 bars of 6 pixels with a gap of 1, under a caption line and above the percent axis.
  constexpr int kLeft = 50, kBar = 7, kHeight = 240;
  const int plotTop = top + 40;
  // At least 1, so that an empty histogram does not divide by zero in y.
  const int64_t tallest = std::max<int64_t>(h.Tallest(), 1);
  // Picture y grows downwards, so a larger count gives a smaller y. The multiplication comes
  // before the whole-number division: with a tallest bar of 8, a count of 2 rises 60 pixels; with
  // 1000, a count of 4 rounds down to 0.
  auto y = [&](int64_t count) { return plotTop + kHeight - static_cast<int>(count * kHeight / tallest); };
  const std::string caption =
      IsNovelty(h) ? "Копий: " + GroupDigits(static_cast<uint64_t>(h.copies)) + "; новизна: "
                   : "Копий со второй по последнюю: " + GroupDigits(static_cast<uint64_t>(h.copies)) +
                         "; совпадения: ";
  svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(top + 22) + "\">" + caption +
         PercentStatistics(h) + "</text>\n";
  for (int percent = 0; percent <= 100; ++percent) {
    const int x = kLeft + percent * kBar;
    const int64_t accepted = h.accepted[percent], rejected = h.rejected[percent];
    if (accepted > 0) {
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y(accepted)) + "\" width=\"" +
             std::to_string(kBar - 1) + "\" height=\"" + std::to_string(plotTop + kHeight - y(accepted)) +
             "\" fill=\"#4c9a5f\"><title>" + std::to_string(percent) + "%: принято " +
             std::to_string(accepted) + "</title></rect>\n";
    }
    // The red part's height is the difference of two rounded places, so it meets the green one
    // exactly. With 3 accepted, 4 rejected and a tallest bar of 7, the heights are 102 and 138,
    // together 240; scaling 4 by itself would give 137 and leave a gap.
    if (rejected > 0) {
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y(accepted + rejected)) +
             "\" width=\"" + std::to_string(kBar - 1) + "\" height=\"" +
             std::to_string(y(accepted) - y(accepted + rejected)) + "\" fill=\"#c0392b\"><title>" +
             std::to_string(percent) + "%: отброшено " + std::to_string(rejected) + "</title></rect>\n";
    }
  }
  const std::string axisY = std::to_string(plotTop + kHeight);
  svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + axisY + "\" x2=\"" +
         std::to_string(kLeft + 101 * kBar) + "\" y2=\"" + axisY + "\" stroke=\"black\"/>\n";
  for (int percent = 0; percent <= 100; percent += 10) {
    svg += "<text x=\"" + std::to_string(kLeft + percent * kBar) + "\" y=\"" +
           std::to_string(plotTop + kHeight + 18) + "\" text-anchor=\"middle\">" + std::to_string(percent) +
           "%</text>\n";
  }
  svg += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + std::to_string(plotTop + 10) +
         "\" text-anchor=\"end\">" + std::to_string(tallest) + "</text>\n";
  const ChartLimit line = LimitOf(h, limit);
  if (line.percent >= 0) {
    // A similarity equal to the threshold still passes, so its line stands after that bar; a
    // novelty equal to the minimum passes too, so its line stands before it. At 50 percent, x is
    // 407 for similarity and 400 for novelty.
    const std::string x = std::to_string(kLeft + line.percent * kBar + (IsNovelty(h) ? 0 : kBar));
    svg += "<line x1=\"" + x + "\" y1=\"" + std::to_string(plotTop - 6) + "\" x2=\"" + x + "\" y2=\"" +
           axisY + "\" stroke=\"#1f3a93\" stroke-dasharray=\"5,3\"/>\n<text x=\"" + x + "\" y=\"" +
           std::to_string(plotTop - 10) + "\" text-anchor=\"middle\" fill=\"#1f3a93\">" + line.label +
           "</text>\n";
  }
  // Caption space, plot and axis space: 330 pixels, which RunChartSvg adds to get the next chart's
  // top.
  return 40 + kHeight + 50;
}

}  // namespace

void PercentHistogram::Add(const RunStatus& status) {
  if (!IsNovelty(*this) && status.copy == 0) return;
  const int32_t value = IsNovelty(*this) ? status.novelty : status.similarity;
  // Only the bar index is clamped; the minimum, maximum and sum below take the value as it came.
  const auto percent = static_cast<size_t>(std::clamp(value, 0, 100));
  (status.copyAccepted ? accepted : rejected)[percent] += 1;
  if (named[percent].size() < kNamedCopies) named[percent].push_back(status.copy);
  // The first counted value replaces the initial 0, which would otherwise stay the minimum. This
  // needs the count from before the increment below.
  minimum = copies == 0 ? value : std::min(minimum, value);
  maximum = copies == 0 ? value : std::max(maximum, value);
  sum += value;
  ++copies;
}

int64_t PercentHistogram::Tallest() const {
  int64_t tallest = 0;
  for (size_t i = 0; i < accepted.size(); ++i) tallest = std::max(tallest, accepted[i] + rejected[i]);
  return tallest;
}

PercentHistogram SimilarityHistogram(int32_t shingleWords) {
  PercentHistogram histogram;
  histogram.note = ShingleWordsNote(shingleWords);
  return histogram;
}

PercentHistogram NoveltyHistogram(const CheckerProfile& profile) {
  PercentHistogram histogram;
  histogram.measure = ChartMeasure::kNovelty;
  histogram.note = " (" + CheckerProfileText(profile) + ")";
  return histogram;
}

std::string BarDescription(const PercentHistogram& h, int32_t percent) {
  const auto p = static_cast<size_t>(std::clamp(percent, 0, 100));
  const int64_t copies = h.accepted[p] + h.rejected[p];
  std::string text = std::to_string(p) + "%: ";
  if (copies == 0) return text + "нет копий";
  text += CountOf(copies, "копия", "копии", "копий") + ", принято " +
          GroupDigits(static_cast<uint64_t>(h.accepted[p])) + ":";
  for (int64_t copy : h.named[p]) text += " №" + std::to_string(copy) + ",";
  // Drops the comma after the last number. Add names a copy whenever it counts the first one at a
  // percent, so a bar that is not empty has a number here.
  text.pop_back();
  // Copies past the named ones: 300 at one percent with 8 named leave 292.
  const auto rest = copies - static_cast<int64_t>(h.named[p].size());
  if (rest > 0) text += " и ещё " + GroupDigits(static_cast<uint64_t>(rest));
  return text;
}

std::string PercentStatistics(const PercentHistogram& h, char decimalPoint) {
  std::string mean = Number(h.Mean(), 1);
  // Done on the mean alone, before joining, so that points in the note stay as they are.
  std::replace(mean.begin(), mean.end(), '.', decimalPoint);
  // "Новизна" is feminine, "совпадение" neuter.
  const bool novelty = IsNovelty(h);
  return std::string(novelty ? "наименьшая " : "наименьшее ") + std::to_string(h.minimum) + "%, " +
         (novelty ? "средняя " : "среднее ") + mean + "%, " + (novelty ? "наибольшая " : "наибольшее ") +
         std::to_string(h.maximum) + "%" + h.note;
}

std::string ChartCaption(const PercentHistogram& h) {
  const std::string count = " (" + GroupDigits(static_cast<uint64_t>(h.copies)) + ")";
  return IsNovelty(h) ? "Новизна копий" + count : "Совпадения копий со второй по последнюю" + count;
}

ChartLimit LimitOf(const PercentHistogram& h, int32_t limit) {
  // A novelty minimum of 0 rejects nothing and gets no line, while a similarity threshold of 0 is
  // a real limit and does.
  if (limit < 0 || limit > 100 || (IsNovelty(h) && limit == 0)) return {};
  return {limit, (IsNovelty(h) ? "не менее " : "порог ") + std::to_string(limit) + "%"};
}

std::string RunChartSvg(const std::vector<std::pair<const PercentHistogram*, int32_t>>& charts) {
  // Left margin, 101 bars of 7 pixels and a right margin, 777 in all; the first two must agree
  // with kLeft and kBar in ChartSvg.
  constexpr int kWidth = 50 + 101 * 7 + 20;
  std::string body;
  int height = 0;
  // The height so far is the top of the next chart. The body is built before the svg tag because
  // that tag states the total height. The histogram pointers must not be null.
  for (const auto& [histogram, limit] : charts) height += ChartSvg(*histogram, limit, height, body);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
         std::to_string(height) +
         "\" font-family=\"serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" "
         "fill=\"white\"/>\n" +
         body + "</svg>\n";
}

}  // namespace tavrelo
