#pragma once

// Where the program folder is, and what the installation ships beside the programs: one rule for both
// programs.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Diagnostics.h"

namespace tavrelo {

// What the rule looks at: the running executable's folder and the environment. Tests fill it in; the
// programs take it from the process.
struct Installation {
  std::filesystem::path executableFolder = {};
  std::string tavreloHome = {};  // TAVRELO_HOME
  std::string xdgDataHome = {};  // XDG_DATA_HOME
  std::string userHome = {};     // HOME, or the password database's home folder when HOME is unset

  static Installation OfThisProcess();
};

// A folder that already is a program folder: it holds profile.txt or the example project's folder demo/
// (the build's bin/ and a portable copy do; /usr/bin does not).
bool IsProgramFolder(const std::filesystem::path& folder);

// The program folder: "given" (--home) when not empty, else TAVRELO_HOME, else the executable's folder when
// it is a program folder, else $XDG_DATA_HOME/tavrelo ($HOME/.local/share/tavrelo when XDG_DATA_HOME is
// unset or not absolute). Never the folder of an installed executable, also for root.
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& given,
                                          const Installation& installation);

// $XDG_DATA_HOME, or $HOME/.local/share when XDG_DATA_HOME is unset or not absolute.
std::filesystem::path DataHome(const Installation& installation);

// The folder with the files the program ships (demo/, guide.ru.md): "../share/tavrelo" from the executable
// when it exists there (an installed or unpacked package), else the executable's own folder (the build's
// copy). The result may hold neither.
std::filesystem::path ShippedDataFolder(const Installation& installation);

// Makes "home" ready to start in:
// - creates it (and its parents) when missing; throws IoError when it cannot;
// - removes the temporary files a killed program left there (see RemoveStaleTemporaries), also in demo/ and
//   spintax/ (a run sweeps articles/);
// - at the first start (no profile.txt) copies the shipped example project into demo/ when demo/ is missing:
//   into a temporary folder first, renamed into place once complete, so that a failed copy leaves no demo/
//   and the next start tries again;
// - completes an example that an earlier copy left incomplete: a shipped file that demo/ lacks, or holds only
//   the beginning of (a copy cut short), is copied again; a file the user changed stays.
// What went wrong with the example is a warning in "diagnostics"; the start goes on without it.
void PrepareProgramFolder(const std::filesystem::path& home, const Installation& installation,
                          Diagnostics& diagnostics);

}  // namespace tavrelo
