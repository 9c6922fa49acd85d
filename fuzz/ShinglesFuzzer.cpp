// Any text, HTML or not, to a shingle list: never empty, and compared with itself 100 % similar.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "similarity/Shingles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Bits 0 and 1 the options, the rest the shingle length.
  const tavrelo::ShingleMeasure measure{
      .words = tavrelo::kMinShingleWords +
               (data[0] >> 2) % (tavrelo::kMaxShingleWords - tavrelo::kMinShingleWords + 1),
      .lemmatize = (data[0] & 1) != 0,
      .dropStopWords = (data[0] & 2) != 0};
  tavrelo::ShingleList list;
  tavrelo::GetShingles({reinterpret_cast<const char*>(data) + 1, size - 1}, measure, list);
  if (list.Count() < 1) std::abort();
  const int32_t self = tavrelo::CompareShingles(list, list);
  if (self != 100) std::abort();
  return 0;
}
