#include "macros/MacroFile.h"

#include "base/TextFile.h"
#include "macros/MacroRowsCheck.h"

namespace tavrelo {

void LoadMacroFile(const std::filesystem::path& file, MacroSet& macros, TmyConfig& config) {
  MacroSet loaded;
  loaded.SetLines(ReadTextLines(file));
  if (loaded.Count() > 0 && loaded.ReadMacro(0).Name.empty()) throw WrongMacroFileError();
  macros.SetLines(loaded.Lines());
  config.MacroPath = std::filesystem::absolute(file).string();
}

void SaveMacroFile(const std::filesystem::path& file, MacroSet& macros, TmyConfig& config) {
  WriteTextLines(file, macros.Lines());
  config.MacroPath = std::filesystem::absolute(file).string();
  macros.SetChanged(false);
}

}  // namespace tavrelo
