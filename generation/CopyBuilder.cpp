#include "generation/CopyBuilder.h"

#include <algorithm>
#include <cstring>

#include "base/Cp1251.h"

namespace tavrelo {
namespace {

constexpr int32_t kNone = -1;
constexpr int32_t kNameEnd = -2;
// Labels live in [0, kLabelEnd]; kLabelEnd stands for the position after the last segment.
constexpr int kLabelBits = 62;
constexpr uint64_t kLabelEnd = uint64_t{1} << kLabelBits;

const char* FindChar(const char* begin, const char* end, char c) {
  if (begin == end) return end;  // an empty view may have no address at all
  const void* found = std::memchr(begin, c, static_cast<size_t>(end - begin));
  return found ? static_cast<const char*>(found) : end;
}

}  // namespace

CopyBuilder::CopyBuilder(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting,
                         Random& random)
    : table_(table), random_(random), prefix_(prefix), maxNesting_(maxNesting) {
  BuildTrie(macros);
  filed_.resize(macros.Count());
}

void CopyBuilder::BuildTrie(const MacroSet& macros) {
  // A name that holds a delimiter can never be read from a text, so it never takes part.
  std::vector<std::pair<std::string_view, int>> names;
  for (int i = 0; i < macros.Count(); ++i) {
    std::string_view name = StoredName(macros.Line(i));
    if (name.empty() || std::any_of(name.begin(), name.end(), IsDelimiter)) continue;
    names.emplace_back(name, i);
  }
  classOf_.assign(256, 0);
  for (auto [name, index] : names) {
    for (unsigned char c : name) {
      if (classOf_[c] == 0) classOf_[c] = static_cast<uint8_t>(classes_++);
    }
  }
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    stepClass_[c] =
        IsDelimiter(ch) ? kDelimiterClass : classOf_[static_cast<unsigned char>(ToLowerCp1251(ch))];
  }
  children_.assign(classes_, kNone);
  terminal_.assign(1, kNone);
  for (auto [name, index] : names) {
    int32_t node = 0;
    for (unsigned char c : name) {
      size_t slot = static_cast<size_t>(node) * classes_ + classOf_[c];
      if (children_[slot] == kNone) {
        auto child = static_cast<int32_t>(terminal_.size());
        terminal_.push_back(kNone);
        children_.resize(children_.size() + classes_, kNone);
        children_[slot] = child;
      }
      node = children_[slot];
    }
    // With duplicate names the first line wins, as a lookup by name finds it first.
    if (terminal_[node] == kNone) terminal_[node] = index;
  }
}

int32_t CopyBuilder::Step(int32_t node, char c) const {
  const int16_t cls = stepClass_[static_cast<unsigned char>(c)];
  if (cls == kDelimiterClass) return kNameEnd;
  return cls == 0 ? kNone : children_[static_cast<size_t>(node) * classes_ + cls];
}

bool CopyBuilder::LevelReplaces(std::string_view input, int64_t k) {
  // The limits hold for every level, whether it replaces anything or not.
  size_ = input.size();
  CheckLimits(k, 0);
  // The first visit of a level whose name is a macro with variants always replaces: nothing before it
  // has replaced anything, so its own reference is still there to be found.
  const char* end = input.data() + input.size();
  size_t references = 0;
  for (const char* at = FindChar(input.data(), end, prefix_); at < end; at = FindChar(at + 1, end, prefix_)) {
    if (++references > kMaxPrefixCharacters) CheckLimits(k, references);
    int32_t node = 0;
    const char* c = at + 1;
    for (; c < end && *c != prefix_; ++c) {
      const int32_t next = Step(node, *c);
      if (next == kNameEnd) break;
      node = next;
      if (node == kNone) break;
    }
    if (node == kNone || c == at + 1 || terminal_[node] == kNone) continue;
    if (!table_.entries[terminal_[node]].variants.empty()) return true;
  }
  return false;
}

