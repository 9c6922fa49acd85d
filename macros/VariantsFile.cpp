/*
 * Tells by the first characters alone whether a variants text names a file, without asking the
 * disk.
 */
#include "macros/VariantsFile.h"

#include "base/Cp1251.h"
#include "macros/Variants.h"

namespace tavrelo {

std::optional<std::filesystem::path> VariantsFileForEditor(std::string_view variants,
                                                           const std::filesystem::path& home) {
  // Keeps front() and the indexes 1 and 2 below inside the text.
  if (variants.size() < 4) return std::nullopt;
  if (variants.front() == '\\') return VariantsFilePath(std::string(variants), home);
  if (variants.front() == '/') return std::filesystem::path(ToUtf8(variants));
  if (variants[1] == ':' && variants[2] == '\\') return std::filesystem::path(ToUtf8(variants));
  return std::nullopt;
}

}  // namespace tavrelo
