#include "base/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "base/TemporaryFiles.h"

namespace tavrelo {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

std::function<bool(ReplaceStep)>& Fault() {
  static std::function<bool(ReplaceStep)> fault;
  return fault;
}

// True when the test hook wants this step to fail; errno is set as the failing call would set it.
bool Injected(ReplaceStep step) {
  if (!Fault() || !Fault()(step)) return false;
  errno = step == ReplaceStep::kWrite ? ENOSPC : EIO;
  return true;
}

using detail::FailToSave;

// The descriptor of this process that a name stands for: /dev/stdout, /dev/stderr, /dev/fd/N and
// /proc/self/fd/N. Opening such a name again would start at the beginning of a file that standard output
// is redirected to; writing to the descriptor itself goes on where the output stands.
std::optional<int> OwnDescriptor(const std::filesystem::path& path) {
  const std::string name = path.lexically_normal().string();
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(folder)) continue;
    int descriptor = -1;
    const char* digits = name.data() + folder.size();
    const auto [end, ec] = std::from_chars(digits, name.data() + name.size(), descriptor);
    if (ec == std::errc() && end == name.data() + name.size() && descriptor >= 0) return descriptor;
  }
  return std::nullopt;
}

void WriteDirectly(const std::filesystem::path& path, const OutputTarget& target, std::string_view bytes) {
  int descriptor = target.descriptor;
  if (target.kind == OutputTarget::Kind::kStream) {
    // No O_CREAT and no O_TRUNC: the FIFO or the device is there, and nothing of it is replaced.
    descriptor = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) FailToSave(path, "нельзя открыть для записи", errno);
  }
  const int error = detail::WriteAll(descriptor, bytes);
  if (target.kind == OutputTarget::Kind::kStream && ::close(descriptor) != 0 && error == 0) {
    FailToSave(path, "ошибка закрытия", errno);
  }
  if (error != 0) FailToSave(path, "ошибка записи", error);
}

// Writes all of "bytes" to a new file's descriptor and, when asked, forces them to disk.
void WriteAndFlush(const std::filesystem::path& path, int descriptor, std::string_view bytes,
                   Durability durability) {
  if (const int error = detail::WriteAll(descriptor, bytes); error != 0)
    FailToSave(path, "ошибка записи", error);
  if (durability == Durability::kFlushed && (Injected(ReplaceStep::kFlush) || ::fsync(descriptor) != 0)) {
    FailToSave(path, "ошибка записи на диск", errno);
  }
}

// The new bytes over the old ones of the file itself, so that every name it has keeps it: once they are
// whole in "temporary" (whose copy they are), the file is rewritten from the start and cut to their length.
// A write that fails there leaves the file half old, half new: the temporary file then stays, whole, and
// the error names it.
void WriteThrough(const std::filesystem::path& path, const OutputTarget& target, std::string_view bytes,
                  Durability durability, Temporary& temporary) {
  if (const int error = detail::WriteOver(target.path, bytes, durability); error != 0) {
    temporary.Keep();
    FailToSave(path,
               "ошибка записи; новое содержимое целиком сохранено в «" + DisplayName(temporary.path()) + "»",
               error);
  }
}

void Replace(const std::filesystem::path& path, const OutputTarget& target, std::string_view bytes,
             Durability durability) {
  const std::filesystem::path& file = target.path;
  // As shell redirection does: a file protected from the user is not replaced behind the protection.
  if (target.mode >= 0 && ::access(file.c_str(), W_OK) != 0 && errno == EACCES) {
    FailToSave(path, "нет прав на запись в файл", EACCES);
  }
  Temporary temporary = Injected(ReplaceStep::kCreate) ? Temporary() : Temporary::CreateFile(file, 0666);
  if (!temporary) FailToSave(path, "нельзя создать временный файл", errno);
  // Where the owner cannot be kept, or the file has other names, the file is written through rather than
  // replaced by a file of another owner.
  bool keepsOwner = true;
  if (const int error = detail::TakeModeAndOwner(temporary.descriptor(), target, keepsOwner); error != 0)
    FailToSave(path, "нельзя задать права доступа", error);
  WriteAndFlush(path, temporary.descriptor(), bytes, durability);
  if (target.names > 1 || !keepsOwner) {
    WriteThrough(path, target, bytes, durability, temporary);
    return;  // the temporary file goes with "temporary"
  }
  if (Injected(ReplaceStep::kRename) || ::rename(temporary.path().c_str(), file.c_str()) != 0) {
    FailToSave(path, "нельзя заменить файл", errno);
  }
  temporary.Keep();
  // Some file systems report a failed write only here; the new file then stands, but the caller hears it.
  if (!temporary.Close()) FailToSave(path, "ошибка закрытия файла", errno);
}

