#pragma once

// The checker shingles of many texts, read and shingled on the workers of a pool: the history's batches,
// a folder of published pages.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/WorkerPool.h"
#include "similarity/CheckerShingles.h"
#include "similarity/ShingleSet.h"

namespace tavrelo {

// How far reading has come: texts read of all there are to read.
using ReadingProgress = std::function<void(int64_t done, int64_t total)>;

struct ShingleReading {
  SortedShingles shingles;
  // Why items could not be read (UTF-8), in their order.
  std::vector<std::string> failures;
  // An item failed for a reason that may pass (a file that could not be opened), not for what it holds.
  bool passing = false;
};

// The distinct shingles of the texts of items 0 .. count - 1: "read(i)" gives item i's texts, or throws
// (IoError for a reason that may pass, another Error for what the item holds); "texts(i)" is how many it
// holds, for the progress.
ShingleReading ReadShingles(size_t count, const std::function<std::vector<std::string>(size_t)>& read,
                            const std::function<int64_t(size_t)>& texts, const CheckerReader& reader,
                            WorkerPool& pool, const ReadingProgress& progress);

}  // namespace tavrelo
