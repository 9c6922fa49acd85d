#include "base/Errors.h"

#include <cerrno>
#include <cstring>

namespace tavrelo {

std::string DisplayName(const std::filesystem::path& path) {
  return path.string();
}

std::string ErrorCause(int error) {
  switch (error) {
    case ENOENT:
      return "нет такого файла или папки";
    case EACCES:
    case EPERM:
      return "нет прав доступа";
    case ENOSPC:
    case EDQUOT:
      return "на диске нет места";
    case EISDIR:
      return "это папка";
    case ENOTDIR:
      return "часть пути не папка";
    case EROFS:
      return "диск доступен только для чтения";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case EIO:
      return "ошибка ввода-вывода";
    default:
      return std::strerror(error);
  }
}

}  // namespace tavrelo
