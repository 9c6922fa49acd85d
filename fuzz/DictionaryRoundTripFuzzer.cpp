// What was loaded from any bytes, saved and loaded again, is the same dictionary.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/Errors.h"
#include "dictionary/Dictionary.h"

namespace {

bool Same(const tavrelo::SynonymDictionary& a, const tavrelo::SynonymDictionary& b) {
  if (a.Count() != b.Count() || a.NextID != b.NextID) return false;
  for (int32_t i = 0; i < a.Count(); ++i) {
    const auto& x = a.WordAt(i);
    const auto& y = b.WordAt(i);
    if (x.ID != y.ID || x.TextArea() != y.TextArea() || x.Morphology != y.Morphology ||
        !(x.Links == y.Links)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrelo::SynonymDictionary first;
  try {
    first.LoadFromBytes({reinterpret_cast<const char*>(data), size}, "base.dic");
  } catch (const tavrelo::IoError&) {
    // The complete entries stay and are saved like any others.
  }
  const std::string saved = first.ToBytes();
  tavrelo::SynonymDictionary second;
  second.LoadFromBytes(saved, "base.dic");  // must not fail
  if (!Same(first, second) || second.ToBytes() != saved) std::abort();
  return 0;
}
