#include "base/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "base/ProgramFolder.h"

namespace tavrelo {
namespace {

constexpr std::string_view kSuffix = ".tmp-";
constexpr size_t kRandomLetters = 6;  // mkstemp's XXXXXX
constexpr std::string_view kCutMarkWord = "tavrelo-cut ";
constexpr size_t kCutMarkDigits = 20;

std::string Pattern(const std::filesystem::path& target) {
  return target.string() + std::string(kSuffix) + std::string(kRandomLetters, 'X');
}

// Locks the descriptor for this process; a stale temporary's cleaner asks for the same lock without waiting.
bool Lock(int descriptor, bool wait) {
  while (::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The length a cut mark holds, when "bytes" is one.
std::optional<uint64_t> CutLength(std::string_view bytes) {
  if (bytes.size() != kCutMarkWord.size() + kCutMarkDigits + 1 || !bytes.starts_with(kCutMarkWord) ||
      bytes.back() != '\n') {
    return std::nullopt;
  }
  uint64_t length = 0;
  const char* digits = bytes.data() + kCutMarkWord.size();
  const auto [end, ec] = std::from_chars(digits, digits + kCutMarkDigits, length);
  if (ec != std::errc() || end != digits + kCutMarkDigits) return std::nullopt;
  return length;
}

// A stale cut mark's file cut back to the length it holds, when it is longer.
void CutBack(int mark, const std::filesystem::path& file) {
  std::string bytes(kCutMarkWord.size() + kCutMarkDigits + 2, '\0');
  const ssize_t read = ::pread(mark, bytes.data(), bytes.size(), 0);
  if (read < 0) return;
  bytes.resize(static_cast<size_t>(read));
  const std::optional<uint64_t> length = CutLength(bytes);
  struct stat status {};
  if (!length || ::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  if (static_cast<uint64_t>(status.st_size) > *length) {
    [[maybe_unused]] const int ignored = ::truncate(file.c_str(), static_cast<off_t>(*length));
  }
}

}  // namespace

Temporary::Temporary(Temporary&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      folder_(other.folder_),
      keep_(other.keep_) {}

Temporary& Temporary::operator=(Temporary&& other) noexcept {
  if (this != &other) {
    Temporary old(std::move(*this));  // what this held goes at the end of the block
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
    folder_ = other.folder_;
    keep_ = other.keep_;
  }
  return *this;
}

Temporary::~Temporary() {
  if (descriptor_ < 0) return;
  // Removed while still locked, so that no cleaner sees it unlocked first.
  if (!keep_ && !path_.empty()) {
    std::error_code ec;
    if (folder_) {
      std::filesystem::remove_all(path_, ec);
    } else {
      ::unlink(path_.c_str());
    }
  }
  ::close(descriptor_);
}

std::string RandomLetters(size_t count) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string letters(count, ' ');
  for (char& letter : letters) letter = kLetters[random() % kLetters.size()];
  return letters;
}

Temporary Temporary::CreateFile(const std::filesystem::path& target, unsigned mode) {
  Temporary made;
  std::string name = Pattern(target);
  // As mkstemp does, but with the mode given: a file written for the user needs no chmod afterwards.
  int descriptor = -1;
  for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
    name.replace(name.size() - kRandomLetters, kRandomLetters, RandomLetters(kRandomLetters));
    descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (descriptor < 0 && errno != EEXIST) return made;
  }
  if (descriptor < 0) return made;
  made.descriptor_ = descriptor;
  made.path_ = name;
  if (!Lock(descriptor, true)) {
    const int error = errno;
    made = Temporary();
    errno = error;
  }
  return made;
}

Temporary Temporary::CreateFolder(const std::filesystem::path& target, unsigned mode) {
  Temporary made;
  std::string name = Pattern(target);
  if (::mkdtemp(name.data()) == nullptr) return made;
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // mkdtemp makes the folder private to the user.
  if (descriptor < 0 || !Lock(descriptor, true) ||
      (mode != 0700 && ::fchmod(descriptor, static_cast<mode_t>(ModeLessUmask(mode))) != 0)) {
    const int error = errno;
    if (descriptor >= 0) ::close(descriptor);
    ::rmdir(name.c_str());
    errno = error;
    return made;
  }
  made.descriptor_ = descriptor;
  made.path_ = name;
  made.folder_ = true;
  return made;
}

Temporary Temporary::CreateUnnamedFile(const std::filesystem::path& target, unsigned mode) {
  Temporary made;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  made.descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
  return made;
}

bool Temporary::LinkAs(const std::filesystem::path& target) {
  // Linking a descriptor itself may take a capability the process lacks; its name in /proc does not. After
  // the first refusal (or a missing folder, which /proc serves as well) every link goes through /proc.
  static std::atomic<bool> descriptorLinkRefused{false};
  if (!descriptorLinkRefused.load(std::memory_order_relaxed)) {
    if (::linkat(descriptor_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    descriptorLinkRefused.store(true, std::memory_order_relaxed);
  }
  const std::string name = "/proc/self/fd/" + std::to_string(descriptor_);
  return ::linkat(AT_FDCWD, name.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool Temporary::Close() {
  const int descriptor = std::exchange(descriptor_, -1);
  if (descriptor < 0) return true;
  return ::close(descriptor) == 0;
}

unsigned ModeLessUmask(unsigned mode) {
  // umask can only be read by setting it; read once, before any thread of the program could make a file.
  static const mode_t mask = [] {
    const mode_t old = ::umask(0);
    ::umask(old);
    return old;
  }();
  return mode & ~static_cast<unsigned>(mask);
}

std::optional<std::string_view> TemporaryTarget(std::string_view name) {
  if (name.size() <= kSuffix.size() + kRandomLetters) return std::nullopt;
  const std::string_view letters = name.substr(name.size() - kRandomLetters);
  for (char c : letters) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return std::nullopt;
  }
  const std::string_view target = name.substr(0, name.size() - kRandomLetters - kSuffix.size());
  if (name.substr(target.size(), kSuffix.size()) != kSuffix) return std::nullopt;
  return target;
}

std::string CutMark(uint64_t length) {
  char digits[kCutMarkDigits + 1];
  std::snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(length));
  return std::string(kCutMarkWord) + digits + "\n";
}

size_t RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view only) {
  size_t removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<std::string_view> target = TemporaryTarget(name);
    if (!target || (!only.empty() && *target != only)) continue;
    std::error_code statusError;
    const auto status = it->symlink_status(statusError);
    // Folders only as the example project's copy is made: a folder of the user's is never removed.
    const bool isFolder = std::filesystem::is_directory(status) && *target == kDemoFolderName;
    if (statusError || !(isFolder || std::filesystem::is_regular_file(status))) continue;
    const int descriptor =
        ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (isFolder ? O_DIRECTORY : 0));
    if (descriptor < 0) continue;
    if (Lock(descriptor, false)) {
      if (isFolder) {
        std::error_code removeError;
        removed += std::filesystem::remove_all(it->path(), removeError) > 0 ? 1 : 0;
      } else {
        CutBack(descriptor, folder / *target);
        removed += ::unlink(it->path().c_str()) == 0 ? 1 : 0;
      }
    }
    ::close(descriptor);
  }
  return removed;
}

}  // namespace tavrelo
