#pragma once

// How every file the programs write is written. One rule decides from what the name is now, as cp,
// sort -o and editors do: a regular file is replaced whole through a temporary file and a rename, so that a
// failure leaves the old file as it was, and a new name is written as an unnamed file that gets its name
// once whole; a symbolic link is followed and its target replaced; a FIFO, a character device or a
// descriptor of this process (/dev/stdout) is written directly; a folder or any other special file is
// refused. Nothing that is not a regular file is ever replaced. A regular file the user may not write is
// refused, as shell redirection refuses it; one with other names (hard links) is written through, so that
// every name keeps it (see WriteOutputFile for what a failure then leaves); a replaced file keeps its owner
// and group.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tavrelo {

// What a name stands for as an output (see ResolveOutput).
struct OutputTarget {
  enum class Kind {
    kRegularFile,  // an existing regular file or a new one: replaced through a temporary file
    kStream,       // a FIFO or a character device: opened and written as it is
    kDescriptor,   // /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N: this process's descriptor
  };
  Kind kind = Kind::kRegularFile;
  std::filesystem::path path;  // the name with every symbolic link followed
  int descriptor = -1;         // kDescriptor
  int mode = -1;               // kRegularFile: the permissions of the file there, -1 for a new one
  // kRegularFile, for one that is there: its owner and group, and how many names it has.
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t names = 0;
};

// Follows symbolic links (a relative one from its own folder, at most 40) and says how the name is written.
// Throws IoError naming "path" for a folder, a block device, a socket, a loop of links, or a name that
// cannot be looked at.
OutputTarget ResolveOutput(const std::filesystem::path& path);

// Whether two names stand for one regular file: the same file through links or hard links, or the same
// name of one that is not there yet. Devices and FIFOs do not count: two outputs may share /dev/null.
bool NameOneFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether a replaced file is forced to disk before it takes the old one's place: yes for the files that
// hold the user's work, no for the many articles of a run, which a crash of the machine may cost but a
// killed or failed program never leaves half written.
enum class Durability { kFlushed, kUnflushed };

// Writes "bytes" as the output "path" (see ResolveOutput). A regular file is written to a temporary file
// in its folder, renamed over it and keeps the permissions, the owner and the group of the file it
// replaces; a new one is written unnamed in its folder (where the file system can) and then named. Any
// failure removes the temporary file, leaves the old file exactly as it was, or no file at all, and throws
// IoError naming "path". A file the user has no right to write is refused before anything is written. A
// file of several names, or one whose owner cannot be kept in a new file, is written through instead: the
// new bytes are whole in a temporary file first, then copied over the old ones, which stay until then; a
// failure while copying leaves the file half written and the temporary file, whole, named in the error.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                     Durability durability = Durability::kFlushed);

// Test seam: the steps of writing a file, and a hook that makes a step fail as a full or broken disk would.
// A failing write writes half of its bytes first, as a disk that fills up does.
enum class ReplaceStep { kCreate, kWrite, kFlush, kRename };
// "failStep" is asked before each step; true makes that step fail. An empty function clears the hook.
void SetReplaceFaultForTesting(std::function<bool(ReplaceStep)> failStep);

namespace detail {
// Throws the IoError of a file that could not be saved: what went wrong, and the cause when "err" is set.
[[noreturn]] void FailToSave(const std::filesystem::path& path, const std::string& what, int err);
// Writes all of "bytes" to the descriptor, asking the test hook first; returns 0 or the error number.
int WriteAll(int descriptor, std::string_view bytes);
// Gives a new file the mode, owner and group of the regular file "target" stands for (nothing for a new
// target). Returns 0 or the error number of the mode; "keepsOwner" says whether the owner could be kept.
int TakeModeAndOwner(int descriptor, const OutputTarget& target, bool& keepsOwner);
// "bytes" over the file's own bytes, from the start, cut to their length and, when asked, forced to disk,
// so that every name the file has keeps them; 0 or the error number.
int WriteOver(const std::filesystem::path& file, std::string_view bytes, Durability durability);
}  // namespace detail

}  // namespace tavrelo
