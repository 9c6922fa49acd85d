#include "project/Workspace.h"

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextFile.h"
#include "macros/MacroFile.h"
#include "project/Profile.h"
#include "project/RecentFiles.h"
#include "project/Sample.h"

namespace tavrelo {
namespace {

class Errors {
 public:
  explicit Errors(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
  // Runs one step; its error is kept and the caller goes on. The same error twice is told once.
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

bool MacrosChanged(const Workspace& ws) {
  return ws.macroFile.ChangedFrom(ws.macros.Lines());
}

void MarkMacrosSaved(Workspace& ws) {
  ws.macroFile.saved = ws.macros.Lines();
}

Profile ProfileOf(const Workspace& ws) {
  return {.TextPath = ws.templateFile.path,
          .MacroPath = ws.macroFile.path,
          .preferences = ws.preferences,
          .window = ws.window,
          .recent = ws.recent};
}

UndoableState CurrentUndoableState(const Workspace& ws) {
  return {ws.macros.Lines(), ws.templateFile, ws.macroFile};
}

void RestoreUndoableState(Workspace& ws, const UndoableState& from, const UndoableState& to) {
  if (from.macroLines != to.macroLines) ws.macros.SetLines(to.macroLines);
  if (from.templateFile != to.templateFile) ws.templateFile = to.templateFile;
  if (from.macroFile != to.macroFile) ws.macroFile = to.macroFile;
}

StartupResult StartUp(Workspace& ws) {
  StartupResult result;
  Errors errors(result.diagnostics);
  Profile profile;
  ws.macros.ClearMacros();
  ws.selectedMacro = -1;
  ws.currentEntry = -1;
  result.text = Utf8Lines(InitialEditorLines());

  std::optional<std::vector<ProfileFileLoad>> loads;
  errors.Run([&] { loads = LoadProfile(ws.home, profile); });
  if (!loads && result.diagnostics.empty()) loads = FirstStart(ws.home, profile);
  // The profile keeps the paths as written.
  ws.templateFile = {.path = profile.TextPath};
  ws.macroFile = {.path = profile.MacroPath};
  ws.preferences = profile.preferences;
  ws.window = profile.window;
  ws.recent = profile.recent;
  for (const ProfileFileLoad& load : loads.value_or(std::vector<ProfileFileLoad>{})) {
    errors.Run([&] {
      if (load.kind == ProfileFileLoad::Kind::kText) {
        // The editor keeps every character of the file; nothing is lost until a save in Windows-1251.
        Utf8TextFile file = ReadUtf8TextFile(load.path);
        result.text = std::move(file.utf8Lines);
        ws.templateFile.encoding = file.encoding;
        return;
      }
      try {
        ws.macroFile.encoding = LoadMacroFile(load.path, ws.macros, result.diagnostics);
      } catch (const IoError&) {
        throw;
      } catch (const Error&) {
        // Not a macro file, or one with a line that is no macro line: forgotten.
        ws.macros.ClearMacros();
        ws.macroFile = {};
        throw;
      }
    });
  }

  if (ws.templateFile.path.empty() && ws.macroFile.path.empty()) {
    Lines sample;
    LoadSample(sample, ws.macros);
    result.text = Utf8Lines(sample);
  }
  if (ws.macros.Count() > 0) ws.selectedMacro = 0;  // the grid selects its first macro row

  errors.Run([&] {
    ws.dictionary = SynonymDictionary();
    ws.dictionary.LoadFromFile(ws.home / kDictionaryFileName);
  });
  MarkMacrosSaved(ws);
  // The files the start opened are the latest ones.
  if (IsRegularFile(ws.macroFile.path)) RememberRecentFile(ws.recent.MacroFiles, ws.macroFile.path);
  if (IsRegularFile(ws.templateFile.path)) RememberRecentFile(ws.recent.Templates, ws.templateFile.path);
  return result;
}

void ShutDown(const Workspace& ws) {
  SaveProfile(ws.home, ProfileOf(ws));
}

}  // namespace tavrelo
