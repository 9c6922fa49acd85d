#include "commands/StartUp.h"

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "commands/OpenProject.h"
#include "project/RecentFiles.h"
#include "project/Sample.h"

namespace tavrelo {
namespace {

// The lines as the editor holds them.
Lines Utf8Lines(const Lines& cp1251) {
  Lines utf8;
  utf8.reserve(cp1251.size());
  for (const std::string& line : cp1251) utf8.push_back(ToUtf8(line));
  return utf8;
}

}  // namespace

StartupResult StartUp(Workspace& ws) {
  StartupResult result;
  OpenedProject project =
      OpenProject({.home = ws.home, .templateUse = OpenProjectOptions::TemplateUse::kEditor}, FileSystem(),
                  result.diagnostics);
  ws.preferences = project.profile.preferences;
  ws.window = project.profile.window;
  ws.recent = project.profile.recent;
  // The documents keep the paths as profile.txt has them, also of a file that is not there.
  ws.templateFile = {.path = project.profile.TextPath,
                     .encoding = project.templateEncoding,
                     .lineEnd = project.templateLineEnd};
  ws.macroFile = {.path = project.profile.MacroPath,
                  .encoding = project.macrosEncoding,
                  .lineEnd = project.macrosLineEnd};
  ws.macros = std::move(project.macros);
  ws.selectedMacro = -1;
  ws.currentEntry = -1;
  result.text = project.templatePath.empty() ? Utf8Lines(InitialEditorLines()) : project.editorLines;

  if (ws.templateFile.path.empty() && ws.macroFile.path.empty()) {
    Lines sample;
    LoadSample(sample, ws.macros);
    result.text = Utf8Lines(sample);
  }
  if (ws.macros.Count() > 0) ws.selectedMacro = 0;  // the grid selects its first macro row

  try {
    ws.dictionary = SynonymDictionary();
    ws.dictionary.LoadFromFile(ws.home / kDictionaryFileName);
  } catch (const Error& e) {
    result.diagnostics.ReportOnce({.severity = Severity::kError, .message = e.what()});
  }
  MarkMacrosSaved(ws);
  // The files the start opened are the latest ones.
  if (IsRegularFile(ws.macroFile.path)) RememberRecentFile(ws.recent.MacroFiles, ws.macroFile.path);
  if (IsRegularFile(ws.templateFile.path)) RememberRecentFile(ws.recent.Templates, ws.templateFile.path);
  return result;
}

}  // namespace tavrelo
