#pragma once

// How long work leaves the window free, decided once for the whole program: work that can take more
// than a moment (a generation run, a comparison of long texts) runs on a worker thread and reports to the
// window through queued calls. The window keeps repainting, "Остановить" acts at once, and no command of
// the user's can run in the middle of the work, as it could if the work let events be processed between
// its steps. While work runs, the window offers nothing that changes the work's input: the run page is
// the only page shown during a run, and "Сравнить" stays disabled during a comparison.

#include <QObject>
#include <functional>

class QThread;

namespace tavrelo {

class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundWork(QObject* parent = nullptr);
  // Waits for work that is still running.
  ~BackgroundWork() override;

  // Runs "work" on a new thread; "done" runs on this object's thread after it has returned and after every
  // call it posted. Does nothing while work is running. "work" must not throw.
  void Start(std::function<void()> work, std::function<void()> done);
  bool busy() const { return thread_ != nullptr; }

  // Runs "call" on this object's thread, after the calls posted before it: for the work's reports.
  void Post(std::function<void()> call);

 private:
  QThread* thread_ = nullptr;
};

}  // namespace tavrelo
