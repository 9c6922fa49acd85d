#include "base/FileAppend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/Errors.h"

namespace tavrelo {

using detail::FailToSave;

WholeAppends::~WholeAppends() {
  if (descriptor_ >= 0 && target_.kind != OutputTarget::Kind::kDescriptor) ::close(descriptor_);
  // mark_ goes last: the file is complete.
}

void WholeAppends::Open() {
  target_ = ResolveOutput(path_);
  opened_ = true;
  if (target_.kind == OutputTarget::Kind::kDescriptor) {
    descriptor_ = target_.descriptor;
    return;
  }
  const bool regular = target_.kind == OutputTarget::Kind::kRegularFile;
  // What a killed process half wrote goes before anything is appended after it.
  if (regular) RemoveStaleTemporaries(target_.path.parent_path(), target_.path.filename().string());
  descriptor_ = ::open(target_.path.c_str(),
                       O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | (regular ? O_CREAT : 0), 0666);
  if (descriptor_ < 0) FailToSave(path_, "нельзя открыть для записи", errno);
  if (!regular) return;
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) FailToSave(path_, "нельзя получить сведения о файле", errno);
  length_ = static_cast<uint64_t>(status.st_size);
  mark_ = Temporary::CreateFile(target_.path);
  if (!mark_ || !WriteMark()) FailToSave(path_, "нельзя создать временный файл", errno);
}

void WholeAppends::Append(std::string_view bytes) {
  if (!opened_) Open();
  if (descriptor_ < 0) FailToSave(path_, "нельзя открыть для записи", EBADF);
  if (const int error = detail::WriteAll(descriptor_, bytes); error != 0) {
    // A file cut back holds whole pieces only; a stream keeps what it got.
    // Should the cut fail, the mark still holds the length for the next process.
    if (mark_) {
      [[maybe_unused]] const int cut = ::ftruncate(descriptor_, static_cast<off_t>(length_));
    }
    FailToSave(path_, "ошибка записи", error);
  }
  if (!mark_) return;
  length_ += bytes.size();
  // Should this fail, a later cut goes back one piece too far, never into the middle of one.
  WriteMark();
}

bool WholeAppends::WriteMark() {
  // The same width in place of the old one.
  const std::string mark = CutMark(length_);
  return ::pwrite(mark_.descriptor(), mark.data(), mark.size(), 0) == static_cast<ssize_t>(mark.size());
}

}  // namespace tavrelo
