#pragma once

// How long work leaves the window free, decided once for the whole program: work that can take more
// than a moment (a generation run, a comparison of long texts) runs on a worker thread and reports to the
// window through queued calls. The window keeps repainting, "Остановить" acts at once, and no command of
// the user's can run in the middle of the work, as it could if the work let events be processed between
// its steps. While work runs, the window offers nothing that changes the work's input: the run page is
// the only page shown during a run, and "Сравнить" stays disabled during a comparison (whose result is
// dropped when a text is edited or loaded meanwhile).

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "app/Qt1251.h"

class QThread;

namespace tavrelo {

// What a piece of work gave: its result, or the message of the error it threw.
template <typename Result>
struct WorkOutcome {
  Result result{};
  QString error;  // empty when the work succeeded
  bool ok() const { return error.isEmpty(); }
};

class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundWork(QObject* parent = nullptr);
  // Waits for work that is still running.
  ~BackgroundWork() override;

  // Runs "compute" on a worker thread and then "done" with its outcome on this object's thread, after
  // every call the work posted; an exception that "compute" throws becomes the outcome's error. A request
  // made while work runs waits for it and replaces the request that was waiting before: only the latest
  // runs, so a burst of edits costs one more run, not one each.
  template <typename Result>
  void Compute(std::function<Result()> compute, std::function<void(WorkOutcome<Result>&)> done) {
    auto outcome = std::make_shared<WorkOutcome<Result>>();
    Request request{[outcome, compute = std::move(compute)] {
                      try {
                        outcome->result = compute();
                      } catch (const std::exception& e) {
                        outcome->error = Utf8(e.what());
                      }
                    },
                    [outcome, done = std::move(done)] { done(*outcome); }};
    if (busy()) {
      waiting_ = std::make_unique<Request>(std::move(request));
    } else {
      Start(std::move(request));
    }
  }
  bool busy() const { return thread_ != nullptr; }

  // Runs "call" on this object's thread, after the calls posted before it: for the work's reports.
  void Post(std::function<void()> call);

 private:
  struct Request {
    std::function<void()> work;  // must not throw
    std::function<void()> done;
  };
  void Start(Request request);

  QThread* thread_ = nullptr;
  std::unique_ptr<Request> waiting_;
};

}  // namespace tavrelo