const std::string& CopyBuilder::Build(std::string_view templ, int64_t k) {
  std::string_view input = templ;
  int out = 0;
  for (int level = 0; level < maxNesting_; ++level) {
    // A level that replaces nothing draws nothing either, so every later level would repeat it.
    if (!LevelReplaces(input, k) || !RunLevel(input, k + level, k)) break;
    Flatten(buffers_[out]);
    input = buffers_[out];
    out ^= 1;
  }
  // The result is already in the other buffer unless no level changed the template.
  if (input.data() != buffers_[out ^ 1].data()) buffers_[out ^ 1].assign(input);
  return buffers_[out ^ 1];
}

int32_t CopyBuilder::NewPiece(const char* data, size_t size) {
  pieces_.push_back({data, static_cast<uint32_t>(size), kNone});
  return static_cast<int32_t>(pieces_.size() - 1);
}

int32_t CopyBuilder::NewSegment(int32_t firstPiece) {
  segments_.push_back({0, kNone, kNone, kNone, kNone, firstPiece, firstPiece, 0, true, false});
  return static_cast<int32_t>(segments_.size() - 1);
}

void CopyBuilder::FileInOrder(int32_t macro, int32_t segment) {
  auto& filed = filed_[macro];
  if (filed.inOrder.empty() && filed.later.empty()) filedUsed_.push_back(macro);
  filed.inOrder.push_back(segment);
}

void CopyBuilder::File(int32_t macro, int32_t segment) {
  auto& filed = filed_[macro];
  if (filed.inOrder.empty() && filed.later.empty()) filedUsed_.push_back(macro);
  filed.later.push_back(segment);
  std::push_heap(filed.later.begin(), filed.later.end(),
                 [this](int32_t a, int32_t b) { return segments_[a].label > segments_[b].label; });
}

int32_t CopyBuilder::FirstLive(int32_t macro) {
  auto& filed = filed_[macro];
  while (filed.cursor < filed.inOrder.size() && segments_[filed.inOrder[filed.cursor]].dead) ++filed.cursor;
  auto& heap = filed.later;
  while (!heap.empty() && segments_[heap.front()].dead) {
    std::pop_heap(heap.begin(), heap.end(),
                  [this](int32_t a, int32_t b) { return segments_[a].label > segments_[b].label; });
    heap.pop_back();
  }
  const int32_t inOrder = filed.cursor < filed.inOrder.size() ? filed.inOrder[filed.cursor] : kNone;
  const int32_t later = heap.empty() ? kNone : heap.front();
  if (inOrder == kNone) return later;
  if (later == kNone) return inOrder;
  return segments_[inOrder].label < segments_[later].label ? inOrder : later;
}

void CopyBuilder::WalkRun(int32_t segment, const char* data, size_t size) {
  Segment& s = segments_[segment];
  int32_t node = s.trieNode;
  for (size_t i = 0; i < size; ++i) {
    char c = data[i];
    node = Step(node, c);
    if (node < 0) {
      s.runOpen = false;
      return;
    }
    if (terminal_[node] != kNone) File(terminal_[node], segment);
  }
  s.trieNode = node;
}

void CopyBuilder::AppendPieces(int32_t segment, int32_t first, int32_t last) {
  Segment& s = segments_[segment];
  if (s.lastPiece == kNone) {
    s.firstPiece = first;
  } else {
    pieces_[s.lastPiece].next = first;
  }
  s.lastPiece = last;
  pieces_[last].next = kNone;
  for (int32_t p = first; p != kNone && segments_[segment].runOpen; p = pieces_[p].next) {
    WalkRun(segment, pieces_[p].data, pieces_[p].size);
  }
}

