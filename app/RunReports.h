#pragma once

#include <chrono>
#include <optional>

#include <memory>
#include <mutex>

#include "commands/Generate.h"
#include "generation/GenerationRun.h"

namespace tavrelo {

class BackgroundWork;
class ProgressPage;

// What a run reports, carried from the run's thread to the run page: copy 0, the last copy and at most
// 25 copies a second, so that a fast run does not flood the window with updates it cannot show anyway.
// When the run ends, by itself, after a stop or with an error, the copy it got to is shown too.
class RunReports {
 public:
  RunReports(BackgroundWork& work, ProgressPage& page) : work_(work), page_(page) {}

  // The observer to give the run: its calls come from the run's thread.
  RunObserver Observer();
  // What the run reads before its copies, at most 25 times a second; called from any thread.
  PreparationProgress Preparing();
  // Once the run has ended, on the window's thread: the last copy built and tested, where the rate left
  // it out.
  void ShowLast();

 private:
  BackgroundWork& work_;
  ProgressPage& page_;
  std::chrono::steady_clock::time_point last_;
  bool due_ = false;  // the copy in hand is shown
  std::optional<RunStatus> built_, tested_;
  bool builtShown_ = false, testedShown_ = false;
};

}  // namespace tavrelo
