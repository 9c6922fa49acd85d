#include "base/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

std::optional<struct stat> StatusOf(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// The nearest folder at or above "path" that exists.
fs::path ExistingAncestor(fs::path path) {
  while (!StatusOf(path) && path.has_relative_path()) path = path.parent_path();
  return path;
}

// A folder of the user's own, made when missing (0700, as the trash wants it); a symbolic link or a folder
// of somebody else's does not do.
bool PrivateFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  const auto status = StatusOf(folder);
  return status && S_ISDIR(status->st_mode) && status->st_uid == ::getuid();
}

struct TrashFolders {
  fs::path files, info;
  fs::path top;  // of a file system's own trash, which records places relative to it; empty for the home's
};

std::optional<TrashFolders> UsableTrash(const fs::path& trash, const fs::path& top) {
  std::error_code ec;
  fs::create_directories(trash.parent_path(), ec);
  if (!PrivateFolder(trash) || !PrivateFolder(trash / "files") || !PrivateFolder(trash / "info")) return {};
  return TrashFolders{trash / "files", trash / "info", top};
}

// The trash of the file system "folder" lies on (see MoveFilesAway), made when missing.
std::optional<TrashFolders> TrashOf(const fs::path& folder, dev_t device, const TrashPlaces& places) {
  if (places.homeTrash.empty()) return {};
  // Followed through links: a data folder that is a link to another disk puts the trash there.
  struct stat home {};
  if (::stat(ExistingAncestor(places.homeTrash).c_str(), &home) == 0 && home.st_dev == device) {
    return UsableTrash(places.homeTrash, {});
  }
  if (!places.topFolderTrash) return {};
  fs::path top = folder;
  while (top.has_relative_path()) {
    const auto parent = StatusOf(top.parent_path());
    if (!parent || parent->st_dev != device) break;
    top = top.parent_path();
  }
  const std::string uid = std::to_string(::getuid());
  // An administrator's $topdir/.Trash counts only as a real folder with the sticky bit.
  if (const auto shared = StatusOf(top / ".Trash");
      shared && S_ISDIR(shared->st_mode) && (shared->st_mode & S_ISVTX) != 0) {
    if (auto trash = UsableTrash(top / ".Trash" / uid, top)) return trash;
  }
  return UsableTrash(top / (".Trash-" + uid), top);
}

std::string PercentEncoded(const std::string& bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      out += code;
    }
  }
  return out;
}

std::string LocalTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Where the files go: a name free in the trash, its .trashinfo already written (which reserves the name),
// or a free name beside the folder.
struct Destination {
  fs::path item;
  fs::path info;  // empty outside a trash
};

std::optional<Destination> ReserveInTrash(const TrashFolders& trash, const fs::path& folder) {
  const std::string name = folder.filename().string();
  const fs::path place = trash.top.empty() ? folder : folder.lexically_relative(trash.top);
  const std::string record = "[Trash Info]\nPath=" + PercentEncoded(place.string()) +
                             "\nDeletionDate=" + LocalTime("%Y-%m-%dT%H:%M:%S") + "\n";
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = n == 1 ? name : name + "." + std::to_string(n);
    const fs::path info = trash.info / (candidate + ".trashinfo");
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    const bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || StatusOf(trash.files / candidate)) {
      ::unlink(info.c_str());
      if (!written || !closed) return std::nullopt;
      continue;  // an item without its record: the name is taken all the same
    }
    return Destination{trash.files / candidate, info};
  }
  return std::nullopt;
}

Destination ReserveBeside(const fs::path& folder) {
  const fs::path earlier = folder.parent_path() / (folder.filename().string() + "-earlier");
  std::error_code ec;
  fs::create_directories(earlier, ec);
  if (ec) {
    throw IoError("Не удалось создать папку «" + DisplayName(earlier) +
                  "» для прежних статей: " + ErrorCause(ec.value()));
  }
  const std::string stamp = LocalTime("%Y-%m-%d %H-%M-%S");
  for (int n = 1;; ++n) {
    // Made empty, which reserves the name; the folder moved there takes its place.
    const fs::path item = earlier / (n == 1 ? stamp : stamp + " (" + std::to_string(n) + ")");
    if (::mkdir(item.c_str(), 0700) == 0) return Destination{item, {}};
    if (errno != EEXIST) {
      throw IoError("Не удалось создать папку «" + DisplayName(item) +
                    "» для прежних статей: " + ErrorCause(errno));
    }
  }
}

