#pragma once

#include <cstdint>

#include "generation/GenerationRun.h"

namespace tavrelo::test {

// The status a run reports once it has measured "copy": its similarity and whether it was accepted.
inline RunStatus Tested(int64_t copy, int32_t similarity, bool accepted) {
  RunStatus status;
  status.copy = copy;
  status.similarity = similarity;
  status.copyAccepted = accepted;
  return status;
}

}  // namespace tavrelo::test
