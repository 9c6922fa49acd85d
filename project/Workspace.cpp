#include "project/Workspace.h"

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextFile.h"
#include "macros/MacroFile.h"
#include "macros/MacroRowsCheck.h"
#include "project/Profile.h"
#include "project/RecentFiles.h"
#include "project/Sample.h"

namespace tavrelo {
namespace {

class Errors {
 public:
  explicit Errors(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
  // Runs one step; its error is kept and the caller goes on. The same error twice (a broken macro line seen
  // by two grid refreshes) is told once.
  template <typename Step>
  void Run(Step step) {
    try {
      step();
    } catch (const Error& e) {
      diagnostics_.ReportOnce({.severity = Severity::kError, .message = e.what()});
    }
  }

 private:
  Diagnostics& diagnostics_;
};

// The lines as the editor holds them.
Lines Utf8Lines(const Lines& cp1251) {
  Lines utf8;
  utf8.reserve(cp1251.size());
  for (const std::string& line : cp1251) utf8.push_back(ToUtf8(line));
  return utf8;
}

}  // namespace

void MarkMacrosUnchanged(Workspace& ws) {
  ws.macroFiles[ws.config.MacroPath] = ws.macros.Lines();
  ws.macros.SetChanged(false);
}

bool MacrosDifferFromFile(const Workspace& ws) {
  const auto file = ws.macroFiles.find(ws.config.MacroPath);
  return file == ws.macroFiles.end() || file->second != ws.macros.Lines();
}

UndoableState CurrentUndoableState(const Workspace& ws) {
  return {ws.macros.Lines(), ws.config.MacroPath, ws.config.TextPath, ws.macroEncoding, ws.textEncoding};
}

void RestoreUndoableState(Workspace& ws, const UndoableState& from, const UndoableState& to) {
  if (from.macroLines != to.macroLines) ws.macros.SetLines(to.macroLines);
  if (from.macroPath != to.macroPath) ws.config.MacroPath = to.macroPath;
  if (from.macroEncoding != to.macroEncoding) ws.macroEncoding = to.macroEncoding;
  if (from.textPath != to.textPath) ws.config.TextPath = to.textPath;
  if (from.textEncoding != to.textEncoding) ws.textEncoding = to.textEncoding;
  ws.macros.SetChanged(MacrosDifferFromFile(ws));
}

StartupResult StartUp(Workspace& ws) {
  StartupResult result;
  Errors errors(result.diagnostics);
  ws.config = Settings();
  ws.macros.ClearMacros();
  ws.selectedMacro = -1;
  ws.textEncoding = ws.macroEncoding = TextEncoding::kCp1251;
  ws.macroFiles.clear();
  result.text = Utf8Lines(InitialEditorLines());

  std::optional<std::vector<ProfileFileLoad>> loads;
  errors.Run([&] { loads = LoadProfile(ws.home, ws.config); });
  if (!loads && result.diagnostics.empty()) loads = FirstStart(ws.home, ws.config);
  for (const ProfileFileLoad& load : loads.value_or(std::vector<ProfileFileLoad>{})) {
    errors.Run([&] {
      if (load.kind == ProfileFileLoad::Kind::kText) {
        // The editor keeps every character of the file; nothing is lost until a save in Windows-1251.
        Utf8TextFile file = ReadUtf8TextFile(load.path);
        result.text = std::move(file.utf8Lines);
        ws.textEncoding = file.encoding;
      } else {
        // The profile keeps the path as written. A file that is refused is forgotten.
        try {
          ws.macroEncoding = LoadMacroFile(load.path, ws.macros, result.diagnostics);
        } catch (const IoError&) {
          throw;
        } catch (const Error&) {
          // Not a macro file, or one with a line that is no macro line.
          ws.macros.ClearMacros();
          ws.config.MacroPath.clear();
          throw;
        }
      }
    });
  }
  errors.Run([&] { CheckMacroRows(ws.macros); });

  // A wrong macro file is forgotten: whatever set is saved later is a new file.
  if (ws.config.MacroPath.empty()) ws.macroEncoding = TextEncoding::kCp1251;
  if (ws.config.TextPath.empty() && ws.config.MacroPath.empty()) {
    Lines sample;
    LoadSample(sample, ws.macros);
    result.text = Utf8Lines(sample);
  }
  errors.Run([&] { CheckMacroRows(ws.macros); });
  if (ws.macros.Count() > 0) ws.selectedMacro = 0;  // the grid selects its first macro row

  errors.Run([&] {
    ws.dictionary = SynonymDictionary();
    ws.dictionary.LoadFromFile(ws.home / kDictionaryFileName);
  });
  MarkMacrosUnchanged(ws);
  // The files the start opened are the latest ones.
  if (IsRegularFile(ws.config.MacroPath)) RememberRecentFile(ws.config.RecentMacroFiles, ws.config.MacroPath);
  if (IsRegularFile(ws.config.TextPath)) RememberRecentFile(ws.config.RecentTemplates, ws.config.TextPath);
  return result;
}

void ShutDown(Workspace& ws, const WindowPlace& place, int nameColumnWidth) {
  ws.config.Maximized = place.maximized;
  ws.config.WindowLeft = place.left;
  ws.config.WindowTop = place.top;
  ws.config.WindowWidth = place.width;
  ws.config.WindowHeight = place.height;
  ws.config.NameColWidth = nameColumnWidth;
  SaveProfile(ws.home, ws.config);
}

}  // namespace tavrelo
