#pragma once

// The stored macro names as a trie over the lower-case text characters, for reading the run of name
// characters after a prefix character once, character by character, instead of looking up every
// prefix of it.
//
// Invariant: a node stands for exactly one lower-case string that at least one usable stored name (one
// without a delimiter, not empty) begins with; the root for the empty string. Step(node, c) is the node of
// that string followed by the lower case of c, kNoName when no usable stored name begins so, and kNameEnd
// when c is a delimiter. Macro(node) is the macro that MacroSet::FindMacro finds for the node's string
// (the first line of that stored name) when that macro has variants to draw, or kNoName: a reference to
// any other macro replaces nothing. Stored names with a capital letter are never reached, as FindMacro
// never finds them either.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "macros/MacroSet.h"
#include "macros/Variants.h"

namespace tavrelo {

class MacroNameTrie {
 public:
  static constexpr int32_t kRoot = 0;
  static constexpr int32_t kNoName = -1;
  static constexpr int32_t kNameEnd = -2;

  MacroNameTrie(const MacroSet& macros, const VariantsTable& table);

  int32_t Step(int32_t node, char c) const {
    const int16_t cls = stepClass_[static_cast<unsigned char>(c)];
    return cls == kDelimiterClass ? kNameEnd : nodes_[static_cast<size_t>(node) + 1 + cls];
  }
  int32_t Macro(int32_t node) const { return nodes_[node]; }
  // The length of macro's stored name: how much of a text its reference covers after the prefix.
  uint32_t NameSize(int32_t macro) const { return nameSize_[macro]; }
  size_t MacroCount() const { return nameSize_.size(); }

  // Where a walk over a run of name characters stopped: at "end", the first delimiter or the text's end,
  // on "node"; or at "end", the first character no usable stored name goes on with, on kNoName.
  struct RunEnd {
    size_t end;
    int32_t node;
  };
  // Walks text from "from" on, starting at "node", and calls onName(macro) for every node of a stored
  // name it passes, in order.
  template <class OnName>
  RunEnd Walk(std::string_view text, size_t from, int32_t node, OnName&& onName) const {
    for (size_t i = from; i < text.size(); ++i) {
      const int32_t next = Step(node, text[i]);
      if (next == kNameEnd) return {i, node};
      if (next == kNoName) return {i, kNoName};
      node = next;
      if (nodes_[node] != kNoName) onName(nodes_[node]);
    }
    return {text.size(), node};
  }

 private:
  static constexpr int16_t kDelimiterClass = -1;

  // Only bytes that occur in a usable name get a class of their own; class 0 is every other byte.
  int classes_ = 1;
  std::array<int16_t, 256> stepClass_{};  // of every text byte, by its lower case
  // A node is where its record begins: its macro, then its child for every class (kNoName for none, and
  // for class 0 always), so that a step and the macro it reaches read one record.
  std::vector<int32_t> nodes_;
  std::vector<uint32_t> nameSize_;  // macro -> its stored name's length
};

}  // namespace tavrelo
