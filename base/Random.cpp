#include "base/Random.h"

#include <chrono>

namespace tavrelo {

uint64_t Random::Below(uint64_t n) {
  // Rejection keeps the draw exactly uniform: values below "limit" would favour the small results.
  const uint64_t limit = (0 - n) % n;
  for (;;) {
    uint64_t x = engine_();
    if (x >= limit) return x % n;
  }
}

Random& ProcessRandom() {
  static Random random(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return random;
}

}  // namespace tavrelo
