#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tavrelo {

// The file that the macro panel's editor button opens for a variants text (Windows-1251): one that begins
// with "\" names a file in the program folder, one that begins with "/" is an absolute path, and so is a
// Windows path "C:\..." for files brought from Windows. Texts shorter than 4 characters, and any other
// text, name no file.
std::optional<std::filesystem::path> VariantsFileForEditor(std::string_view variants,
                                                           const std::filesystem::path& home);

}  // namespace tavrelo
