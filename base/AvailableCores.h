#pragma once

// How many processors this process may run on: the machine's, less those its affinity mask leaves out
// (taskset, a container's cpuset), less what a cgroup's CPU quota allows (a container limited to two cores
// of fifteen). "All cores" means these.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tavrelo {

// At least 1.
int AvailableCores();

// The cores a cgroup quota allows, rounded up; nullopt without a quota. "cgroupList" is the text of
// /proc/self/cgroup, "root" the mount of the cgroup file systems (/sys/fs/cgroup): version 2's cpu.max and
// version 1's cpu.cfs_quota_us and cpu.cfs_period_us are read in the process's cgroup and every one above
// it, and the smallest quota counts.
std::optional<int> QuotaCores(std::string_view cgroupList, const std::filesystem::path& root);

}  // namespace tavrelo
