#include "generation/PieceMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace tavrelo {
namespace {

// A map of a text made of parts of two sources, and a map of parts of that text: the pieces are the bytes
// of the text in order, each from one source, neighbours that go on in one memory joined.
TEST(PieceMapTest, PartsOfAMappedTextMapToTheirSources) {
  const std::string left = "0123456789abcdef", right = "ABCDEFGHIJKLMNOP";
  std::mt19937 gen(47);
  for (int round = 0; round < 500; ++round) {
    PieceMap map;
    std::string text;
    while (text.size() < 40) {
      const std::string& source = gen() % 2 ? left : right;
      const size_t from = gen() % source.size(), size = gen() % (source.size() - from + 1);
      map.Append(source.data() + from, size);
      text.append(source, from, size);
    }
    ASSERT_EQ(map.Size(), text.size());
    PieceMap part;
    std::string expected;
    size_t cursor = 0;
    for (size_t from = gen() % 5; from < text.size();) {
      const size_t size = std::min(text.size() - from, static_cast<size_t>(gen() % 9));
      part.AppendPart(map, from, size, cursor);
      expected.append(text, from, size);
      from += size + gen() % 4;
    }
    std::vector<std::string_view> pieces;
    part.Pieces(pieces);
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
      ASSERT_FALSE(pieces[i].empty());
      const std::less<const char*> before;
      const bool inLeft =
          !before(pieces[i].data(), left.data()) && before(pieces[i].data(), left.data() + left.size());
      const std::string& source = inLeft ? left : right;
      ASSERT_LE(pieces[i].data() + pieces[i].size(), source.data() + source.size());
      if (i > 0) {
        ASSERT_NE(pieces[i - 1].data() + pieces[i - 1].size(), pieces[i].data());
      }
      joined += pieces[i];
    }
    ASSERT_EQ(joined, expected);
  }
}

}  // namespace
}  // namespace tavrelo
