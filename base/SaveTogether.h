#pragma once

// Several files that one command changes together (a template and the macro file its new references need):
// after any failure, and after the process is killed at any step, either every file holds its new bytes or
// every one its old (a file that was not there is not there).
//
// How: each new text is written whole and forced to disk beside its file, as "NAME.new-XXXXXX", and each old
// file is kept under a second name, "NAME.old-XXXXXX" (a hard link, or a copy where the file system has none
// or the file is written through). A journal in the program folder names them all; once everything is
// ready the journal is marked committed and the new files take the old ones' places. A failure before the
// mark removes what was made; one after it puts the old files back. A journal left by a killed process is
// finished at the next start (FinishInterruptedSaves): one not yet marked is undone, one marked is done.
//
// An output that is no regular file (a FIFO, standard output) cannot be taken back: it is written once
// every new text is whole and every old one kept, before any file is replaced. Each file is written as
// WriteOutputFile writes it otherwise: its links followed, its mode, owner and group kept, a file of several
// names written through, one the user may not write refused.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"

namespace tavrelo {

struct FileChange {
  std::filesystem::path path;
  std::string bytes;
  // For an output that is no file (the command line's "-"): how it is written, in the step named above.
  std::function<void(std::string_view bytes)> writeDirectly;
};

// Writes every change, all or none (see above), with the journal in "journalFolder". Throws IoError naming
// the file that failed and saying that none was changed, or, when the old files could not be put back
// either, that the next start finishes the save.
void SaveTogether(const std::filesystem::path& journalFolder, const std::vector<FileChange>& changes);

// Finishes each save a killed process left in "folder" (one that a running process holds is left to it):
// what it did is a note naming the files, what it could not do a warning. Never throws.
void FinishInterruptedSaves(const std::filesystem::path& folder, Diagnostics& diagnostics);

// Test seam: the steps of a save, asked before each system call that can fail; true makes it fail as a full
// or broken disk would. A test that ends the process there instead sees what a kill leaves.
enum class SaveStep {
  kJournal,
  kCreate,
  kWrite,
  kFlush,
  kKeepOld,
  kDirect,
  kMark,
  kReplace,
  kRestore,
  kTidy
};
void SetSaveFaultForTesting(std::function<bool(SaveStep)> failStep);

}  // namespace tavrelo
