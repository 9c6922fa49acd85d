#pragma once

// Where the file dialogs open: beside the file in use, so that loading the next file of a project or
// saving under the same name takes no browsing.

#include <filesystem>
#include <string>

namespace tavrelo {

// An open dialog starts in the folder of "currentFile" when that folder exists, else in the program folder.
std::filesystem::path OpenDialogFolder(const std::string& currentFile, const std::filesystem::path& home);

// A save dialog proposes "currentFile" itself when its folder exists, else the program folder (no name).
std::filesystem::path SaveDialogProposal(const std::string& currentFile, const std::filesystem::path& home);

}  // namespace tavrelo
