#pragma once

// Where a byte of a text stands, as an editor shows it: line and column, both from 1, the column counting
// bytes (characters, in Windows-1251). CR LF, a lone CR and a lone LF each end a line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

struct TextPlace {
  size_t line = 1;
  size_t column = 1;
};

// The places of one text: its line starts are found once, each place then by a binary search. Holds no
// reference to the text.
class TextPlaces {
 public:
  explicit TextPlaces(std::string_view text);
  // "position" is a byte of the text, or its end.
  TextPlace Of(size_t position) const;

 private:
  std::vector<size_t> starts_;  // of every line, the first at 0
};

// The place as messages name it (UTF-8): "строка 3, столбец 7".
std::string PlaceText(TextPlace place);

}  // namespace tavrelo
