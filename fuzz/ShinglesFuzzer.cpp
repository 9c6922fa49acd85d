// Any text, HTML or not, to a shingle list: never empty, and compared with itself 100 % similar.
//
// Input: byte 0 the measure (see MeasureOf), then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzHome.h"
#include "similarity/Shingles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const tavrelo::ShingleMeasure measure = tavrelo::fuzz::MeasureOf(data[0]);
  tavrelo::ShingleList list;
  tavrelo::GetShingles({reinterpret_cast<const char*>(data) + 1, size - 1}, measure, list);
  if (list.Count() < 1) std::abort();
  const int32_t self = tavrelo::CompareShingles(list, list);
  if (self != 100) std::abort();
  return 0;
}
