#include "base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tavrelo {
namespace {

TEST(WorkerPoolTest, OneJobRunsEverythingOnItsOwnerInOrder) {
  WorkerPool pool(1);
  EXPECT_EQ(pool.Jobs(), 1);
  std::vector<int> order;
  const auto owner = std::this_thread::get_id();
  for (int i = 0; i < 3; ++i) {
    pool.Post([&order, i, owner] {
      EXPECT_EQ(std::this_thread::get_id(), owner);
      order.push_back(i);
    });
  }
  EXPECT_TRUE(pool.RunPendingTask());
  pool.ParallelFor(2, [&order](size_t i) { order.push_back(10 + static_cast<int>(i)); });
  while (pool.RunPendingTask()) {
  }
  EXPECT_EQ(order, (std::vector<int>{0, 10, 11, 1, 2}));
  EXPECT_GE(WorkerPool(0).Jobs(), 1);  // all cores
}

// Every index is run once, also while the workers are busy with long tasks, and the tasks still queued
// when the pool goes are run.
TEST(WorkerPoolTest, ParallelForAndPostedTasksAllRunOnce) {
  std::atomic<int> tasks{0};
  {
    WorkerPool pool(4);
    for (int round = 0; round < 50; ++round) {
      pool.Post([&tasks] {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        ++tasks;
      });
      std::vector<std::atomic<int>> hits(1 + round % 17);
      pool.ParallelFor(hits.size(), [&hits](size_t i) { ++hits[i]; });
      for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
    }
  }
  EXPECT_EQ(tasks.load(), 50);
}

}  // namespace
}  // namespace tavrelo
