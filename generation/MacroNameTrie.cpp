#include "generation/MacroNameTrie.h"

#include <algorithm>

#include "base/Cp1251.h"

namespace tavrelo {

MacroNameTrie::MacroNameTrie(const MacroSet& macros, const VariantsTable& table) {
  // A name that holds a delimiter can never be read from a text, so it never takes part.
  std::vector<std::pair<std::string_view, int32_t>> names;
  nameSize_.resize(static_cast<size_t>(macros.Count()));
  for (int32_t i = 0; i < macros.Count(); ++i) {
    std::string_view name = StoredName(macros.Line(i));
    nameSize_[i] = static_cast<uint32_t>(name.size());
    if (name.empty() || std::any_of(name.begin(), name.end(), IsDelimiter)) continue;
    names.emplace_back(name, i);
  }
  std::array<uint8_t, 256> classOf{};
  for (auto [name, index] : names) {
    for (unsigned char c : name) {
      if (classOf[c] == 0) classOf[c] = static_cast<uint8_t>(classes_++);
    }
  }
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    stepClass_[c] =
        IsDelimiter(ch) ? kDelimiterClass : classOf[static_cast<unsigned char>(ToLowerCp1251(ch))];
  }
  const size_t record = 1 + static_cast<size_t>(classes_);
  nodes_.assign(record, kNoName);
  for (auto [name, index] : names) {
    int32_t node = kRoot;
    for (unsigned char c : name) {
      const size_t slot = static_cast<size_t>(node) + 1 + classOf[c];
      if (nodes_[slot] == kNoName) {
        const auto child = static_cast<int32_t>(nodes_.size());
        nodes_.resize(nodes_.size() + record, kNoName);
        nodes_[slot] = child;
      }
      node = nodes_[slot];
    }
    // With duplicate names the first line wins, as a lookup by name finds it first.
    if (nodes_[node] == kNoName) nodes_[node] = index;
  }
  for (size_t node = 0; node < nodes_.size(); node += record) {
    int32_t& macro = nodes_[node];
    if (macro != kNoName && table.entries[macro].variants.empty()) macro = kNoName;
  }
}

}  // namespace tavrelo
