#pragma once

// A fixed set of worker threads and one queue of tasks. The thread that owns the pool is one of its jobs:
// it runs queued tasks itself while it waits for them (RunPendingTask, ParallelFor), so a pool of one job
// starts no thread at all and runs every task on its owner, in the order posted.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavrelo {

class WorkerPool {
 public:
  // "jobs" threads at work in all, the owner included; 0 or less means all cores: the processors this
  // process may run on (AvailableCores).
  explicit WorkerPool(int jobs);
  // Runs the tasks still queued, then joins the workers.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Jobs() const { return static_cast<int>(workers_.size()) + 1; }

  // Queues a task for any thread of the pool. A task must not throw.
  void Post(std::function<void()> task);

  // Runs the oldest queued task on the calling thread; false when the queue is empty.
  bool RunPendingTask();

  // Calls body(0) .. body(count - 1), each once, on the calling thread and on the workers that are free,
  // and returns when all have returned. The workers take part ahead of the queued tasks. "body" must not
  // throw.
  void ParallelFor(size_t count, const std::function<void(size_t)>& body);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace tavrelo