// The files of "folder" moved to "destination": the folder itself renamed there and made again empty,
// when it holds no subfolder (which would pass through the trash on their way back); else, or where the
// folder cannot be renamed (a mount point), the files one by one into a folder made for them. False, with
// nothing moved and nothing left behind, when not even the first move can be made (another file system);
// throws IoError when the files are moved but the folder cannot be made again, or only some could move.
bool MoveInto(const fs::path& folder, const struct stat& status, bool hasSubfolders,
              const Destination& destination) {
  if (!hasSubfolders && ::rename(folder.c_str(), destination.item.c_str()) == 0) {
    // As it was: its owner and group where they can be kept, and its permissions.
    if (::mkdir(folder.c_str(), 0700) != 0) {
      throw IoError("Прежние статьи перенесены в «" + DisplayName(destination.item) + "», но папку «" +
                    DisplayName(folder) + "» не удалось создать снова: " + ErrorCause(errno));
    }
    (void)!::lchown(folder.c_str(), status.st_uid, status.st_gid);
    (void)!::chmod(folder.c_str(), status.st_mode & 07777);
    return true;
  }
  const bool made = ::mkdir(destination.item.c_str(), 0700) == 0 || errno == EEXIST;
  if (!made) return false;
  // Named first: a folder read while it changes may skip entries.
  std::vector<fs::path> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (!fs::is_directory(it->symlink_status(statusError))) names.push_back(it->path().filename());
  }
  size_t moved = 0;
  for (const fs::path& name : names) {
    if (::rename((folder / name).c_str(), (destination.item / name).c_str()) == 0) {
      ++moved;
      continue;
    }
    const int error = errno;
    if (moved == 0) {
      ::rmdir(destination.item.c_str());
      return false;
    }
    throw IoError("Перенесены не все прежние статьи: «" + DisplayName(folder / name) +
                  "» осталась на месте (" + ErrorCause(error) + "), перенесенные - в «" +
                  DisplayName(destination.item) + "»");
  }
  return true;
}

}  // namespace

MovedFiles MoveFilesAway(const fs::path& given, const TrashPlaces& places) {
  std::error_code ec;
  // A link to the folder: the folder it leads to is the one emptied.
  const fs::path folder = fs::canonical(given, ec);
  if (ec) return {};
  const auto status = StatusOf(folder);
  if (!status || !S_ISDIR(status->st_mode)) return {};
  size_t files = 0;
  bool hasSubfolders = false;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (fs::is_directory(it->symlink_status(statusError))) {
      hasSubfolders = true;
    } else if (!statusError) {
      ++files;
    }
  }
  if (ec)
    throw IoError("Не удалось прочитать папку «" + DisplayName(folder) + "»: " + ErrorCause(ec.value()));
  if (files == 0) return {};

  if (const std::optional<TrashFolders> trash = TrashOf(folder, status->st_dev, places)) {
    if (const std::optional<Destination> reserved = ReserveInTrash(*trash, folder)) {
      if (MoveInto(folder, *status, hasSubfolders, *reserved)) return {files, reserved->item, true};
      ::unlink(reserved->info.c_str());  // nothing moved: no item without its files
    }
  }
  const Destination beside = ReserveBeside(folder);
  if (MoveInto(folder, *status, hasSubfolders, beside)) return {files, beside.item, false};
  ::rmdir(beside.item.c_str());
  throw IoError("Не удалось убрать прежние статьи из «" + DisplayName(folder) + "» ни в корзину, ни в «" +
                DisplayName(beside.item.parent_path()) + "»: папка не очищена, ничего не удалено");
}

}  // namespace tavrelo
