#include "base/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/Errors.h"

namespace tavrelo {

FileLock::FileLock(const std::filesystem::path& file, Wait wait) {
  descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (descriptor_ < 0) {
    throw IoError("Не удалось открыть файл блокировки «" + DisplayName(file) + "»: " + ErrorCause(errno));
  }
  const int operation = LOCK_EX | (wait == Wait::kNo ? LOCK_NB : 0);
  int result = 0;
  while ((result = ::flock(descriptor_, operation)) != 0 && errno == EINTR) {
  }
  if (result == 0) {
    held_ = true;
  } else if (errno != EWOULDBLOCK) {
    const int error = errno;
    ::close(descriptor_);
    throw IoError("Не удалось заблокировать «" + DisplayName(file) + "»: " + ErrorCause(error));
  }
}

FileLock::~FileLock() {
  // Closing the descriptor lets the lock go.
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tavrelo
