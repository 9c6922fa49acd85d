#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrelo {

// A range 0 .. n - 1 that draws are made from again and again, with the reciprocal that a remainder by n
// is multiplied out of worked out once: a multiplication costs less than a division. The remainder is
// exact for every 64-bit value (Lemire, Kaser and Kurz, "Faster remainder by direct computation", 2019).
class RandomRange {
 public:
  explicit RandomRange(uint64_t n) : n_(n) {
    const unsigned __int128 reciprocal = ~static_cast<unsigned __int128>(0) / n + 1;  // 2^128 / n, rounded up
    low_ = static_cast<uint64_t>(reciprocal);
    high_ = static_cast<uint64_t>(reciprocal >> 64);
  }
  uint64_t Size() const { return n_; }
  // x mod n: the fraction x / n, in 128 bits, times n.
  uint64_t Remainder(uint64_t x) const {
    const unsigned __int128 fraction =
        (static_cast<unsigned __int128>(high_) << 64 | low_) * static_cast<unsigned __int128>(x);
    const auto low = static_cast<uint64_t>(fraction);
    const auto high = static_cast<uint64_t>(fraction >> 64);
    const auto carry = static_cast<uint64_t>(static_cast<unsigned __int128>(low) * n_ >> 64);
    return static_cast<uint64_t>((static_cast<unsigned __int128>(high) * n_ + carry) >> 64);
  }

 private:
  uint64_t n_;
  uint64_t low_, high_;  // of the reciprocal, kept apart so that a range needs no 16-byte alignment
};

// The 64-bit Mersenne Twister, std::mt19937_64 draw for draw from the same seed, whose refill of its state
// mixes in the twist without a branch on the bit it depends on: half those branches go the other way
// than foreseen, which costs copies that draw at every reference.
class MersenneTwister64 {
 public:
  static constexpr size_t kStateSize = 312;
  explicit MersenneTwister64(uint64_t seed);
  uint64_t operator()() {
    if (next_ == kStateSize) Refill();
    uint64_t x = state_[next_++];
    x ^= (x >> 29) & 0x5555555555555555;
    x ^= (x << 17) & 0x71D67FFFEDA60000;
    x ^= (x << 37) & 0xFFF7EEE000000000;
    return x ^ (x >> 43);
  }

 private:
  void Refill();
  uint64_t state_[kStateSize];
  size_t next_;
};

// Uniform draws for the random substitution order. The same seed gives the same draws on every
// platform: the engine is fixed and the reduction to a range is done here, not by a library
// distribution.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  // Uniform over 0 .. n - 1; n must be at least 1. In the header: copies draw it in their inner loop.
  uint64_t Below(uint64_t n) {
    for (;;) {
      const uint64_t x = engine_();
      if (Taken(x, n)) return x % n;
    }
  }
  // The same draw as Below(range.Size()).
  uint64_t Below(const RandomRange& range) {
    for (;;) {
      const uint64_t x = engine_();
      if (Taken(x, range.Size())) return range.Remainder(x);
    }
  }

 private:
  // Rejection keeps the draw exactly uniform: values below "limit" = 2^64 mod n would favour the small
  // results. The limit is below n, so a value of n or more needs no division to be taken; the limit is
  // worked out only for the rare smaller one.
  static bool Taken(uint64_t x, uint64_t n) { return x >= n || x >= (0 - n) % n; }

  MersenneTwister64 engine_;
};

// The one generator of the process, seeded from the clock when first used. A reproducible run draws from a
// generator of its own, made with its seed.
Random& ProcessRandom();

}  // namespace tavrelo
