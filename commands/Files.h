#pragma once

// Where the commands read and write the files the user names. The file system itself by default; the
// command line lets "-" stand for standard input (a file read) and standard output (a file written)
// through its own Files, and tests may give theirs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/SaveTogether.h"

namespace tavrelo {

class Files {
 public:
  virtual ~Files() = default;
  // The file's bytes. Throws IoError naming it when it cannot be read.
  virtual std::string Read(const std::filesystem::path& file);
  // Writes the bytes whole or not at all (see WriteOutputFile). Throws IoError naming the file.
  virtual void Write(const std::filesystem::path& file, std::string_view bytes);
  // Writes every change or none (see SaveTogether), the journal in "journalFolder" (the program folder).
  virtual void WriteTogether(const std::filesystem::path& journalFolder, std::vector<FileChange> changes);
  // Whether the file is there: a file that a command writes back may not exist yet.
  virtual bool Exists(const std::filesystem::path& file) const;
  // The file as messages name it.
  virtual std::string Name(const std::filesystem::path& file) const;
  // Whether writing the file puts it where a command's own messages go (standard output), so that the
  // messages go elsewhere.
  virtual bool TakesMessages(const std::filesystem::path&) const { return false; }
};

// The file system, for the commands of the window.
Files& FileSystem();

// Throws Error, before anything is written, when two outputs of a command are one file (NameOneFile): the
// second would be written over the first. "-", standard output, is the command line's to judge.
void RefuseOneFileForTwoOutputs(const std::filesystem::path& first, std::string_view firstName,
                                const std::filesystem::path& second, std::string_view secondName);

}  // namespace tavrelo
