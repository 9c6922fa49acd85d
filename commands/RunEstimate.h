#pragma once

// How long a run may take and how much disk its articles may need, told before a run that is large, so
// that 2 147 483 647 copies asked for by a slip of the finger are not started without a word.

#include <cstdint>
#include <string>

#include "commands/Generate.h"

namespace tavrelo {

struct RunEstimate {
  int64_t copies = 0;
  // At the pace of the first copies, written nowhere and compared with few: a lower bound, since writing and
  // a full comparison with many accepted copies only slow the run down after them.
  double seconds = 0;
  uint64_t bytes = 0;  // every copy accepted and written at the size of the first ones
  // Above an hour or 10 GB: the window asks, the command line wants --large.
  bool large = false;
};

// Below 10 000 copies nothing is measured and no run is large. Above, the run's first copies are built
// and compared, writing nothing and with draws of their own, for about a quarter of a second.
RunEstimate EstimateRun(const Generation& generation, int64_t copies);

// "копий 2 147 483 647, это не меньше 19 ч и до 25 ГБ на диске (оценка по первым копиям)".
std::string RunEstimateText(const RunEstimate& estimate);

}  // namespace tavrelo
