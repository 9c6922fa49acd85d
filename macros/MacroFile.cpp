#include "macros/MacroFile.h"

#include "base/TextFile.h"

namespace tavrelo {

void LoadMacroFile(const std::filesystem::path& file, MacroSet& macros, TmyConfig& config) {
  macros.SetLines(ReadTextLines(file));
  config.MacroPath = std::filesystem::absolute(file).string();
}

void SaveMacroFile(const std::filesystem::path& file, MacroSet& macros, TmyConfig& config) {
  WriteTextLines(file, macros.Lines());
  config.MacroPath = std::filesystem::absolute(file).string();
  macros.SetChanged(false);
}

}  // namespace tavrelo
