#pragma once

// The "Размножить" command without its widgets: builds every copy the macro set allows, measures each
// copy's similarity to the first copy or to every accepted copy, writes the copies that pass, and keeps
// the statistics. The progress page (or a terminal) only shows what the observer receives.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Random.h"
#include "base/Settings.h"
#include "macros/MacroSet.h"

namespace tavrelo {

// The state of a run after one step.
struct RunStatus {
  int64_t copy = 0;        // k, the copy in hand
  int64_t total = 0;       // N, the copies the run builds
  int32_t similarity = 0;  // of the copy in hand; 0 for copy 0
  int32_t minimum = 0;     // over copies 1 and later
  int32_t maximum = 0;
  int64_t accepted = 0;       // copies accepted so far
  bool copyAccepted = false;  // whether the copy in hand passed (set once tested)
};

// What a run reports. Every member may be left empty. The calls come from the thread that runs.
struct RunObserver {
  // N is known; no copy is built yet.
  std::function<void(int64_t total)> started;
  // Copy k is built: the place to let the user interface breathe, and to show copy 0 as the sample.
  std::function<void(const RunStatus&, std::string_view copy)> built;
  // Copy k is tested and, if accepted, about to be written.
  std::function<void(const RunStatus&)> tested;
};

struct RunResult {
  int64_t built = 0;  // copies built (N, or fewer after a stop)
  int64_t accepted = 0;
  int32_t minimum = 0, maximum = 0;
  bool stopped = false;
  std::vector<std::string> warnings;  // the variants files' loss warnings (UTF-8)
};

class GenerationRun {
 public:
  // "templ" is the editor's text, every line followed by CR LF. The settings are read as the run starts.
  // "macros" and "random" must outlive the run.
  GenerationRun(std::string templ, const MacroSet& macros, const TmyConfig& config,
                std::filesystem::path home, Random& random);

  // Runs to the end or to a stop request. Throws on the first error (a broken macro line, a copy that
  // grows too large, a write that fails); the copies written before stay.
  RunResult Run(const RunObserver& observer = {});

  // Asks the run to stop after the copy in hand (after copy 0 when asked before the run begins); may be
  // called from any thread.
  void RequestStop() { stop_.store(true); }

 private:
  std::string template_;
  const MacroSet& macros_;
  TmyConfig config_;
  std::filesystem::path home_;
  Random& random_;
  std::atomic<bool> stop_{false};
};

// The texts of the progress page (UTF-8).
// sNum while copy k of N is in hand: "3/10" for the third of ten.
std::string CopyNumberText(int64_t copy, int64_t total);
// sUnik after copy 1 and later; "acceptedBefore" counts the copies accepted before this one.
std::string SimilarityText(bool firstOnly, int64_t acceptedBefore, int32_t minimum, int32_t maximum);
// sUnik while copy 0 is in hand.
inline constexpr std::string_view kPreparingFirstCopyText = "Подготовка первой копии..";
// sNumTexts at the end.
std::string ResultText(bool firstOnly, int32_t threshold, int64_t accepted, int64_t built);
// Why a run built nothing (N = 0).
inline constexpr std::string_view kNoCopiesText =
    "Набор макросов не дает ни одной копии: в нем нет макроса с вариантами (набор пуст, или файлы "
    "вариантов пусты).";

}  // namespace tavrelo