bool CopyBuilder::RunLevel(std::string_view input, int64_t n, int64_t k) {
  pieces_.clear();
  segments_.clear();
  visits_.clear();
  for (int32_t macro : filedUsed_) {
    filed_[macro].inOrder.clear();
    filed_[macro].cursor = 0;
    filed_[macro].later.clear();
  }
  filedUsed_.clear();
  size_ = input.size();

  const char* begin = input.data();
  const char* end = begin + input.size();
  CheckLimits(k, 0);

  segments_.push_back({0, kNone, kNone, kNone, kNone, kNone, kNone, 0, false, false});
  const char* at = FindChar(begin, end, prefix_);
  if (at > begin) {
    int32_t piece = NewPiece(begin, at - begin);
    AppendPieces(0, piece, piece);
  }
  int32_t previous = 0;
  while (at < end) {
    const char* next = FindChar(at + 1, end, prefix_);
    // Segment i holds the i-th prefix character: the limit is checked before the segment is made.
    if (segments_.size() > kMaxPrefixCharacters) CheckLimits(k, segments_.size());
    int32_t segment = NewSegment(NewPiece(at, next - at));
    Segment& s = segments_[segment];
    s.prev = s.orderPrev = previous;
    segments_[previous].next = segments_[previous].orderNext = segment;

    // The name is the whole run up to the next delimiter; the macros it begins with are filed as the
    // trie walks it.
    int32_t node = 0;
    const char* c = at + 1;
    for (; c < next; ++c) {
      const int32_t step = Step(node, *c);
      if (step == kNameEnd) break;
      node = step;
      if (node == kNone) break;
      if (terminal_[node] != kNone) FileInOrder(terminal_[node], segment);
    }
    Segment& filedSegment = segments_[segment];
    filedSegment.trieNode = node;
    filedSegment.runOpen = node != kNone && c == next;
    const auto nameSize = static_cast<uint32_t>(c - at - 1);
    const bool known = node != kNone && nameSize > 0;
    visits_.push_back({known ? terminal_[node] : kNone, nameSize, known && StartsWithCapital({at + 1, 1})});
    previous = segment;
    at = next;
  }

  // Labels spread evenly over the whole range, now that the number of segments is known.
  const uint64_t spacing = kLabelEnd / (segments_.size() + 1);
  for (size_t segment = 0; segment < segments_.size(); ++segment) {
    segments_[segment].label = spacing * static_cast<uint64_t>(segment);
  }

  bool replaced = false;
  for (const Visit& visit : visits_) {
    if (visit.macro == kNone) continue;
    const std::string* variant = ChooseVariant(table_, visit.macro, n, visit.capital, random_);
    if (variant == nullptr) continue;
    int32_t target = FirstLive(visit.macro);
    if (target == kNone) continue;
    Replace(target, visit.nameSize + 1, *variant, k);
    replaced = true;
  }
  return replaced;
}

void CopyBuilder::Replace(int32_t target, size_t matchSize, const std::string& variant, int64_t k) {
  // The match (prefix and name) lies at the front of the target's segment, since a run never crosses a
  // prefix character; what follows it in the segment is the rest.
  int32_t rest = segments_[target].firstPiece;
  for (size_t left = matchSize; left > 0;) {
    Piece& piece = pieces_[rest];
    if (piece.size <= left) {
      left -= piece.size;
      rest = piece.next;
    } else {
      piece.data += left;
      piece.size -= static_cast<uint32_t>(left);
      left = 0;
    }
  }
  const int32_t restLast = rest == kNone ? kNone : segments_[target].lastPiece;
  const int32_t pred = segments_[target].prev;
  const int32_t succ = segments_[target].next;
  segments_[target].dead = true;
  segments_[pred].next = succ;
  if (succ != kNone) segments_[succ].prev = pred;

  const char* begin = variant.data();
  const char* end = begin + variant.size();
  const char* at = FindChar(begin, end, prefix_);
  if (at > begin) {
    int32_t piece = NewPiece(begin, at - begin);
    AppendPieces(pred, piece, piece);
  }
  if (at == end) {
    if (rest != kNone) AppendPieces(pred, rest, restLast);
  } else {
    // Every prefix character of the variant starts a new segment in the target's place: in the text
    // between pred and succ, in the order list right after the target.
    const auto firstNew = static_cast<int32_t>(segments_.size());
    int32_t previous = pred;
    while (at < end) {
      const char* next = FindChar(at + 1, end, prefix_);
      int32_t segment = NewSegment(NewPiece(at, next - at));
      segments_[segment].prev = previous;
      segments_[previous].next = segment;
      previous = segment;
      at = next;
    }
    segments_[previous].next = succ;
    if (succ != kNone) segments_[succ].prev = previous;

    const auto added = static_cast<uint64_t>(segments_.size()) - firstNew;
    MakeRoomAfter(target, added);
    const int32_t after = segments_[target].orderNext;
    const uint64_t low = segments_[target].label;
    const uint64_t gap = ((after == kNone ? kLabelEnd : segments_[after].label) - low) / (added + 1);
    int32_t orderPrevious = target;
    for (int32_t segment = firstNew; segment <= previous; ++segment) {
      segments_[segment].label = low + gap * static_cast<uint64_t>(segment - firstNew + 1);
      segments_[segment].orderPrev = orderPrevious;
      segments_[orderPrevious].orderNext = segment;
      orderPrevious = segment;
    }
    segments_[previous].orderNext = after;
    if (after != kNone) segments_[after].orderPrev = previous;

    for (int32_t segment = firstNew; segment <= previous; ++segment) {
      const Piece& piece = pieces_[segments_[segment].firstPiece];
      WalkRun(segment, piece.data + 1, piece.size - 1);
    }
    if (rest != kNone) AppendPieces(previous, rest, restLast);
  }

  size_ = size_ - matchSize + variant.size();
  CheckLimits(k, segments_.size());
}

