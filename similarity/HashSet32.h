#pragma once

#include <cstdint>
#include <vector>

namespace tavrelo {

// A set of 32-bit hashes with open addressing, sized once for an expected number of elements.
class HashSet32 {
 public:
  explicit HashSet32(size_t expected) {
    size_t size = 16;
    while (size < expected * 2) size *= 2;
    slots_.assign(size, 0);
  }

  void Insert(uint32_t hash) {
    for (size_t i = Slot(hash);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == 0) {
        slots_[i] = Stored(hash);
        return;
      }
      if (slots_[i] == Stored(hash)) return;
    }
  }

  bool Contains(uint32_t hash) const {
    for (size_t i = Slot(hash);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == 0) return false;
      if (slots_[i] == Stored(hash)) return true;
    }
  }

 private:
  // The high bit marks a used slot, so that every 32-bit value, 0 included, can be held.
  static uint64_t Stored(uint32_t hash) { return (uint64_t{1} << 32) | hash; }
  size_t Slot(uint32_t hash) const {
    return static_cast<size_t>((uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }

  std::vector<uint64_t> slots_;
};

}  // namespace tavrelo
