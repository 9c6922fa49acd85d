/*
 * Runs tasks from one queue, guarded by mutex_, on the workers and on threads that call in. Post
 * adds at the back and ParallelFor puts its helpers at the front, while Work and RunPendingTask
 * both take from the front. Tasks run with the mutex released, so they may post more.
 */
#include "base/WorkerPool.h"

#include "base/AvailableCores.h"

#include <atomic>
#include <memory>
#include <utility>

namespace tavrelo {

WorkerPool::WorkerPool(int jobs) {
  if (jobs <= 0) jobs = AvailableCores();
  workers_.reserve(static_cast<size_t>(jobs - 1));
  for (int i = 1; i < jobs; ++i) workers_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    // Set under the mutex, or a worker between its check and its sleep could miss the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  // With one job there are no workers, so whatever is still queued runs here.
  while (RunPendingTask()) {
  }
}

void WorkerPool::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

bool WorkerPool::RunPendingTask() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  task();
  return true;
}

void WorkerPool::Work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // Queued tasks are finished before the workers leave: their owners may be waiting for them.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

void WorkerPool::ParallelFor(size_t count, const std::function<void(size_t)>& body) {
  if (count == 0) return;
  // Shared with the helper tasks, which may start after this call has returned: a late helper finds no
  // index left and never touches "body".
  struct Shared {
    std::atomic<size_t> next{0};
    size_t done = 0;  // guarded by mutex
    std::mutex mutex;
    std::condition_variable finished;
  };
  auto shared = std::make_shared<Shared>();
  const size_t total = count;
  auto work = [shared, total, &body] {
    size_t finished = 0;
    // fetch_add hands each index to one thread only.
    for (size_t i; (i = shared->next.fetch_add(1)) < total;) {
      body(i);
      ++finished;
    }
    if (finished == 0) return;
    std::lock_guard lock(shared->mutex);
    shared->done += finished;
    if (shared->done == total) shared->finished.notify_all();
  };
  // The caller takes part too, so 3 indexes need at most 2 helpers.
  const size_t helpers = std::min(workers_.size(), count - 1);
  if (helpers > 0) {
    {
      std::lock_guard lock(mutex_);
      for (size_t i = 0; i < helpers; ++i) tasks_.emplace_front(work);
    }
    if (helpers == 1) {
      wake_.notify_one();
    } else {
      wake_.notify_all();
    }
  }
  work();
  std::unique_lock lock(shared->mutex);
  // The caller may run out of indexes while helpers are still inside "body", so it waits for
  // completed calls, not claimed ones.
  shared->finished.wait(lock, [&] { return shared->done == total; });
}

}  // namespace tavrelo
