#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace tavrelo {

// Writes "bytes" to a temporary file in the folder of "path", flushes it to disk and renames it over
// "path". A failure at any step removes the temporary file, leaves the previous file exactly as it was
// and throws IoError naming "path". The new file keeps the permissions of the file it replaces.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Test seam: the steps of ReplaceFile, and a hook that makes a step fail as a full or broken disk would.
enum class ReplaceStep { kCreate, kWrite, kFlush, kRename };
// "failStep" is asked before each step; true makes that step fail. An empty function clears the hook.
void SetReplaceFaultForTesting(std::function<bool(ReplaceStep)> failStep);

}  // namespace tavrelo
