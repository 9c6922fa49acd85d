#pragma once

#include <cstdint>
#include <random>

namespace tavrelo {

// Uniform draws for the random substitution order. The same seed gives the same draws on every
// platform: the engine is fixed and the reduction to a range is done here, not by a library
// distribution.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  // Uniform over 0 .. n - 1; n must be at least 1. In the header: copies draw it in their inner loop.
  uint64_t Below(uint64_t n) {
    // Rejection keeps the draw exactly uniform: values below "limit" = 2^64 mod n would favour the small
    // results. The limit is below n, so a value of n or more needs no division to be taken; the limit is
    // worked out only for the rare smaller one.
    for (;;) {
      const uint64_t x = engine_();
      if (x >= n || x >= (0 - n) % n) return x % n;
    }
  }

 private:
  std::mt19937_64 engine_;
};

// The one generator of the process, seeded from the clock when first used. A reproducible run draws from a
// generator of its own, made with its seed.
Random& ProcessRandom();

}  // namespace tavrelo
