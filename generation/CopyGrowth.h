#pragma once

// How large a copy can grow: the most bytes and the most references to macros that any choice of variants
// gives a text, level by level up to the nesting limit. A set in which each of ten macros refers ten
// times to the next has no loop, yet its copy would hold ten billion references; the check says so before
// a run stops on it.
//
// Invariant: after level d, the bytes and references of macro m bound what d levels of the copy rules make
// of one reference to m (a reference left at the last level counts as its own text), over every choice of
// variants, or, for Choice::kSure, over the choices of sequential macros while each random macro takes its
// smallest variant. A macro without variants stays a reference.

#include <cstdint>
#include <optional>
#include <vector>

namespace tavrelo {

// One variant as growth sees it: its length without its references' own text, and the macros it refers
// to, one entry per reference.
struct VariantShape {
  uint64_t bytes = 0;
  std::vector<int> references;
};

// A macro's variants: those that refer to macros, and the lengths of those that do not.
struct MacroShape {
  std::vector<VariantShape> referring;
  uint64_t longestPlain = 0;
  std::optional<uint64_t> shortestPlain;  // none when every variant refers to macros
  bool hasVariants = false;
  bool random = false;          // draws among two variants or more
  uint64_t referenceBytes = 1;  // the reference's own text, prefix and name
};

// Which choices of variants growth bounds: every one, or those a run surely meets (a sequential macro goes
// through all its variants, a random one may never draw its largest).
enum class Choice { kWorst, kSure };

// One step of the chain that grows most: in a variant of "macro", "references" references to the next.
struct GrowthStep {
  int macro = -1;
  uint64_t references = 0;
};

struct Growth {
  uint64_t bytes = 0;  // the most the text holds at any level, at most kGrowthCeiling
  // The most references a level of the copy has in hand, those it starts with and those it brings in, at
  // most kGrowthCeiling: what a run's builder counts against its limit.
  uint64_t references = 0;
  // From the root's reference that grows most, while a step multiplies (more than one reference); the
  // last step is the macro the one before refers to.
  std::vector<GrowthStep> chain;
};

inline constexpr uint64_t kGrowthCeiling = uint64_t{1} << 62;

// The growth of "root" (a template, as one variant) through "macros", indexed as its references are,
// with "maxNesting" levels.
Growth MostGrowth(const std::vector<MacroShape>& macros, const VariantShape& root, int maxNesting,
                  Choice choice = Choice::kWorst);

}  // namespace tavrelo
