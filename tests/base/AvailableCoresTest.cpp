#include "base/AvailableCores.h"

#include <sched.h>

#include <gtest/gtest.h>

#include "base/WorkerPool.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

// A process limited to some processors (taskset, a container's cpuset) counts those as all cores.
TEST(AvailableCoresTest, TheAffinityMaskCounts) {
  cpu_set_t before;
  ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  const int cores = AvailableCores();
  const int jobs = WorkerPool(0).Jobs();
  ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(cores, 1);
  EXPECT_EQ(jobs, 1);
}

// A cgroup's CPU quota, of either version, in the process's cgroup or one above it: the smallest counts,
// rounded up; "max" and -1 are none.
TEST(AvailableCoresTest, ACgroupQuotaCounts) {
  test::TempHome root;
  root.Write("cgroup.controllers", "cpu\n");
  root.Write("cpu.max", "max 100000\n");
  root.Write("box/cpu.max", "250000 100000\n");
  root.Write("box/app/cpu.max", "max 100000\n");
  root.Write("cpu,cpuacct/cpu.cfs_quota_us", "-1\n");
  root.Write("cpu,cpuacct/cpu.cfs_period_us", "100000\n");
  root.Write("cpu,cpuacct/old/cpu.cfs_quota_us", "150000\n");
  root.Write("cpu,cpuacct/old/cpu.cfs_period_us", "100000\n");
  struct Case {
    const char* cgroups;
    std::optional<int> cores;
  } cases[] = {
      {"0::/box/app\n", 3},                  // the parent's 2.5 cores, rounded up
      {"0::/\n", std::nullopt},              // no quota
      {"4:cpu,cpuacct:/old\n", 2},           // version 1
      {"4:memory:/old\n", std::nullopt},     // not the cpu controller
      {"0::/box\n4:cpu,cpuacct:/old\n", 2},  // both: the smaller
      {"garbage", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotaCores(c.cgroups, root.path()), c.cores) << c.cgroups;
}

}  // namespace
}  // namespace tavrelo
