#include "base/TextPlaces.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tavrelo {
namespace {

// CR LF, a lone CR and a lone LF each end one line; the column counts bytes from 1.
TEST(TextPlacesTest, EveryKindOfLineEndStartsOneLine) {
  struct Case {
    std::string_view text;
    size_t position;
    size_t line, column;
  } cases[] = {
      {"", 0, 1, 1},
      {"ab$c", 2, 1, 3},
      {"a\r\n$b", 3, 2, 1},
      {"a\r$b", 2, 2, 1},
      {"a\n$b", 2, 2, 1},
      {"a\n\r$b", 3, 3, 1},       // LF then CR: two line ends
      {"a\r\n\r\nxy$", 7, 3, 3},  // two CR LF, not four line ends
      {"a\r\r\n$", 4, 3, 1},
      {"ab\n", 3, 2, 1},  // the end of the text
  };
  for (const Case& c : cases) {
    const TextPlace place = TextPlaces(c.text).Of(c.position);
    EXPECT_EQ(place.line, c.line) << c.text << " @" << c.position;
    EXPECT_EQ(place.column, c.column) << c.text << " @" << c.position;
  }
  EXPECT_EQ(PlaceText(TextPlaces("a\r\nbc$").Of(5)), "строка 2, столбец 3");
}

}  // namespace
}  // namespace tavrelo
