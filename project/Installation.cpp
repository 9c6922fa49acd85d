#include "project/Installation.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/ProgramFolder.h"
#include "base/SaveTogether.h"
#include "base/TemporaryFiles.h"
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

// The shipped example's files, relative to its folder, folders before the files in them.
std::vector<std::filesystem::path> ExampleFiles(const std::filesystem::path& example) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(example, ec), end; !ec && it != end;
       it.increment(ec)) {
    files.push_back(it->path().lexically_relative(example));
  }
  if (ec)
    throw IoError("Не удалось прочитать папку «" + DisplayName(example) + "»: " + ErrorCause(ec.value()));
  return files;
}

// Copies one file or folder of the example; a file is written whole or not at all (see WriteOutputFile).
// A file copied from a read-only installation gets the usual permissions: the example is the user's to edit.
void CopyExampleFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (std::filesystem::is_directory(from, ec)) {
    std::filesystem::create_directories(to, ec);
    if (ec) throw IoError("Не удалось создать папку «" + DisplayName(to) + "»: " + ErrorCause(ec.value()));
  } else {
    WriteOutputFile(to, ReadFileBytes(from));
  }
}

// The whole example into a temporary folder, renamed into place once complete.
void CopyExample(const std::filesystem::path& example, const std::filesystem::path& demo) {
  Temporary folder = Temporary::CreateFolder(demo, 0777);
  if (!folder) {
    throw IoError("Не удалось создать папку рядом с «" + DisplayName(demo) + "»: " + ErrorCause(errno));
  }
  for (const std::filesystem::path& file : ExampleFiles(example))
    CopyExampleFile(example / file, folder.path() / file);
  // A demo/ that appeared meanwhile (another start) stays; the copy goes with the temporary folder.
  if (::rename(folder.path().c_str(), demo.c_str()) == 0) folder.Keep();
}

// The files of the example that "demo" lacks, or holds only the beginning of, copied again.
void CompleteExample(const std::filesystem::path& example, const std::filesystem::path& demo) {
  if (!std::filesystem::is_directory(demo)) return;
  for (const std::filesystem::path& file : ExampleFiles(example)) {
    const std::filesystem::path shipped = example / file;
    const std::filesystem::path copy = demo / file;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) {
      if (!IsRegularFile(copy) || !IsRegularFile(shipped)) continue;
      const std::string bytes = ReadFileBytes(shipped);
      const std::string held = ReadFileBytes(copy);
      if (held.size() >= bytes.size() || !bytes.starts_with(held)) continue;
    }
    CopyExampleFile(shipped, copy);
  }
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
  return DataHome(installation) / "tavrelo";
}

std::filesystem::path DataHome(const Installation& installation) {
  // The XDG base directory rule: a relative XDG_DATA_HOME is invalid and is ignored.
  const std::filesystem::path xdg(installation.xdgDataHome);
  return xdg.is_absolute() ? xdg : std::filesystem::path(installation.userHome) / ".local" / "share";
}

std::filesystem::path ShippedDataFolder(const Installation& installation) {
  std::error_code ec;
  const auto shared = (installation.executableFolder / TAVRELO_DATA_FROM_BIN).lexically_normal();
  return std::filesystem::is_directory(shared, ec) ? shared : installation.executableFolder;
}

void PrepareProgramFolder(const std::filesystem::path& home, const Installation& installation,
                          Diagnostics& diagnostics) {
  std::error_code ec, made, looked;
  std::filesystem::create_directories(home, made);
  if (!std::filesystem::is_directory(home, looked)) {
    // The cause of the making, in words, not of the look that followed it.
    const std::string why = std::filesystem::exists(home, looked) ? "на этом месте файл, а не папка"
                            : made                                ? ErrorCause(made.value())
                                                                  : std::string();
    throw IoError("Не удалось создать папку программы «" + DisplayName(home) + "»" +
                  (why.empty() ? std::string() : ": " + why));
  }
  // A save of several files that a killed process left half done is finished before anything else is read.
  FinishInterruptedSaves(home, diagnostics);
  // The articles folder, which may hold many thousand files, is the run's to sweep (see ArticleWriter).
  for (std::string_view folder : {std::string_view(), kDemoFolderName, kSpintaxFolderName}) {
    RemoveStaleTemporaries(home / folder);
  }
  const auto example = ShippedDataFolder(installation) / kDemoFolderName;
  const auto demo = home / kDemoFolderName;
  if (!std::filesystem::is_directory(example, ec)) return;
  try {
    if (std::filesystem::exists(std::filesystem::symlink_status(demo, ec))) {
      CompleteExample(example, demo);
    } else if (!IsRegularFile(home / kProfileFileName)) {
      CopyExample(example, demo);
    }
  } catch (const Error& e) {
    diagnostics.Warning("Пример проекта не скопирован в «" + DisplayName(demo) + "». " + e.what());
  }
}

}  // namespace tavrelo
