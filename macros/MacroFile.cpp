#include "macros/MacroFile.h"

#include <cctype>

#include "base/TextFile.h"
#include "macros/MacroRowsCheck.h"

namespace tavrelo {

bool IsMacroFileName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".tag";
}

TextRead LoadMacroFile(const std::filesystem::path& file, MacroSet& macros, Settings& config) {
  TextFileContent content = ReadTextFile(file);
  LoadMacroLines(std::move(content.lines), file, macros);
  config.MacroPath = std::filesystem::absolute(file).string();
  return content.read;
}

void LoadMacroLines(Lines lines, const std::filesystem::path& name, MacroSet& macros) {
  MacroSet loaded;
  loaded.SetLines(std::move(lines));
  if (loaded.Count() > 0 && loaded.ReadMacro(0).Name.empty()) throw WrongMacroFileError(name);
  macros.SetLines(loaded.Lines());
}

void SaveMacroFile(const std::filesystem::path& file, MacroSet& macros, Settings& config,
                   TextEncoding encoding) {
  WriteTextFile(file, macros.Lines(), encoding);
  config.MacroPath = std::filesystem::absolute(file).string();
  macros.SetChanged(false);
}

}  // namespace tavrelo
