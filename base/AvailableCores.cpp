/*
 * Combines three limits on the cores of this process: the hardware count, the affinity mask, which
 * replaces that count when it can be read, and the smallest cgroup quota, which can only lower the
 * result. Quotas are found by walking from each listed cgroup up to its mount. A file that is
 * absent or doesn't parse becomes an empty optional on the way up, so it counts as no limit, not
 * as an error.
 */
#include "base/AvailableCores.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace tavrelo {
namespace {

// The whole text must be a number once trailing blanks and newlines are gone: "100000\n" gives
// 100000, while "max" and an empty text give nothing. "-1" does parse, and Cores turns it down.
std::optional<long long> Number(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A file that can't be opened gives an empty string, which the callers read as no quota.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A quota and its period as cores, rounded up; nothing for "no quota" (max, -1) or what does not parse.
std::optional<int> Cores(std::optional<long long> quota, std::optional<long long> period) {
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  // Adding period - 1 rounds up: 150000 over 100000 is 249999 / 100000, so 2 cores.
  return static_cast<int>(std::max<long long>(1, (*quota + *period - 1) / *period));
}

// The quota of one cgroup folder, of either version.
std::optional<int> FolderQuota(const std::filesystem::path& folder, bool version2) {
  if (version2) {
    const std::string max = FileText(folder / "cpu.max");  // "200000 100000" or "max 100000"
    const size_t blank = max.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    return Cores(Number(std::string_view(max).substr(0, blank)),
                 Number(std::string_view(max).substr(blank + 1)));
  }
  return Cores(Number(FileText(folder / "cpu.cfs_quota_us")), Number(FileText(folder / "cpu.cfs_period_us")));
}

void TakeSmaller(std::optional<int>& smallest, std::optional<int> cores) {
  if (cores && (!smallest || *cores < *smallest)) smallest = cores;
}

}  // namespace

std::optional<int> QuotaCores(std::string_view cgroupList, const std::filesystem::path& root) {
  std::optional<int> smallest;
  std::istringstream lines{std::string(cgroupList)};
  for (std::string line; std::getline(lines, line);) {
    // "0::/path" for version 2, "4:cpu,cpuacct:/path" for version 1.
    const size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    // For "4:cpu,cpuacct:/a/b" the colons are at 1 and 13, so the controllers are "cpu,cpuacct".
    // The leading slash of the path must go, because appending an absolute path to the mount would
    // replace the mount.
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::filesystem::path path = std::filesystem::path(line.substr(second + 1)).relative_path();
    std::filesystem::path mount;
    bool version2 = false;
    if (controllers.empty()) {
      version2 = true;
      // Where version 1 and 2 are mounted side by side, version 2 sits in "unified" and the root
      // has no cgroup.controllers.
      mount = std::filesystem::exists(root / "cgroup.controllers") ? root : root / "unified";
    } else {
      std::istringstream names(controllers);
      bool cpu = false;
      // Whole names are compared, so "cpuset" or "cpuacct" alone doesn't pass for "cpu".
      for (std::string name; std::getline(names, name, ',');) cpu = cpu || name == "cpu";
      if (!cpu) continue;
      mount = root / controllers;
      if (!std::filesystem::exists(mount)) mount = root / "cpu";
    }
    // The cgroup and every one above it: a parent's quota holds its children too.
    for (std::filesystem::path folder = path;; folder = folder.parent_path()) {
      TakeSmaller(smallest, FolderQuota(mount / folder, version2));
      // Tested after the read so that the mount itself is looked at too: "a/b", then "a", then the
      // empty path.
      if (folder.empty()) break;
    }
  }
  return smallest;
}

int AvailableCores() {
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t mask;
  CPU_ZERO(&mask);
  // If the call fails, the hardware count stands.
  if (::sched_getaffinity(0, sizeof mask, &mask) == 0) cores = CPU_COUNT(&mask);
  const std::optional<int> quota = QuotaCores(FileText("/proc/self/cgroup"), "/sys/fs/cgroup");
  if (quota) cores = std::min(cores, *quota);
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(cores, 1);
}

}  // namespace tavrelo
