#include "base/Random.h"

#include <chrono>

namespace tavrelo {

uint64_t Random::Below(uint64_t n) {
  // Rejection keeps the draw exactly uniform: values below "limit" = 2^64 mod n would favour the small
  // results. The limit is below n, so a value of n or more needs no division to be taken; the limit is
  // worked out only for the rare smaller one.
  for (;;) {
    const uint64_t x = engine_();
    if (x >= n || x >= (0 - n) % n) return x % n;
  }
}

Random& ProcessRandom() {
  static Random random(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return random;
}

}  // namespace tavrelo
