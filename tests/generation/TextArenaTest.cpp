#include "generation/TextArena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrelo {
namespace {

// Texts of every size, past the size of a block too, stay where they were kept and as they were, each
// with the slack of a padded copy after it.
TEST(TextArenaTest, KeptTextsStayWhereAndAsTheyWere) {
  TextArena arena;
  std::vector<std::pair<const char*, std::string>> kept;
  for (size_t size : {0, 1, 15, 16, 31, 32, 33, 100, 70000, 5, 0, 200000, 7}) {
    const std::string first(size, static_cast<char>('a' + size % 26)), second(size / 2, 'Z');
    kept.emplace_back(arena.Keep(first, second), first + second);
  }
  for (const auto& [at, text] : kept) {
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(std::string(at, text.size()), text);
    char slack[kCopySlack];
    CopyPadded(slack, at + text.size(), 0);  // reads a block past the text: in bounds
  }
}

}  // namespace
}  // namespace tavrelo
