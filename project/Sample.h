#pragma once

// The texts the program starts with: the editor's initial lines, the built-in sample, and the example
// project opened at the very first start.

#include <filesystem>
#include <vector>

#include "base/TextFile.h"
#include "macros/MacroSet.h"
#include "project/Profile.h"
#include "project/Settings.h"

namespace tavrelo {

// What the editor holds before any file or sample is loaded (Windows-1251).
Lines InitialEditorLines();

// Empties the text and the macro set, then fills them with the two-line sample template and its four
// macros, always written with "$" and "&".
void LoadSample(Lines& text, MacroSet& macros);

// "demo/text.txt" and "demo/tags.tag" of the program folder.
std::filesystem::path ExampleTextPath(const std::filesystem::path& home);
std::filesystem::path ExampleMacrosPath(const std::filesystem::path& home);

// First start, when there is no profile.txt: applies the first-start settings and returns the example
// project's files that exist, in the order text, macros, to be loaded like the files a profile names.
std::vector<ProfileFileLoad> FirstStart(const std::filesystem::path& home, Profile& profile);

}  // namespace tavrelo
