#pragma once

// What a drop of files on the window opens.

#include <filesystem>
#include <vector>

namespace tavrelo {

// The first regular template file and the first regular macro file among "dropped", in the order they
// were dropped: the order in which their save questions come. Folders and missing files are passed over.
std::vector<std::filesystem::path> DroppedFilesToOpen(const std::vector<std::filesystem::path>& dropped);

}  // namespace tavrelo
