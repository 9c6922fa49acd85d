/*
 * Thins out a run's reports and posts them to the run page. built decides whether a copy is due
 * and tested follows that decision, so it must come after built for the same copy. Both keep the
 * latest status, which ShowLast shows if it was held back.
 */
#include "app/RunReports.h"

#include "app/BackgroundWork.h"
#include "app/Qt1251.h"
#include "app/pages/ProgressPage.h"

namespace tavrelo {

RunObserver RunReports::Observer() {
  RunObserver observer;
  observer.cleared = [this](const MovedFiles& moved) {
    work_.Post([&page = page_, text = Utf8(MovedFilesText(moved))] { page.ShowCleared(text); });
  };
  observer.started = [this](const CopyCount& count) {
    work_.Post([&page = page_, count] { page.ShowTotal(count); });
  };
  observer.built = [this](const RunStatus& status, std::string_view copy) {
    const auto now = std::chrono::steady_clock::now();
    // With the last shown copy at 0 ms, one at 39 ms is held back and one at 40 ms is shown.
    // Copies count from 0, so the last of 100 is 99.
    due_ =
        status.copy == 0 || status.copy + 1 == status.total || now - last_ >= std::chrono::milliseconds(40);
    last_ = due_ ? now : last_;
    built_ = status;
    builtShown_ = due_;
    if (due_) {
      // Only copy 0 brings its text, converted now because the view owns no characters.
      const QString sample = status.copy == 0 ? ToQt(copy) : QString();
      work_.Post([&page = page_, status, sample] { page.ShowBuilt(status, sample); });
    }
  };
  observer.tested = [this](const RunStatus& status) {
    tested_ = status;
    testedShown_ = due_;
    if (due_) work_.Post([&page = page_, status] { page.ShowTested(status); });
  };
  return observer;
}

PreparationProgress RunReports::Preparing() {
  struct Rate {
    std::mutex mutex;
    std::chrono::steady_clock::time_point last;
  };
  auto rate = std::make_shared<Rate>();
  return [this, rate](std::string_view what, int64_t done, int64_t total) {
    {
      // Guards the time shared by the calling threads; the start (done 0) and the end (done equal
      // to total) pass whatever the time.
      std::lock_guard lock(rate->mutex);
      const auto now = std::chrono::steady_clock::now();
      if (done != 0 && done != total && now - rate->last < std::chrono::milliseconds(40)) return;
      rate->last = now;
    }
    work_.Post([&page = page_, what = Utf8(what), done, total] { page.ShowPreparing(what, done, total); });
  };
}

void RunReports::ShowLast() {
  if (built_ && !builtShown_) page_.ShowBuilt(*built_, {});
  if (tested_ && !testedShown_) page_.ShowTested(*tested_);
}

}  // namespace tavrelo
