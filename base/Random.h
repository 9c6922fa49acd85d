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
  // Uniform over 0 .. n - 1; n must be at least 1.
  uint64_t Below(uint64_t n);

 private:
  std::mt19937_64 engine_;
};

// The one generator of the process, seeded from the clock when first used. A reproducible run draws from a
// generator of its own, made with its seed.
Random& ProcessRandom();

}  // namespace tavrelo
