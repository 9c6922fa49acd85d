#pragma once

// Copies of short stretches without a branch on their length: every stretch of a copy is a few words,
// and a copy that branches on a length it cannot foresee costs more than the bytes. The copy reads and
// writes whole blocks of kCopySlack bytes, so both sides must have that many bytes to spare past the
// stretch: the builder keeps its texts so.

#include <cstddef>
#include <cstring>

namespace tavrelo {

inline constexpr size_t kCopySlack = 32;

// Copies "size" bytes; may read and write up to kCopySlack - 1 bytes past them, and writes garbage
// there.
[[gnu::always_inline]] inline void CopyPadded(char* to, const char* from, size_t size) {
  size_t at = 0;
  do {
    std::memcpy(to + at, from + at, 16);
    std::memcpy(to + at + 16, from + at + 16, 16);
    at += kCopySlack;
  } while (at < size);
}

}  // namespace tavrelo
