#pragma once

#include <filesystem>
#include <string_view>

namespace tavrelo {

// Writes "bytes" to a temporary file in the folder of "path", flushes it to disk and renames it over
// "path". A failure at any step removes the temporary file, leaves the previous file exactly as it was
// and throws IoError naming "path". The new file keeps the permissions of the file it replaces.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavrelo
