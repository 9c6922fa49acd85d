#pragma once

// Copies of texts that stay where they are for the arena's life, each with kCopySlack bytes to spare after
// it, for CopyPadded.
//
// Invariant: every text kept stays at its address, unchanged, until the arena goes, and the kCopySlack
// bytes after it can be read.

#include <memory>
#include <string_view>
#include <vector>

#include "generation/PaddedCopy.h"

namespace tavrelo {

class TextArena {
 public:
  // Keeps "first" and right after it "second"; returns where "first" is.
  const char* Keep(std::string_view first, std::string_view second);

 private:
  static constexpr size_t kBlockSize = size_t{64} << 10;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  size_t left_ = 0;  // bytes of the last block after free_, its slack not counted
};

}  // namespace tavrelo
