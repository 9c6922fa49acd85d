#pragma once

// Opening a project, one rule for both programs: the settings of the program folder's profile.txt (at the
// very first start, without one, the first-start settings and the example project), and the template and
// the macro file they name, in the order profile.txt names them. The window opens a project as it starts;
// the command line for each command that works on one (generate, check, preview), where the flags may name
// the files and change the settings.

#include <filesystem>
#include <string>

#include "base/Diagnostics.h"
#include "base/TextFile.h"
#include "commands/Files.h"
#include "macros/MacroSet.h"
#include "project/Settings.h"

namespace tavrelo {

struct OpenProjectOptions {
  std::filesystem::path home = {};  // the program folder
  // Files named by the command line: read whatever the profile says. Empty: the files profile.txt names.
  std::filesystem::path templatePath = {}, macrosPath = {};
  // For a kind of file neither named nor found where profile.txt says: the example project's (the command
  // line, which needs both); else none (the window then shows its sample).
  bool exampleWhenMissing = false;
  // What the template is read for: the copies, in Windows-1251 (what it loses a warning), or the editor,
  // every character kept (the editor tells what the copies lose).
  enum class TemplateUse { kCopies, kEditor } templateUse = TemplateUse::kCopies;
};

struct OpenedProject {
  // profile.txt's settings, or the first start's; the paths as profile.txt has them, but a macro file it
  // names that is refused is forgotten there, so that no later save replaces it.
  Profile profile;
  bool firstStart = false;  // there was no profile.txt
  // The template read, when one was (empty path otherwise), its encoding and text: for kCopies
  // Windows-1251, every line followed by CR LF; for kEditor UTF-8 lines.
  std::filesystem::path templatePath;
  TextEncoding templateEncoding = TextEncoding::kCp1251;
  LineEnd templateLineEnd = LineEnd::kCrLf;
  std::string templ;
  Lines editorLines;
  // The macro file read, when one was (empty path otherwise), and its set.
  std::filesystem::path macrosPath;
  TextEncoding macrosEncoding = TextEncoding::kCp1251;
  LineEnd macrosLineEnd = LineEnd::kCrLf;
  MacroSet macros;
};

// Opens the project. What goes wrong (profile.txt or a file that cannot be read, a macro file that is no
// macro file, no file to be found where one is needed) is an error in "diagnostics", and the opening goes
// on without it: the window starts with what it could read; the command line gives up (ThrowFirstError).
OpenedProject OpenProject(const OpenProjectOptions& options, Files& files, Diagnostics& diagnostics);

// Takes the first error out of "diagnostics" and throws it as an Error; nothing when there is none.
void ThrowFirstError(Diagnostics& diagnostics);

}  // namespace tavrelo
