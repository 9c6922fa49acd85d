#pragma once

// The replacements of the synonym finder for the whole dictionary at once. The result is exactly that of
// running ReplaceWithMacro for every entry in dictionary order, each on the text the ones before left,
// but the template is not scanned once per entry: its words are indexed, each linked entry looks up the
// places where its first word stands, and the text is rebuilt once at the end.

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/Dictionary.h"

namespace tavrelo {

// Replaces the occurrences of every linked entry in "templ". Bytes flagged in "markup" (one flag a byte,
// or empty for none) are never part of an occurrence, and each run of unflagged bytes is a text of its
// own, as if ReplaceWithMacro ran on each run separately. Returns, for every entry position, the number
// of occurrences replaced.
std::vector<int> ReplaceAllEntries(const SynonymDictionary& dictionary, std::string& templ,
                                   const std::vector<uint8_t>& markup, char prefix);

}  // namespace tavrelo
