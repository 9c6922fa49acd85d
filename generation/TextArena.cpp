/*
 * Packs texts end to end into blocks; one that does not fit opens a new block, and the rest of the
 * old one stays unused.
 */
#include "generation/TextArena.h"

#include <algorithm>
#include <cstring>

namespace tavrelo {

const char* TextArena::Keep(std::string_view first, std::string_view second) {
  const size_t size = first.size() + second.size();
  // Even an empty text gets an address, which VariantCatalog::Get needs to tell a variant already
  // read.
  if (size > left_ || blocks_.empty()) {
    const size_t block = std::max(kBlockSize, size);
    blocks_.push_back(std::make_unique<char[]>(block + kCopySlack));
    free_ = blocks_.back().get();
    left_ = block;
  }
  char* const kept = free_;
  if (!first.empty()) std::memcpy(kept, first.data(), first.size());
  if (!second.empty()) std::memcpy(kept + first.size(), second.data(), second.size());
  free_ += size;
  left_ -= size;
  return kept;
}

}  // namespace tavrelo
