#include "similarity/FunctionWords.h"

#include <string>
#include <unordered_set>

#include "base/Cp1251.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

// The list as the build took it from data/grammar/function-words.txt (UTF-8, a word a line, "#" comments).
constexpr std::string_view kListText =
#include "FunctionWords.inc"  // made by the build from the list, see CMakeLists.txt
    ;

const std::unordered_set<std::string>& Words() {
  static const std::unordered_set<std::string> words = [] {
    std::unordered_set<std::string> set;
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
  return Words().contains(std::string(word));
}

size_t FunctionWordCount() {
  return Words().size();
}

}  // namespace tavrelo
