/*
 * Records where each line starts, then turns byte positions into lines and columns.
 */
#include "base/TextPlaces.h"

#include <algorithm>

namespace tavrelo {

TextPlaces::TextPlaces(std::string_view text) {
  starts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') starts_.push_back(i + 1);
  }
}

TextPlace TextPlaces::Of(size_t position) const {
  const auto line =
      static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin());
  return {line, position - starts_[line - 1] + 1};
}

std::string PlaceText(TextPlace place) {
  return "строка " + std::to_string(place.line) + ", столбец " + std::to_string(place.column);
}

}  // namespace tavrelo