// A new file is written unnamed in its folder and named once whole: no temporary name shows in the folder
// and a process killed meanwhile leaves nothing. False, with nothing named, where the file system makes no
// unnamed files or the file cannot be named (the name was taken meanwhile); Replace writes it then.
bool WriteNew(const std::filesystem::path& path, const OutputTarget& target, std::string_view bytes,
              Durability durability) {
  if (Injected(ReplaceStep::kCreate)) FailToSave(path, "нельзя создать временный файл", errno);
  Temporary file = Temporary::CreateUnnamedFile(target.path, 0666);
  if (!file) return false;
  WriteAndFlush(path, file.descriptor(), bytes, durability);
  if (Injected(ReplaceStep::kRename)) FailToSave(path, "нельзя создать файл", errno);
  if (!file.LinkAs(target.path)) return false;
  if (!file.Close()) FailToSave(path, "ошибка закрытия файла", errno);
  return true;
}

}  // namespace

namespace detail {

void FailToSave(const std::filesystem::path& path, const std::string& what, int err) {
  throw IoError("Не удалось сохранить файл «" + DisplayName(path) + "»: " + what +
                (err != 0 ? ": " + ErrorCause(err) : std::string()));
}

int TakeModeAndOwner(int descriptor, const OutputTarget& target, bool& keepsOwner) {
  keepsOwner = true;
  if (target.mode < 0) return 0;
  // The mode of the file it replaces, which the umask may have cut.
  if (static_cast<unsigned>(target.mode) != ModeLessUmask(0666) &&
      ::fchmod(descriptor, static_cast<mode_t>(target.mode)) != 0) {
    return errno;
  }
  // And its owner and group (root rewriting a user's file).
  struct stat made {};
  if (::fstat(descriptor, &made) == 0 && (made.st_uid != target.owner || made.st_gid != target.group))
    keepsOwner = ::fchown(descriptor, target.owner, target.group) == 0;
  return 0;
}

int WriteOver(const std::filesystem::path& file, std::string_view bytes, Durability durability) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return errno;
  int error = WriteAll(descriptor, bytes);
  if (error == 0 && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && durability == Durability::kFlushed && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

int WriteAll(int descriptor, std::string_view bytes) {
  const bool fail = Injected(ReplaceStep::kWrite);
  if (fail) bytes = bytes.substr(0, bytes.size() / 2);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(descriptor, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return fail ? ENOSPC : 0;
}

}  // namespace detail

void SetReplaceFaultForTesting(std::function<bool(ReplaceStep)> failStep) {
  Fault() = std::move(failStep);
}

bool NameOneFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {
  }, second{};
  const bool firstThere = ::stat(a.c_str(), &first) == 0, secondThere = ::stat(b.c_str(), &second) == 0;
  if (firstThere && secondThere) {
    return S_ISREG(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  if (firstThere != secondThere) return false;
  std::error_code ec;
  const std::filesystem::path one = std::filesystem::weakly_canonical(std::filesystem::absolute(a), ec);
  if (ec) return false;
  const std::filesystem::path other = std::filesystem::weakly_canonical(std::filesystem::absolute(b), ec);
  return !ec && one == other;
}

OutputTarget ResolveOutput(const std::filesystem::path& path) {
  if (path.empty()) FailToSave(path, "не указано имя", 0);
  std::filesystem::path current = path;
  for (int links = 0;; ++links) {
    if (const std::optional<int> descriptor = OwnDescriptor(current)) {
      const int flags = ::fcntl(*descriptor, F_GETFL);
      if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) FailToSave(path, "не открыт для записи", EBADF);
      return {OutputTarget::Kind::kDescriptor, current, *descriptor};
    }
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      // A new file; a missing folder is said when the temporary file cannot be made there.
      if (errno == ENOENT) return {OutputTarget::Kind::kRegularFile, current};
      FailToSave(path, "нельзя получить сведения о файле", errno);
    }
    if (S_ISLNK(status.st_mode)) {
      if (links == kMaxLinks) FailToSave(path, "слишком много символических ссылок (ссылки по кругу?)", 0);
      std::error_code ec;
      const std::filesystem::path link = std::filesystem::read_symlink(current, ec);
      if (ec) FailToSave(path, "нельзя прочитать символическую ссылку", ec.value());
      current = link.is_absolute() ? link : current.parent_path() / link;
      continue;
    }
    if (S_ISREG(status.st_mode)) {
      return {OutputTarget::Kind::kRegularFile,
              current,
              -1,
              static_cast<int>(status.st_mode & 07777),
              status.st_uid,
              status.st_gid,
              status.st_nlink};
    }
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return {OutputTarget::Kind::kStream, current};
    if (S_ISDIR(status.st_mode)) FailToSave(path, "это папка, а не файл", 0);
    FailToSave(path, "это не обычный файл, а блочное устройство или сокет: заменять его нельзя", 0);
  }
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
  const OutputTarget target = ResolveOutput(path);
  if (target.kind != OutputTarget::Kind::kRegularFile) {
    WriteDirectly(path, target, bytes);
  } else if (target.mode >= 0 || !WriteNew(path, target, bytes, durability)) {
    Replace(path, target, bytes, durability);
  }
}

}  // namespace tavrelo
