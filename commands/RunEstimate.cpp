/*
 * Measures a short trial run and scales its time and text size up to the number of copies asked
 * for. EstimateRun starts the trial with the generation's own template, macros and options, counts
 * through observer callbacks and stops it after a moment. RunEstimateText words the figures for
 * the user.
 */
#include "commands/RunEstimate.h"

#include <chrono>
#include <cmath>

#include "base/Plural.h"
#include "base/Random.h"
#include "generation/GenerationRun.h"

namespace tavrelo {
namespace {

constexpr int64_t kCopiesWorthMeasuring = 10'000;
constexpr double kLargeSeconds = 60 * 60;
constexpr uint64_t kLargeBytes = uint64_t{10} << 30;
constexpr auto kMeasuringTime = std::chrono::milliseconds(250);

// Each unit is kept until the next one gives a number worth reading: 5000 s is still told as 83
// min, 200 000 s as 2 days. The day forms are genitive, as "не меньше" needs.
std::string DurationText(double seconds) {
  const auto in = [seconds](double unit) { return std::llround(seconds / unit); };
  if (seconds < 90) return "не меньше " + GroupDigitsOf(in(1)) + " с";
  if (seconds < 90 * 60) return "не меньше " + GroupDigitsOf(in(60)) + " мин";
  if (seconds < 48 * 3600) return "не меньше " + GroupDigitsOf(in(3600)) + " ч";
  return "не меньше " + CountOf(in(86400), "дня", "дней", "дней");
}

// Rounds up, since the text promises an upper limit: 1 byte is told as 1 МБ, 1500 MB as 2 ГБ.
std::string SizeText(uint64_t bytes) {
  const double megabytes = static_cast<double>(bytes) / (1 << 20);
  if (megabytes < 1024) return "до " + GroupDigits(static_cast<uint64_t>(std::ceil(megabytes))) + " МБ";
  return "до " + GroupDigits(static_cast<uint64_t>(std::ceil(megabytes / 1024))) + " ГБ";
}

}  // namespace

RunEstimate EstimateRun(const Generation& generation, int64_t copies) {
  RunEstimate estimate{.copies = copies};
  if (copies < kCopiesWorthMeasuring) return estimate;
  const Project& project = generation.project();
  Random draws(1);
  GenerationRun run(project.templ, project.macros, generation.options().run, project.home, draws,
                    generation.options().jobs);
  // Has to be set before Run, or the trial would leave articles on the disk.
  run.WriteNothing();
  using Clock = std::chrono::steady_clock;
  Clock::time_point first;
  int64_t tested = 0;
  uint64_t bytes = 0;
  RunObserver observer;
  observer.built = [&](const RunStatus& status, std::string_view text) {
    // The clock starts when the first copy has been built.
    if (status.copy == 0) first = Clock::now();  // reading the variants files is not the copies' pace
    bytes += text.size();
  };
  observer.tested = [&](const RunStatus&) {
    // At least two copies are tested however slow they are, so the pace never rests on the first
    // alone.
    if (++tested >= 2 && Clock::now() - first > kMeasuringTime) run.RequestStop();
  };
  Diagnostics ignored;  // the run itself tells them
  run.Run(observer, ignored);
  // Nothing was tested, so there is no pace to divide by; the estimate stays at zero and not
  // large.
  if (tested == 0) return estimate;
  // For example, 500 copies tested in 0.25 s make 0.0005 s a copy, so 10 000 000 copies need 5000
  // s, which is above the hour and therefore large.
  const double perCopy =
      std::chrono::duration<double>(Clock::now() - first).count() / static_cast<double>(tested);
  estimate.seconds = perCopy * static_cast<double>(copies);
  estimate.bytes = static_cast<uint64_t>(static_cast<double>(bytes) / static_cast<double>(tested) *
                                         static_cast<double>(copies));
  estimate.large = estimate.seconds > kLargeSeconds || estimate.bytes > kLargeBytes;
  return estimate;
}

std::string RunEstimateText(const RunEstimate& estimate) {
  return "копий " + GroupDigitsOf(estimate.copies) + ", это " + DurationText(estimate.seconds) + " и " +
         SizeText(estimate.bytes) + " на диске (оценка по первым копиям)";
}

}  // namespace tavrelo
