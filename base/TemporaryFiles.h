#pragma once

// The temporary files and folders the programs make while they write: "NAME.tmp-XXXXXX" beside NAME, each
// held locked (flock) by the process that made it for as long as that process works on it. One that nobody
// holds was left by a killed or failed process and may go.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

// An open temporary file or folder, locked; removed (unless Keep was called) and unlocked when destroyed.
class Temporary {
 public:
  Temporary() = default;
  Temporary(Temporary&& other) noexcept;
  Temporary& operator=(Temporary&& other) noexcept;
  ~Temporary();

  // "NAME.tmp-XXXXXX" beside "target", which need not exist; on failure an empty Temporary and errno set.
  // It gets "mode" less the umask, as a file or folder that open or mkdir creates.
  static Temporary CreateFile(const std::filesystem::path& target, unsigned mode = 0600);
  static Temporary CreateFolder(const std::filesystem::path& target, unsigned mode = 0700);
  // An unnamed file in the folder of "target" (O_TMPFILE), until LinkAs names it: nothing of it shows in
  // the folder before, and a process killed meanwhile leaves nothing. Needs no lock. Empty with errno set
  // where the file system makes no unnamed files (EOPNOTSUPP, EISDIR) or the folder cannot be written.
  static Temporary CreateUnnamedFile(const std::filesystem::path& target, unsigned mode = 0600);

  explicit operator bool() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  const std::filesystem::path& path() const { return path_; }
  // The name now belongs to someone else (renamed into place): closing must not remove it.
  void Keep() { keep_ = true; }
  // Names an unnamed file "target", which must not exist yet (EEXIST); false with errno set.
  bool LinkAs(const std::filesystem::path& target);
  // Closes the descriptor, and with it the lock; returns false with errno set when closing failed.
  bool Close();

 private:
  int descriptor_ = -1;
  std::filesystem::path path_;
  bool folder_ = false;
  bool keep_ = false;
};

// "count" letters and digits drawn at random, as mkstemp fills its XXXXXX: the part of a name of the
// program's own that makes it unlikely to be taken.
std::string RandomLetters(size_t count = 6);

// "mode" less this process's umask: the permissions open or mkdir gives.
unsigned ModeLessUmask(unsigned mode);

// Whether "name" is a temporary's name, "NAME.tmp-XXXXXX" with six letters or digits; gives NAME.
std::optional<std::string_view> TemporaryTarget(std::string_view name);

// A cut mark: the temporary beside a file that is appended to, holding the length up to which the file
// holds only whole pieces. A process killed while it appended leaves it behind; RemoveStaleTemporaries cuts
// the file back to that length before it removes the mark. Fixed width, so that a new length overwrites the
// old one in place.
std::string CutMark(uint64_t length);

// Removes from "folder" the temporary files that no process holds (and the example folder's, "demo"), after
// cutting back the file a cut mark belongs to; with "target", only the temporaries of that name. Returns how
// many went; never throws.
size_t RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view target = {});

}  // namespace tavrelo
