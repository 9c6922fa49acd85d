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

// Copies "size" bytes; most pieces are a few words long, for which a call of memcpy costs more than
// the copy.
void CopySmall(char* to, const char* from, size_t size) {
  if (size >= 8 && size <= 16) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + size - 8, &tail, 8);
  } else if (size >= 4 && size < 8) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
  } else if (size < 4) {
    for (size_t i = 0; i < size; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, size);
  }
}

const char* FindChar(const char* begin, const char* end, char c) {
  if (begin == end) return end;  // an empty view may have no address at all
  const void* found = std::memchr(begin, c, static_cast<size_t>(end - begin));
  return found ? static_cast<const char*>(found) : end;
}

}  // namespace

CopyBuilder::CopyBuilder(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting,
                         Random& random, CopyBuilderBudget budget)
    : table_(table), random_(random), prefix_(prefix), maxNesting_(maxNesting), budget_(budget) {
  BuildTrie(macros);
  filed_.resize(macros.Count());
  sequential_.resize(macros.Count());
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

void CopyBuilder::CacheTemplate(std::string_view templ) {
  template_.assign(templ);
  cached_ = true;
  first_ = {};
  const char* begin = template_.data();
  const char* end = begin + template_.size();
  for (const char* at = FindChar(begin, end, prefix_); at < end; at = FindChar(at + 1, end, prefix_)) {
    ++first_.prefixCharacters;
  }
  // Every copy fails at the first level then: nothing to make.
  if (first_.prefixCharacters > kMaxPrefixCharacters) return;

  ClearFiling();
  ownVisits_.clear();
  ParseText(template_);
  for (int32_t s = segments_[0].next; s != kNone; s = segments_[s].next) ReadName(s);
  first_.pieces = pieces_;
  first_.segments = segments_;
  first_.labels = labels_;
  first_.visits = ownVisits_;
  for (int32_t macro : filedUsed_) {
    const auto& own = filed_[macro].ownInOrder;
    first_.filed.push_back(
        {macro, static_cast<uint32_t>(first_.filedSegments.size()), static_cast<uint32_t>(own.size())});
    first_.filedSegments.insert(first_.filedSegments.end(), own.begin(), own.end());
  }
  first_.replaces = AnyVisitReplaces(ownVisits_);
  ClearFiling();
}

void CopyBuilder::ParseText(std::string_view text) {
  pieces_.clear();
  segments_.clear();
  labels_.clear();
  dead_.clear();
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* at = FindChar(begin, end, prefix_);
  NewSegment(at > begin ? NewPiece(begin, at - begin) : kNone);
  segments_[0].runOpen = false;  // no prefix character, no name
  int32_t previous = 0;
  while (at < end) {
    const char* next = FindChar(at + 1, end, prefix_);
    int32_t segment = NewSegment(NewPiece(at, next - at));
    segments_[segment].prev = segments_[segment].orderPrev = previous;
    segments_[previous].next = segments_[previous].orderNext = segment;
    previous = segment;
    at = next;
  }
  SpreadLabels();
}

bool CopyBuilder::AnyVisitReplaces(std::span<const Visit> visits) const {
  return std::any_of(visits.begin(), visits.end(), [this](const Visit& v) {
    return v.macro != kNone && !table_.entries[v.macro].variants.empty();
  });
}

void CopyBuilder::SpreadLabels() {
  // Labels spread evenly over the whole range, now that the number of segments is known.
  const uint64_t spacing = kLabelEnd / (segments_.size() + 1);
  for (size_t segment = 0; segment < segments_.size(); ++segment) {
    labels_[segment] = spacing * static_cast<uint64_t>(segment);
  }
}

void CopyBuilder::ClearFiling() {
  for (int32_t macro : filedUsed_) {
    Filed& filed = filed_[macro];
    filed.inOrder = {};
    filed.ownInOrder.clear();
    filed.cursor = 0;
    filed.later.clear();
    filed.laterCursor = 0;
    filed.earlier.clear();
  }
  filedUsed_.clear();
}

void CopyBuilder::ReadName(int32_t segment) {
  // The name is the whole run up to the next delimiter; the macros it begins with are filed as the trie
  // walks it. After the first level the run may go on into the text of the replaced segments after it.
  int32_t node = 0;
  uint32_t nameSize = 0;
  bool capital = false;
  bool ended = false;
  auto walk = [&](int32_t first, size_t from) {
    for (int32_t p = first; p != kNone && !ended; p = pieces_[p].next, from = 0) {
      const Piece& piece = pieces_[p];
      for (size_t i = from; i < piece.size; ++i) {
        const int32_t step = Step(node, piece.data[i]);
        if (step == kNameEnd || step == kNone) {
          if (step == kNone) node = kNone;
          ended = true;
          break;
        }
        if (nameSize == 0) capital = StartsWithCapital({piece.data + i, 1});
        node = step;
        ++nameSize;
        if (terminal_[node] != kNone) {
          Filed& filed = filed_[terminal_[node]];
          if (filed.ownInOrder.empty() && filed.later.empty() && filed.earlier.empty())
            filedUsed_.push_back(terminal_[node]);
          filed.ownInOrder.push_back(segment);
        }
      }
    }
  };
  walk(segments_[segment].firstPiece, 1);  // after the prefix character
  for (int32_t d = segments_[segment].orderNext; !ended && d != kNone && dead_[d];
       d = segments_[d].orderNext) {
    walk(segments_[d].firstPiece, 0);
  }
  Segment& s = segments_[segment];
  s.trieNode = node;
  s.runOpen = node != kNone && !ended;
  const bool known = node != kNone && nameSize > 0;
  ownVisits_.push_back({known ? terminal_[node] : kNone, nameSize, known && capital});
}

bool CopyBuilder::StartFirstLevel(int64_t k) {
  size_ = template_.size();
  CheckLimits(k, 0);
  if (first_.prefixCharacters > kMaxPrefixCharacters) CheckLimits(k, first_.prefixCharacters);
  if (!first_.replaces) return false;
  pieces_ = first_.pieces;
  segments_ = first_.segments;
  labels_ = first_.labels;
  dead_.assign(segments_.size(), 0);
  levelSegments_ = segments_.size();
  piecesOfSources_ = true;
  ClearFiling();
  for (const FiledRange& range : first_.filed) {
    filed_[range.macro].inOrder =
        std::span<const int32_t>(first_.filedSegments).subspan(range.from, range.count);
    filedUsed_.push_back(range.macro);
  }
  visits_ = first_.visits;
  return true;
}

bool CopyBuilder::StartNextLevel(int64_t k) {
  // The level's input is the text the level before left: segment 0 and the live segments after it, each
  // with the text of the replaced segments that follow it up to the next live one. They are taken as they
  // are; only when the replaced ones have piled up are they folded into the live ones, or when the pieces
  // have, the text is made and read anew.
  size_t live = 0;
  for (int32_t s = 0; s != kNone; s = segments_[s].next) ++live;
  CheckLimits(k, 0);
  if (live - 1 > kMaxPrefixCharacters) CheckLimits(k, live - 1);
  if (pieces_.size() > budget_.pieces) {
    ReadLevelText();
  } else if (segments_.size() > 4 * live + budget_.replaced) {
    FoldReplaced();
  }
  levelSegments_ = live;
  ClearFiling();
  ownVisits_.clear();
  for (int32_t s = segments_[0].next; s != kNone; s = segments_[s].next) ReadName(s);
  for (int32_t macro : filedUsed_) filed_[macro].inOrder = filed_[macro].ownInOrder;
  visits_ = ownVisits_;
  return AnyVisitReplaces(visits_);
}

void CopyBuilder::FoldReplaced() {
  nextSegments_.clear();
  for (int32_t live = 0; live != kNone; live = segments_[live].next) {
    Segment s = segments_[live];
    for (int32_t d = s.orderNext; d != kNone && dead_[d]; d = segments_[d].orderNext) {
      const Segment& dead = segments_[d];
      if (dead.firstPiece == kNone) continue;
      if (s.lastPiece == kNone) {
        s.firstPiece = dead.firstPiece;
      } else {
        pieces_[s.lastPiece].next = dead.firstPiece;
      }
      s.lastPiece = dead.lastPiece;
    }
    nextSegments_.push_back(s);
  }
  const auto count = static_cast<int32_t>(nextSegments_.size());
  for (int32_t i = 0; i < count; ++i) {
    Segment& s = nextSegments_[i];
    s.prev = s.orderPrev = i > 0 ? i - 1 : kNone;
    s.next = s.orderNext = i + 1 < count ? i + 1 : kNone;
  }
  segments_.swap(nextSegments_);
  labels_.resize(segments_.size());
  SpreadLabels();
  dead_.assign(segments_.size(), 0);
}

void CopyBuilder::ReadLevelText() {
  std::string& text = levelText_[levelTextInUse_ ^= 1];
  Flatten(text, nullptr);
  ParseText(text);
  piecesOfSources_ = false;
}

void CopyBuilder::RunVisits(int64_t n, int64_t k) {
  // A sequential macro gives every visit of the level the same variant: chosen once per level.
  ++levelStamp_;
  for (const Visit& visit : visits_) {
    if (visit.macro == kNone) continue;
    const MacroVariants& entry = table_.entries[visit.macro];
    if (entry.variants.empty()) continue;
    const std::string* variant;
    if (entry.order == kOrderSequential) {
      Sequential& chosen = sequential_[visit.macro];
      if (chosen.stamp != levelStamp_) {
        chosen.stamp = levelStamp_;
        chosen.position = static_cast<size_t>(n % static_cast<int64_t>(entry.variants.size()));
      }
      variant = visit.capital ? &entry.capitalised[chosen.position] : &entry.variants[chosen.position];
    } else {
      variant = ChooseVariant(table_, visit.macro, n, visit.capital, random_);
    }
    int32_t target = FirstLive(visit.macro);
    if (target == kNone) continue;
    Replace(target, visit.nameSize + 1, *variant, k);
  }
}

const std::string& CopyBuilder::Build(std::string_view templ, int64_t k) {
  Build(templ, k, text_, nullptr);
  return text_;
}

std::string_view CopyBuilder::Prepare(std::string_view templ) {
  // The builder's own text, as Prepare gave it, is taken at its word: no comparison per copy.
  const bool own = templ.data() == template_.data() && templ.size() == template_.size();
  if (!cached_ || (!own && templ != template_)) CacheTemplate(templ);
  return template_;
}

void CopyBuilder::Build(std::string_view templ, int64_t k, std::string& text,
                        std::vector<std::string_view>* pieces) {
  Prepare(templ);
  bool changed = false;
  for (int level = 0; level < maxNesting_; ++level) {
    // A level that replaces nothing draws nothing either, so every later level would repeat it. One that
    // has a reference to a macro with variants replaces at least that reference.
    if (!(level == 0 ? StartFirstLevel(k) : StartNextLevel(k))) break;
    RunVisits(k + level, k);
    changed = true;
  }
  if (changed) {
    // Pieces of the builder's own text of a level would not outlive the next copy: the copy is then one
    // piece of its own.
    Flatten(text, piecesOfSources_ ? pieces : nullptr);
    if (pieces != nullptr && !piecesOfSources_) pieces->assign(1, text);
    return;
  }
  text.assign(template_);
  if (pieces != nullptr) {
    pieces->clear();
    if (!template_.empty()) pieces->push_back(template_);
  }
}

int32_t CopyBuilder::NewPiece(const char* data, size_t size) {
  pieces_.push_back({data, static_cast<uint32_t>(size), kNone});
  return static_cast<int32_t>(pieces_.size() - 1);
}

int32_t CopyBuilder::NewSegment(int32_t firstPiece) {
  segments_.push_back({kNone, kNone, kNone, kNone, firstPiece, firstPiece, 0, true});
  labels_.push_back(0);
  dead_.push_back(0);
  return static_cast<int32_t>(segments_.size() - 1);
}

void CopyBuilder::File(int32_t macro, int32_t segment) {
  auto& filed = filed_[macro];
  if (filed.inOrder.empty() && filed.ownInOrder.empty() && filed.later.empty() && filed.earlier.empty())
    filedUsed_.push_back(macro);
  // A segment is filed where a replacement lands, mostly after the ones filed before, so it mostly goes to
  // the end of "later"; the others go to the heap.
  auto& later = filed.later;
  if (later.size() == filed.laterCursor || labels_[later.back()] < labels_[segment]) {
    later.push_back(segment);
    return;
  }
  filed.earlier.push_back(segment);
  std::push_heap(filed.earlier.begin(), filed.earlier.end(), LaterLabel());
}

int32_t CopyBuilder::FirstLiveEarlier(Filed& filed) {
  auto& heap = filed.earlier;
  while (!heap.empty() && dead_[heap.front()]) {
    std::pop_heap(heap.begin(), heap.end(), LaterLabel());
    heap.pop_back();
  }
  return heap.empty() ? kNone : heap.front();
}

int32_t CopyBuilder::FirstLive(int32_t macro) {
  auto& filed = filed_[macro];
  while (filed.cursor < filed.inOrder.size() && dead_[filed.inOrder[filed.cursor]]) ++filed.cursor;
  while (filed.laterCursor < filed.later.size() && dead_[filed.later[filed.laterCursor]]) ++filed.laterCursor;
  const int32_t inOrder = filed.cursor < filed.inOrder.size() ? filed.inOrder[filed.cursor] : kNone;
  const int32_t later = filed.laterCursor < filed.later.size() ? filed.later[filed.laterCursor] : kNone;
  const int32_t earlier = FirstLiveEarlier(filed);
  int32_t first = kNone;
  for (int32_t candidate : {inOrder, later, earlier}) {
    if (candidate != kNone && (first == kNone || labels_[candidate] < labels_[first])) first = candidate;
  }
  return first;
}

void CopyBuilder::WalkRun(int32_t segment, const char* data, size_t size) {
  Segment& s = segments_[segment];
  int32_t node = s.trieNode;
  for (size_t i = 0; i < size; ++i) {
    node = Step(node, data[i]);
    if (node < 0) {
      s.runOpen = false;
      return;
    }
    if (terminal_[node] != kNone) File(terminal_[node], segment);
  }
  s.trieNode = node;
}

void CopyBuilder::ContinueRun(int32_t segment, int32_t firstPiece, int32_t followers) {
  for (int32_t p = firstPiece; p != kNone && segments_[segment].runOpen; p = pieces_[p].next) {
    WalkRun(segment, pieces_[p].data, pieces_[p].size);
  }
  for (int32_t d = followers; d != kNone && dead_[d] && segments_[segment].runOpen;
       d = segments_[d].orderNext) {
    for (int32_t p = segments_[d].firstPiece; p != kNone && segments_[segment].runOpen; p = pieces_[p].next) {
      WalkRun(segment, pieces_[p].data, pieces_[p].size);
    }
  }
}

int32_t CopyBuilder::TakeFront(int32_t piece, size_t& count) {
  while (count > 0 && piece != kNone) {
    Piece& p = pieces_[piece];
    if (p.size <= count) {
      count -= p.size;
      piece = p.next;
    } else {
      p.data += count;
      p.size -= static_cast<uint32_t>(count);
      count = 0;
    }
  }
  return piece;
}

void CopyBuilder::Replace(int32_t target, size_t matchSize, const std::string& variant, int64_t k) {
  // The match (prefix and name) lies at the front of the target's text, since a run never crosses a
  // prefix character; what follows it is the rest. A run that grew over the text of the replaced
  // segments after the target may hold part of the match there: it is taken off their pieces.
  size_t left = matchSize;
  int32_t rest = TakeFront(segments_[target].firstPiece, left);
  for (int32_t d = segments_[target].orderNext; left > 0; d = segments_[d].orderNext) {
    Segment& follower = segments_[d];
    follower.firstPiece = TakeFront(follower.firstPiece, left);
    if (follower.firstPiece == kNone) follower.lastPiece = kNone;
  }
  const int32_t restLast = rest == kNone ? kNone : segments_[target].lastPiece;
  const int32_t pred = segments_[target].prev;
  const int32_t succ = segments_[target].next;
  dead_[target] = 1;
  segments_[pred].next = succ;
  if (succ != kNone) segments_[succ].prev = pred;

  // The replaced segment keeps its place in the order list and holds what replaced it: the variant up to
  // its first prefix character, then the rest, unless the variant's own segments come in between.
  const char* begin = variant.data();
  const char* end = begin + variant.size();
  const char* at = FindChar(begin, end, prefix_);
  int32_t head = at > begin ? NewPiece(begin, at - begin) : kNone;
  Segment& t = segments_[target];
  if (at == end) {
    if (head == kNone) {
      t.firstPiece = rest;
      t.lastPiece = restLast;
    } else {
      pieces_[head].next = rest;
      t.firstPiece = head;
      t.lastPiece = rest == kNone ? head : restLast;
    }
    // The text after pred now goes on with the variant, the rest and what followed the target.
    if (segments_[pred].runOpen) ContinueRun(pred, t.firstPiece, t.orderNext);
  } else {
    t.firstPiece = t.lastPiece = head;
    if (segments_[pred].runOpen) ContinueRun(pred, head, kNone);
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
    levelSegments_ += added;
    MakeRoomAfter(target, added);
    const int32_t after = segments_[target].orderNext;
    const uint64_t low = labels_[target];
    const uint64_t gap = ((after == kNone ? kLabelEnd : labels_[after]) - low) / (added + 1);
    int32_t orderPrevious = target;
    for (int32_t segment = firstNew; segment <= previous; ++segment) {
      labels_[segment] = low + gap * static_cast<uint64_t>(segment - firstNew + 1);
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
    // The rest follows the variant's last segment.
    if (rest != kNone) {
      Segment& last = segments_[previous];
      pieces_[last.lastPiece].next = rest;
      last.lastPiece = restLast;
    }
    if (segments_[previous].runOpen) ContinueRun(previous, rest, after);
  }

  size_ = size_ - matchSize + variant.size();
  if (size_ > kMaxCopyBytes || levelSegments_ > kMaxPrefixCharacters) [[unlikely]] {
    CheckLimits(k, levelSegments_);
  }
}

void CopyBuilder::CheckLimits(int64_t k, size_t prefixCharacters) const {
  const char* what = nullptr;
  if (size_ > kMaxCopyBytes) {
    what = " стала длиннее 64 МБ";
  } else if (prefixCharacters > kMaxPrefixCharacters) {
    what = " содержит больше 1 000 000 ссылок на макросы";
  }
  if (what == nullptr) return;
  throw CopyTooLargeError(
      "Копия №" + std::to_string(k) + what +
      ": макрос ссылается сам на себя, или варианты ссылаются на другие макросы помногу, и каждый уровень "
      "вложенности умножает текст. Размножение остановлено на этой копии; проверка шаблона называет "
      "макросы, которые растут. Исправьте их варианты или уменьшите «Максимальную вложенность макросов» в "
      "настройках.");
}

void CopyBuilder::MakeRoomAfter(int32_t segment, uint64_t count) {
  auto labelAfter = [this](int32_t s) {
    int32_t after = segments_[s].orderNext;
    return after == kNone ? kLabelEnd : labels_[after];
  };
  if (labelAfter(segment) - labels_[segment] > count) return;

  // Order maintenance: find the smallest aligned label range around the segment that is sparse enough,
  // 2^i labels for at most 2^(i/2) segments, and spread its segments evenly over it. Replacements that
  // keep landing at one place then cost O(log n) relabelling each instead of a relabelling of everything.
  const uint64_t own = labels_[segment];
  int32_t first = segment;
  int32_t last = segment;
  uint64_t inRange = 1;
  for (int bits = 1; bits <= kLabelBits; ++bits) {
    const uint64_t low = own & ~((uint64_t{1} << bits) - 1);
    const uint64_t high = low + (uint64_t{1} << bits) - 1;
    while (segments_[first].orderPrev != kNone && labels_[segments_[first].orderPrev] >= low) {
      first = segments_[first].orderPrev;
      ++inRange;
    }
    while (segments_[last].orderNext != kNone && labels_[segments_[last].orderNext] <= high) {
      last = segments_[last].orderNext;
      ++inRange;
    }
    const uint64_t allowed = uint64_t{1} << (bits / 2);
    if (inRange + count > allowed) continue;
    const uint64_t spacing = (uint64_t{1} << bits) / inRange;
    uint64_t label = low;
    for (int32_t s = first;; s = segments_[s].orderNext, label += spacing) {
      labels_[s] = label;
      if (s == last) break;
    }
    return;
  }
}

void CopyBuilder::Flatten(std::string& out, std::vector<std::string_view>* pieces) const {
  // Sized once and filled in place: appending the many short pieces one by one costs more than copying.
  // Every segment, live or replaced, holds its text in order.
  out.resize(size_);
  if (pieces != nullptr) pieces->clear();
  char* at = out.data();
  for (int32_t s = 0; s != kNone; s = segments_[s].orderNext) {
    for (int32_t p = segments_[s].firstPiece; p != kNone; p = pieces_[p].next) {
      const Piece& piece = pieces_[p];
      if (piece.size == 0) continue;
      CopySmall(at, piece.data, piece.size);
      at += piece.size;
      if (pieces != nullptr) pieces->emplace_back(piece.data, piece.size);
    }
  }
}

}  // namespace tavrelo
