#include "generation/SimilarityChart.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/Plural.h"

namespace tavrelo {
namespace {

std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

void SimilarityHistogram::Add(const RunStatus& status) {
  if (status.copy == 0) return;
  const auto percent = static_cast<size_t>(std::clamp(status.similarity, 0, 100));
  (status.copyAccepted ? accepted : rejected)[percent] += 1;
  if (named[percent].size() < kNamedCopies) named[percent].push_back(status.copy);
  minimum = copies == 0 ? status.similarity : std::min(minimum, status.similarity);
  maximum = copies == 0 ? status.similarity : std::max(maximum, status.similarity);
  sum += status.similarity;
  ++copies;
}

int64_t SimilarityHistogram::Tallest() const {
  int64_t tallest = 0;
  for (size_t i = 0; i < accepted.size(); ++i) tallest = std::max(tallest, accepted[i] + rejected[i]);
  return tallest;
}

std::string BarDescription(const SimilarityHistogram& h, int32_t percent) {
  const auto p = static_cast<size_t>(std::clamp(percent, 0, 100));
  const int64_t copies = h.accepted[p] + h.rejected[p];
  std::string text = std::to_string(p) + "%: ";
  if (copies == 0) return text + "нет копий";
  text += CountOf(copies, "копия", "копии", "копий") + ", принято " + std::to_string(h.accepted[p]) + ":";
  for (int64_t copy : h.named[p]) text += " №" + std::to_string(copy) + ",";
  text.pop_back();
  const auto rest = copies - static_cast<int64_t>(h.named[p].size());
  if (rest > 0) text += " и ещё " + std::to_string(rest);
  return text;
}

std::string SimilarityStatistics(const SimilarityHistogram& h, char decimalPoint) {
  std::string mean = Number(h.Mean(), 1);
  std::replace(mean.begin(), mean.end(), '.', decimalPoint);
  return "наименьшее " + std::to_string(h.minimum) + "%, среднее " + mean + "%, наибольшее " +
         std::to_string(h.maximum) + "%";
}

std::string SimilaritySvg(const SimilarityHistogram& h, int32_t threshold) {
  // Plot area: 101 bars of 6 pixels with a gap of 1, under a caption line and above the percent axis.
  constexpr int kLeft = 50, kTop = 40, kBar = 7, kHeight = 240, kWidth = kLeft + 101 * kBar + 20;
  const int64_t tallest = std::max<int64_t>(h.Tallest(), 1);
  auto y = [&](int64_t count) { return kTop + kHeight - static_cast<int>(count * kHeight / tallest); };
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
      std::to_string(kTop + kHeight + 50) +
      "\" font-family=\"serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + std::to_string(kLeft) +
         "\" y=\"22\">Копий со второй по последнюю: " + std::to_string(h.copies) +
         "; совпадения: " + SimilarityStatistics(h) + "</text>\n";
  for (int percent = 0; percent <= 100; ++percent) {
    const int x = kLeft + percent * kBar;
    const int64_t accepted = h.accepted[percent], rejected = h.rejected[percent];
    if (accepted > 0) {
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y(accepted)) + "\" width=\"" +
             std::to_string(kBar - 1) + "\" height=\"" + std::to_string(kTop + kHeight - y(accepted)) +
             "\" fill=\"#4c9a5f\"><title>" + std::to_string(percent) + "%: принято " +
             std::to_string(accepted) + "</title></rect>\n";
    }
    if (rejected > 0) {
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y(accepted + rejected)) +
             "\" width=\"" + std::to_string(kBar - 1) + "\" height=\"" +
             std::to_string(y(accepted) - y(accepted + rejected)) + "\" fill=\"#c0392b\"><title>" +
             std::to_string(percent) + "%: отброшено " + std::to_string(rejected) + "</title></rect>\n";
    }
  }
  const std::string axisY = std::to_string(kTop + kHeight);
  svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + axisY + "\" x2=\"" +
         std::to_string(kLeft + 101 * kBar) + "\" y2=\"" + axisY + "\" stroke=\"black\"/>\n";
  for (int percent = 0; percent <= 100; percent += 10) {
    svg += "<text x=\"" + std::to_string(kLeft + percent * kBar) + "\" y=\"" +
           std::to_string(kTop + kHeight + 18) + "\" text-anchor=\"middle\">" + std::to_string(percent) +
           "%</text>\n";
  }
  svg += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + std::to_string(kTop + 10) +
         "\" text-anchor=\"end\">" + std::to_string(tallest) + "</text>\n";
  if (threshold >= 0 && threshold <= 100) {
    const std::string x = std::to_string(kLeft + threshold * kBar + kBar);
    svg += "<line x1=\"" + x + "\" y1=\"" + std::to_string(kTop - 6) + "\" x2=\"" + x + "\" y2=\"" + axisY +
           "\" stroke=\"#1f3a93\" stroke-dasharray=\"5,3\"/>\n<text x=\"" + x + "\" y=\"" +
           std::to_string(kTop - 10) + "\" text-anchor=\"middle\" fill=\"#1f3a93\">порог " +
           std::to_string(threshold) + "%</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace tavrelo
