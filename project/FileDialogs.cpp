/*
 * Chooses a dialog's starting place from the current file, falling back to the program folder when
 * that file's folder cannot be used.
 */
#include "project/FileDialogs.h"

#include <system_error>

namespace tavrelo {
namespace {

// With the error code, a folder that cannot be examined counts as absent instead of throwing.
bool FolderExists(const std::filesystem::path& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

}  // namespace

std::filesystem::path OpenDialogFolder(const std::string& currentFile, const std::filesystem::path& home) {
  const std::filesystem::path folder = std::filesystem::path(currentFile).parent_path();
  return !currentFile.empty() && FolderExists(folder) ? folder : home;
}

std::filesystem::path SaveDialogProposal(const std::string& currentFile, const std::filesystem::path& home) {
  const std::filesystem::path file(currentFile);
  // A path ending in "/" has no file name to propose.
  return !currentFile.empty() && file.has_filename() && FolderExists(file.parent_path()) ? file : home;
}

}  // namespace tavrelo
