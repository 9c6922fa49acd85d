#include "base/Random.h"

#include <chrono>

namespace tavrelo {

Random& ProcessRandom() {
  static Random random(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return random;
}

}  // namespace tavrelo
