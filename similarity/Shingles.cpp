#include "similarity/Shingles.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "project/Cp1251.h"
#include "similarity/HtmlToText.h"

namespace tavrelo {
namespace {

using u128 = unsigned __int128;

int BitLength(u128 x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  const auto low = static_cast<uint64_t>(x);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// An 80-bit extended value: significand * 2^-shift, with 2^63 <= significand < 2^64.
struct Extended {
  uint64_t significand;
  int shift;
};

// Rounds a positive integer times 2^-shift to 64 significant bits, to nearest with ties to even, as the
// x87 unit does in its default mode.
Extended Round(u128 value, int shift) {
  const int excess = BitLength(value) - 64;
  if (excess <= 0) return {static_cast<uint64_t>(value << -excess), shift - excess};
  u128 kept = value >> excess;
  const u128 dropped = value - (kept << excess);
  const u128 half = u128{1} << (excess - 1);
  if (dropped > half || (dropped == half && (kept & 1) != 0)) ++kept;
  if (BitLength(kept) > 64) {
    kept >>= 1;
    return {static_cast<uint64_t>(kept), shift - excess - 1};
  }
  return {static_cast<uint64_t>(kept), shift - excess};
}

}  // namespace

int32_t SimilarityPercent(uint64_t matches, uint64_t d) {
  if (matches == 0 || d == 0) return 0;
  // The quotient 100 / d, rounded to 64 bits: enough quotient bits that the remainder decides the
  // rounding exactly.
  const int shift = 64 + BitLength(d);
  const u128 numerator = u128{100} << shift;
  const u128 whole = numerator / d;
  const u128 remainder = numerator % d;
  // The remainder is below one unit of the last place; it only matters when the kept bits end exactly
  // half way, which Round sees as a tie unless the sticky remainder is added.
  Extended quotient = Round((whole << 1) | (remainder != 0 ? 1 : 0), shift + 1);
  Extended product = Round(u128{quotient.significand} * matches, quotient.shift);
  if (product.shift <= 0) return static_cast<int32_t>(product.significand << -product.shift);
  if (product.shift >= 64) return 0;
  return static_cast<int32_t>(product.significand >> product.shift);
}

uint32_t Crc32(std::string_view text) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes the length as uInt: feed very long texts in pieces.
  while (!text.empty()) {
    const auto piece = static_cast<uInt>(std::min<size_t>(text.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), piece);
    text.remove_prefix(piece);
  }
  return static_cast<uint32_t>(crc);
}

void MakeShingles(const WordList& words, TudShingleList& list) {
  list.Items.clear();
  const size_t n = words.size();
  if (n <= static_cast<size_t>(kShingleWords)) {
    std::string joined;
    for (size_t i = 0; i < n; ++i) {
      if (i) joined += "\r\n";
      joined += words[i];
    }
    list.Items.push_back(Crc32(joined));
    return;
  }
  list.Items.reserve(n - kShingleWords);
  std::string shingle;
  for (size_t i = 0; i + kShingleWords < n; ++i) {
    shingle.clear();
    for (size_t j = i; j < i + kShingleWords; ++j) {
      shingle += words[j];
      shingle += ' ';
    }
    list.Items.push_back(Crc32(shingle));
  }
}

void GetShingles(std::string_view text, bool lemmatize, bool dropStopWords, TudShingleList& list) {
  std::string plain = HtmlToText(text);
  for (char& c : plain) c = ToLowerCp1251(c);
  WordList words;
  SplitWords(plain, words);
  if (dropStopWords) DropStopWords(words);
  if (lemmatize) EmulateLemmatization(words);
  MakeShingles(words, list);
}

int32_t CompareShingles(const TudShingleList& a, const TudShingleList& b) {
  std::vector<uint32_t> set = b.Items;
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  uint64_t matches = 0;
  for (uint32_t hash : a.Items) matches += std::binary_search(set.begin(), set.end(), hash) ? 1 : 0;
  const auto d = static_cast<uint64_t>(std::max(a.Count(), b.Count()));
  return SimilarityPercent(matches, d);
}

int32_t MaxSimilarity(const std::vector<TudShingleList>& lists, size_t n, const TudShingleList& list) {
  int32_t best = 0;
  for (size_t i = 0; i < n && i < lists.size(); ++i) best = std::max(best, CompareShingles(lists[i], list));
  return best;
}

}  // namespace tavrelo
