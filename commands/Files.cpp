/*
 * Passes the commands' file operations on to the base functions, each through a virtual call that
 * a subclass can redirect, and compares two output paths before either is written.
 */
#include "commands/Files.h"

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/TextFile.h"

#include <system_error>

namespace tavrelo {

std::string Files::Read(const std::filesystem::path& file) {
  return ReadFileBytes(file);
}

void Files::Write(const std::filesystem::path& file, std::string_view bytes) {
  WriteOutputFile(file, bytes);
}

void Files::WriteTogether(const std::filesystem::path& journalFolder, std::vector<FileChange> changes) {
  SaveTogether(journalFolder, changes);
}

bool Files::Exists(const std::filesystem::path& file) const {
  // The overload with an error code does not throw: a file whose state cannot be read counts as
  // absent.
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

std::string Files::Name(const std::filesystem::path& file) const {
  return DisplayName(file);
}

Files& FileSystem() {
  // Built at the first call, once even when threads race to it; Files has no fields to guard.
  static Files files;
  return files;
}

void RefuseOneFileForTwoOutputs(const std::filesystem::path& first, std::string_view firstName,
                                const std::filesystem::path& second, std::string_view secondName) {
  if (first.empty() || second.empty() || first == "-" || second == "-" || !NameOneFile(first, second)) return;
  throw Error(std::string(firstName) + " и " + std::string(secondName) + " указывают на один файл «" +
              DisplayName(first) +
              "»: записанное вторым стерло бы записанное первым. Ничего не записано; "
              "укажите разные файлы");
}

}  // namespace tavrelo
