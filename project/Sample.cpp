/*
 * Supplies the texts and macros the program can begin with, built in or taken from the example
 * project's folder. The built-in texts are converted from UTF-8 literals, and the example is only
 * located here: its paths go into the profile and into a list of files for the caller to load.
 */
#include "project/Sample.h"

#include "base/Cp1251.h"
#include "base/ProgramFolder.h"
#include "project/SettingsTable.h"

namespace tavrelo {

Lines InitialEditorLines() {
  return {FromUtf8("<h1>Качественное Размножение $h1</h1>"),
          FromUtf8("<p>Программа Tavrelo $1 для размножения $2.</p>")};
}

void LoadSample(Lines& text, MacroSet& macros) {
  text = {FromUtf8("<h1>Качественное Размножение $h1</h1>"),
          FromUtf8("<p>Программа <b>Tavrelo</b> $1 для $2 $3.</p>")};
  // AddMacro only adds to the set, so macros of the previous project have to go first.
  macros.ClearMacros();
  macros.AddMacro("h1", FromUtf8("Статей&Текстов"), kOrderSequential);
  macros.AddMacro("1", FromUtf8("сделана&создана&предназначена"), kOrderSequential);
  macros.AddMacro("2", FromUtf8("размножения&генерации"), kOrderSequential);
  macros.AddMacro("3", FromUtf8("текста&статей&информационных материалов"), kOrderSequential);
}

std::filesystem::path ExampleTextPath(const std::filesystem::path& home) {
  return home / kDemoFolderName / kDemoTextFileName;
}

std::filesystem::path ExampleMacrosPath(const std::filesystem::path& home) {
  return home / kDemoFolderName / kDemoMacrosFileName;
}

std::vector<ProfileFileLoad> FirstStart(const std::filesystem::path& home, Profile& profile) {
  ApplyFirstStartSettings(profile);
  std::vector<ProfileFileLoad> loads;
  // Each file is checked on its own, so with only the macros present the list holds one entry and
  // TextPath is not set here.
  if (IsRegularFile(ExampleTextPath(home))) {
    // An absolute path keeps naming the same file when the current folder changes.
    profile.TextPath = std::filesystem::absolute(ExampleTextPath(home)).string();
    loads.push_back({ProfileFileLoad::Kind::kText, profile.TextPath});
  }
  if (IsRegularFile(ExampleMacrosPath(home))) {
    profile.MacroPath = std::filesystem::absolute(ExampleMacrosPath(home)).string();
    loads.push_back({ProfileFileLoad::Kind::kMacros, profile.MacroPath});
  }
  return loads;
}

}  // namespace tavrelo