void CopyBuilder::CheckLimits(int64_t k, size_t prefixCharacters) const {
  const char* what = nullptr;
  if (size_ > kMaxCopyBytes) {
    what = " стала длиннее 64 МБ";
  } else if (prefixCharacters > kMaxPrefixCharacters) {
    what = " содержит больше 1 000 000 символов макросов";
  }
  if (what == nullptr) return;
  throw CopyTooLargeError("Копия №" + std::to_string(k) + what +
                          ": вероятно, макрос ссылается сам на себя. Уменьшите «Максимальную вложенность "
                          "макросов» в настройках или исправьте варианты макросов.");
}

void CopyBuilder::MakeRoomAfter(int32_t segment, uint64_t count) {
  auto labelAfter = [this](int32_t s) {
    int32_t after = segments_[s].orderNext;
    return after == kNone ? kLabelEnd : segments_[after].label;
  };
  if (labelAfter(segment) - segments_[segment].label > count) return;

  // Order maintenance: find the smallest aligned label range around the segment that is sparse enough,
  // 2^i labels for at most 2^(i/2) segments, and spread its segments evenly over it. Replacements that
  // keep landing at one place then cost O(log n) relabelling each instead of a relabelling of everything.
  const uint64_t own = segments_[segment].label;
  int32_t first = segment;
  int32_t last = segment;
  uint64_t inRange = 1;
  for (int bits = 1; bits <= kLabelBits; ++bits) {
    const uint64_t low = own & ~((uint64_t{1} << bits) - 1);
    const uint64_t high = low + (uint64_t{1} << bits) - 1;
    while (segments_[first].orderPrev != kNone && segments_[segments_[first].orderPrev].label >= low) {
      first = segments_[first].orderPrev;
      ++inRange;
    }
    while (segments_[last].orderNext != kNone && segments_[segments_[last].orderNext].label <= high) {
      last = segments_[last].orderNext;
      ++inRange;
    }
    const uint64_t allowed = uint64_t{1} << (bits / 2);
    if (inRange + count > allowed) continue;
    const uint64_t spacing = (uint64_t{1} << bits) / inRange;
    uint64_t label = low;
    for (int32_t s = first;; s = segments_[s].orderNext, label += spacing) {
      segments_[s].label = label;
      if (s == last) break;
    }
    return;
  }
}

void CopyBuilder::Flatten(std::string& out) const {
  // Sized once and filled in place: appending the many short pieces one by one costs more than copying.
  out.resize(size_);
  char* at = out.data();
  for (int32_t s = 0; s != kNone; s = segments_[s].next) {
    for (int32_t p = segments_[s].firstPiece; p != kNone; p = pieces_[p].next) {
      std::memcpy(at, pieces_[p].data, pieces_[p].size);
      at += pieces_[p].size;
    }
  }
}

}  // namespace tavrelo

namespace tavrelo {

std::string BuildCopy(std::string_view templ, const MacroSet& macros, const VariantsTable& table, char prefix,
                      int maxNesting, int64_t k, Random& random) {
  return CopyBuilder(macros, table, prefix, maxNesting, random).Build(templ, k);
}

}  // namespace tavrelo
