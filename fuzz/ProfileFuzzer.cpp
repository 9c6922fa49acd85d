// profile.txt from anywhere: every line gives a value or its fallback; the prefix and separator always
// stay items of their lists.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "project/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrelo::Settings config;
  tavrelo::ApplyProfileText({reinterpret_cast<const char*>(data), size}, config);
  using tavrelo::kPrefixList;
  using tavrelo::kSeparatorList;
  if (config.PrefixIndex < 0 || config.PrefixIndex > 3 || config.Prefix != kPrefixList[config.PrefixIndex]) {
    std::abort();
  }
  if (config.SeparatorIndex < 0 || config.SeparatorIndex > 3 ||
      config.Separator != kSeparatorList[config.SeparatorIndex]) {
    std::abort();
  }
  return 0;
}
