#pragma once

// One writer at a time between processes: an exclusive lock (flock) on a file of its own beside what it
// guards, so that the guarded file may be replaced by a rename while the lock holds. Released when the
// lock goes, or when the process ends however it ends.

#include <filesystem>

namespace tavrelo {

class FileLock {
 public:
  enum class Wait { kUntilFree, kNo };

  // Locks "file" (made when missing). With kUntilFree waits for another holder to let go; with kNo returns
  // at once, held() telling whether the lock was had. Throws IoError naming the file when it cannot be
  // made or locked at all.
  FileLock(const std::filesystem::path& file, Wait wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }

 private:
  int descriptor_ = -1;
  bool held_ = false;
};

}  // namespace tavrelo
