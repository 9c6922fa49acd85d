#pragma once

// Where the bytes of a level's text come from: the template or the variants of the table, which outlive
// the level's own buffer. The copy's pieces are read from the map of its last level.
//
// Invariant: the runs cover the text from 0 to Size() without gaps, in order; run i starts at at_i and
// reads its bytes from source_i on; two neighbouring runs never go on in one memory (they are one run).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrelo {

class PieceMap {
 public:
  void Clear();
  size_t Size() const { return size_; }
  // Appends "size" bytes read from "source".
  void Append(const char* source, size_t size);
  // Appends the bytes [from, from + size) of the text "map" describes. "cursor" is a run of "map" at or
  // before the one holding "from", kept between calls that go forward through "map".
  void AppendPart(const PieceMap& map, size_t from, size_t size, size_t& cursor);
  void Pieces(std::vector<std::string_view>& pieces) const;

 private:
  struct Run {
    size_t at;
    const char* source;
  };
  size_t End(size_t run) const { return run + 1 < runs_.size() ? runs_[run + 1].at : size_; }

  std::vector<Run> runs_;
  size_t size_ = 0;
};

}  // namespace tavrelo
