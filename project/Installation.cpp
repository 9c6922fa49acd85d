#include "project/Installation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "base/TextFile.h"

#ifndef TAVRELO_DATA_FROM_BIN
#define TAVRELO_DATA_FROM_BIN "../share/tavrelo"
#endif

namespace tavrelo {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

Installation Installation::OfThisProcess() {
  Installation installation;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  installation.executableFolder = ec ? std::filesystem::current_path(ec) : exe.parent_path();
  installation.tavreloHome = Variable("TAVRELO_HOME");
  installation.xdgDataHome = Variable("XDG_DATA_HOME");
  installation.userHome = Variable("HOME");
  if (installation.userHome.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
      installation.userHome = entry->pw_dir;
    }
  }
  return installation;
}

bool IsProgramFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  return IsRegularFile(folder / kProfileFileName) ||
         std::filesystem::is_directory(folder / kDemoFolderName, ec);
}

std::filesystem::path ChooseProgramFolder(const std::filesystem::path& given,
                                          const Installation& installation) {
  if (!given.empty()) return given;
  if (!installation.tavreloHome.empty()) return installation.tavreloHome;
  if (IsProgramFolder(installation.executableFolder)) return installation.executableFolder;
  // The XDG base directory rule: a relative XDG_DATA_HOME is invalid and is ignored.
  const std::filesystem::path xdg(installation.xdgDataHome);
  const std::filesystem::path data =
      xdg.is_absolute() ? xdg : std::filesystem::path(installation.userHome) / ".local" / "share";
  return data / "tavrelo";
}

std::filesystem::path ShippedDataFolder(const Installation& installation) {
  std::error_code ec;
  const auto shared = (installation.executableFolder / TAVRELO_DATA_FROM_BIN).lexically_normal();
  return std::filesystem::is_directory(shared, ec) ? shared : installation.executableFolder;
}

void PrepareProgramFolder(const std::filesystem::path& home, const Installation& installation) {
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  if (!std::filesystem::is_directory(home, ec)) {
    throw IoError("Не удалось создать папку программы «" + DisplayName(home) + "»" +
                  (ec ? ": " + ec.message() : std::string()));
  }
  if (IsRegularFile(home / kProfileFileName) || std::filesystem::exists(home / kDemoFolderName, ec)) return;
  const auto example = ShippedDataFolder(installation) / kDemoFolderName;
  if (!std::filesystem::is_directory(example, ec)) return;
  std::filesystem::copy(example, home / kDemoFolderName, std::filesystem::copy_options::recursive, ec);
  // Files copied from a read-only installation would stay read-only; the example is the user's to edit.
  for (std::filesystem::recursive_directory_iterator it(home / kDemoFolderName, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code permissionsError;
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, permissionsError);
  }
}

}  // namespace tavrelo
