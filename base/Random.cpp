/*
 * Fills the generator's 312-word state from a seed and renews it a whole block at a time, while
 * the header's inline draws use the words up one by one.
 */
#include "base/Random.h"

#include <chrono>

namespace tavrelo {

// Starting next_ at the end makes the first draw refill, so the raw seed words are never handed
// out.
MersenneTwister64::MersenneTwister64(uint64_t seed) : next_(kStateSize) {
  state_[0] = seed;
  for (size_t i = 1; i < kStateSize; ++i) {
    state_[i] = 6364136223846793005 * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
  }
}

void MersenneTwister64::Refill() {
  constexpr size_t kShift = 156;
  constexpr uint64_t kUpper = ~uint64_t{0} << 31, kLower = ~kUpper, kTwist = 0xB5026F5AA96619E9;
  auto twist = [&](size_t i, size_t j, size_t k) {
    const uint64_t y = (state_[i] & kUpper) | (state_[j] & kLower);
    // The twist where the low bit is set, by a mask rather than a branch.
    state_[i] = state_[k] ^ (y >> 1) ^ (kTwist & (0 - (y & 1)));
  };
  size_t i = 0;
  for (; i < kStateSize - kShift; ++i) twist(i, i + 1, i + kShift);
  // From i = 156 on, k is i - 156, a word already renewed in this pass, so the loops must run
  // upwards.
  for (; i < kStateSize - 1; ++i) twist(i, i + 1, i + kShift - kStateSize);
  // The last word wraps round to pair with word 0, by now renewed.
  twist(kStateSize - 1, 0, kShift - 1);
  next_ = 0;
}

Random& ProcessRandom() {
  static Random random(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return random;
}

}  // namespace tavrelo
