#pragma once

// Pieces appended one after the other to one output, each whole or not at all: the all-in-one file of a
// run's articles.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/FileReplace.h"
#include "base/TemporaryFiles.h"

namespace tavrelo {

class WholeAppends {
 public:
  // Nothing is opened before the first Append.
  explicit WholeAppends(std::filesystem::path path) : path_(std::move(path)) {}
  ~WholeAppends();
  WholeAppends(const WholeAppends&) = delete;
  WholeAppends& operator=(const WholeAppends&) = delete;

  // Appends "bytes" at the end of the output (see ResolveOutput; a new file is made). A regular file that a
  // write fails on is cut back to where it ended before, and while it is open a cut mark beside it (see
  // CutMark) holds its whole length, so that what a killed process half wrote is cut back when the next one
  // opens it. A FIFO or a device is written as it is. Throws IoError naming the file.
  void Append(std::string_view bytes);

 private:
  void Open();
  bool WriteMark();

  std::filesystem::path path_;
  OutputTarget target_;
  int descriptor_ = -1;
  bool opened_ = false;
  Temporary mark_;
  uint64_t length_ = 0;
};

}  // namespace tavrelo
