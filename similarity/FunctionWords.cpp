#include "similarity/FunctionWords.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "base/Cp1251.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

// The list as the build took it from data/grammar/function-words.txt (UTF-8, a word a line, "#" comments).
constexpr std::string_view kListText =
#include "FunctionWords.inc"  // made by the build from the list, see CMakeLists.txt
    ;

// Looked up by the words of a text as they stand, without a string made of each.
struct ViewHash {
  using is_transparent = void;
  size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
};
using WordSet = std::unordered_set<std::string, ViewHash, std::equal_to<>>;

const WordSet& Words() {
  static const WordSet words = [] {
    WordSet set;
    for (const std::string& line : SplitLines(kListText)) {
      if (line.empty() || line.front() == '#') continue;
      set.insert(FromUtf8(line));
    }
    return set;
  }();
  return words;
}

}  // namespace

bool IsFunctionWord(std::string_view word) {
  return Words().contains(word);
}

size_t FunctionWordCount() {
  return Words().size();
}

std::span<const std::string> FunctionWordList() {
  static const std::vector<std::string> list(Words().begin(), Words().end());
  return list;
}

}  // namespace tavrelo
