#include "project/Workspace.h"

#include "base/Errors.h"
#include "macros/MacroFile.h"
#include "macros/MacroRowsCheck.h"
#include "project/Profile.h"
#include "project/Sample.h"

namespace tavrelo {
namespace {

class Errors {
 public:
  explicit Errors(std::vector<std::string>& list) : list_(list) {}
  // Runs one step; its error is kept and the caller goes on. The same message twice in a row (a broken
  // macro line seen by two grid refreshes) is shown once.
  template <typename Step>
  void Run(Step step) {
    try {
      step();
    } catch (const Error& e) {
      if (list_.empty() || list_.back() != e.what()) list_.emplace_back(e.what());
    }
  }

 private:
  std::vector<std::string>& list_;
};

}  // namespace

StartupResult StartUp(Workspace& ws) {
  StartupResult result;
  Errors errors(result.errors);
  ws.config = Settings();
  ws.macros.ClearMacros();
  ws.selectedMacro = -1;
  ws.textEncoding = ws.macroEncoding = TextEncoding::kCp1251;
  result.text = InitialEditorLines();

  std::optional<std::vector<ProfileFileLoad>> loads;
  errors.Run([&] { loads = LoadProfile(ws.home, ws.config); });
  if (!loads && result.errors.empty()) loads = FirstStart(ws.home, ws.config);
  for (const ProfileFileLoad& load : loads.value_or(std::vector<ProfileFileLoad>{})) {
    errors.Run([&] {
      TextRead read;
      if (load.kind == ProfileFileLoad::Kind::kText) {
        TextFileContent content = ReadTextFile(load.path);
        result.text = std::move(content.lines);
        read = content.read;
        ws.textEncoding = read.encoding;
      } else {
        // The profile keeps the path as written; loading must not rewrite it. A file that is no macro
        // file is forgotten.
        const std::string remembered = ws.config.MacroPath;
        try {
          read = LoadMacroFile(load.path, ws.macros, ws.config);
          ws.macroEncoding = read.encoding;
        } catch (const WrongMacroFileError&) {
          ws.macros.ClearMacros();
          ws.config.MacroPath.clear();
          throw;
        }
        ws.config.MacroPath = remembered;
      }
      if (!read.warning.empty()) result.warnings.push_back(read.warning);
    });
  }
  errors.Run([&] { CheckMacroRows(ws.macros, ws.config); });

  // A wrong macro file is forgotten: whatever set is saved later is a new file.
  if (ws.config.MacroPath.empty()) ws.macroEncoding = TextEncoding::kCp1251;
  if (ws.config.TextPath.empty() && ws.config.MacroPath.empty()) LoadSample(result.text, ws.macros);
  errors.Run([&] { CheckMacroRows(ws.macros, ws.config); });
  if (ws.macros.Count() > 0) ws.selectedMacro = 0;  // the grid selects its first macro row

  errors.Run([&] {
    ws.dictionary = SynonymDictionary();
    ws.dictionary.LoadFromFile(ws.home / kDictionaryFileName);
  });
  ws.macros.SetChanged(false);
  return result;
}

void ShutDown(Workspace& ws, bool maximized, int nameColumnWidth) {
  ws.config.Maximized = maximized;
  ws.config.NameColWidth = nameColumnWidth;
  SaveProfile(ws.home, ws.config);
}

}  // namespace tavrelo
