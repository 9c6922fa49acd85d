#include "generation/CopyGrowth.h"

#include <algorithm>
#include <set>

namespace tavrelo {
namespace {

uint64_t Add(uint64_t a, uint64_t b) {
  return std::min(a + b, kGrowthCeiling);  // both are at most the ceiling: no overflow
}

// What one variant becomes after one more level, from what each macro became after the levels before.
struct Level {
  std::vector<uint64_t> bytes, references;
};

uint64_t BytesOf(const VariantShape& variant, const Level& before) {
  uint64_t bytes = variant.bytes;
  for (int macro : variant.references) bytes = Add(bytes, before.bytes[macro]);
  return bytes;
}

uint64_t ReferencesOf(const VariantShape& variant, const Level& before) {
  uint64_t references = 0;
  for (int macro : variant.references) references = Add(references, before.references[macro]);
  return references;
}

}  // namespace

Growth MostGrowth(const std::vector<MacroShape>& macros, const VariantShape& root, int maxNesting,
                  Choice choice) {
  const size_t count = macros.size();
  // Level 0: every reference is still its own text.
  Level level{std::vector<uint64_t>(count), std::vector<uint64_t>(count, 1)};
  for (size_t m = 0; m < count; ++m) level.bytes[m] = macros[m].referenceBytes;
  uint64_t before = ReferencesOf(root, level);
  Growth growth{.bytes = BytesOf(root, level), .references = before, .chain = {}};
  for (int depth = 1; depth <= maxNesting; ++depth) {
    Level next = level;
    for (size_t m = 0; m < count; ++m) {
      const MacroShape& macro = macros[m];
      if (!macro.hasVariants) continue;
      // The largest variant, or the smallest where a random macro may draw nothing else.
      const bool smallest = choice == Choice::kSure && macro.random;
      const auto pick = [smallest](uint64_t a, uint64_t b) {
        return smallest ? std::min(a, b) : std::max(a, b);
      };
      uint64_t bytes = smallest ? macro.shortestPlain.value_or(kGrowthCeiling) : macro.longestPlain;
      uint64_t references = smallest && !macro.shortestPlain ? kGrowthCeiling : 0;
      for (const VariantShape& variant : macro.referring) {
        bytes = pick(bytes, BytesOf(variant, level));
        references = pick(references, ReferencesOf(variant, level));
      }
      next.bytes[m] = bytes;
      next.references[m] = references;
    }
    const bool settled = next.bytes == level.bytes && next.references == level.references;
    level = std::move(next);
    const uint64_t now = ReferencesOf(root, level);
    growth.bytes = std::max(growth.bytes, BytesOf(root, level));
    growth.references = std::max(growth.references, Add(before, now));
    before = now;
    if (settled) break;  // no macro changes any more: the set is shallower than the limit
  }

  // The chain: the reference that grows most, then in its largest variant the target that gives most.
  std::set<int> seen;
  const VariantShape* variant = &root;
  while (variant != nullptr && !variant->references.empty()) {
    int best = variant->references.front();
    for (int macro : variant->references) {
      if (level.bytes[macro] > level.bytes[best]) best = macro;
    }
    const auto times =
        static_cast<uint64_t>(std::count(variant->references.begin(), variant->references.end(), best));
    if (variant != &root) {
      if (times < 2) break;
      growth.chain.back().references = times;
    }
    if (!seen.insert(best).second) break;
    growth.chain.push_back({.macro = best, .references = 0});
    variant = nullptr;
    uint64_t largest = 0;
    for (const VariantShape& candidate : macros[best].referring) {
      if (const uint64_t bytes = BytesOf(candidate, level); variant == nullptr || bytes > largest) {
        variant = &candidate;
        largest = bytes;
      }
    }
  }
  return growth;
}

}  // namespace tavrelo
