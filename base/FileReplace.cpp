#include "base/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/Errors.h"

namespace tavrelo {
namespace {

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

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what, int err) {
  throw IoError("Не удалось сохранить файл «" + DisplayName(path) + "»: " + what + ": " + ErrorCause(err));
}

}  // namespace

void SetReplaceFaultForTesting(std::function<bool(ReplaceStep)> failStep) {
  Fault() = std::move(failStep);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  std::string temp = path.string() + ".tmp-XXXXXX";
  int fd = Injected(ReplaceStep::kCreate) ? -1 : ::mkstemp(temp.data());
  if (fd < 0) Fail(path, "нельзя создать временный файл", errno);

  // mkstemp creates the file private to the user; give it the mode the old file had, or the usual one.
  struct stat old {};
  mode_t mode;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  auto abandon = [&](const char* what) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, what, err);
  };
  if (::fchmod(fd, mode) != 0) abandon("нельзя задать права доступа");
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = Injected(ReplaceStep::kWrite) ? -1 : ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon("ошибка записи");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (Injected(ReplaceStep::kFlush) || ::fsync(fd) != 0) abandon("ошибка записи на диск");
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "ошибка закрытия файла", err);
  }
  if (Injected(ReplaceStep::kRename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "нельзя заменить файл", err);
  }
}

}  // namespace tavrelo
