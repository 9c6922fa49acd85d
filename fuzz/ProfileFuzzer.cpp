// profile.txt from anywhere: every line gives a value or its fallback; the prefix and separator indexes
// always stay positions of their lists.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "project/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrelo::Profile profile;
  tavrelo::ApplyProfileText({reinterpret_cast<const char*>(data), size}, profile);
  const tavrelo::Preferences& p = profile.preferences;
  using tavrelo::kPrefixList;
  using tavrelo::kSeparatorList;
  if (p.PrefixIndex < 0 || p.PrefixIndex > 3 || p.Prefix() != kPrefixList[p.PrefixIndex]) std::abort();
  if (p.SeparatorIndex < 0 || p.SeparatorIndex > 3 || p.Separator() != kSeparatorList[p.SeparatorIndex]) {
    std::abort();
  }
  return 0;
}
