/*
 * Describes a text by the memory its bytes were read from; parts of one map can be appended to
 * another and keep pointing at the first source.
 */
#include "generation/PieceMap.h"

#include <algorithm>

namespace tavrelo {

void PieceMap::Clear() {
  runs_.clear();
  size_ = 0;
}

void PieceMap::Append(const char* source, size_t size) {
  if (size == 0) return;
  // The size less the last run's start is that run's length, so bytes beginning at its end only
  // lengthen it.
  if (runs_.empty() || runs_.back().source + (size_ - runs_.back().at) != source)
    runs_.push_back({size_, source});
  size_ += size;
}

void PieceMap::AppendPart(const PieceMap& map, size_t from, size_t size, size_t& cursor) {
  while (cursor + 1 < map.runs_.size() && map.runs_[cursor + 1].at <= from) ++cursor;
  for (size_t run = cursor; size > 0; ++run) {
    const size_t offset = from - map.runs_[run].at;
    const size_t take = std::min(size, map.End(run) - from);
    Append(map.runs_[run].source + offset, take);
    from += take;
    size -= take;
    cursor = run;
  }
}

void PieceMap::Pieces(std::vector<std::string_view>& pieces) const {
  pieces.clear();
  for (size_t run = 0; run < runs_.size(); ++run)
    pieces.emplace_back(runs_[run].source, End(run) - runs_[run].at);
}

}  // namespace tavrelo
