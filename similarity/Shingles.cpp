#include "similarity/Shingles.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "base/Cp1251.h"
#include "similarity/HashSet32.h"
#include "similarity/HtmlToText.h"

namespace tavrelo {
namespace {

// CRC-32 is linear: for texts A and B, crc(A B) = shift(crc(A), |B|) xor crc(B), where shift multiplies by
// x^(8|B|) modulo the polynomial (zlib's crc32_combine). So crc(B) = crc(A B) xor shift(crc(A), |B|). The
// multiplication by a fixed power is linear too: it is done with one 16-entry table per nibble of the
// CRC, built once per length.
class CrcShifter {
 public:
  uint32_t Shift(uint32_t crc, size_t length) {
    if (length >= kCachedLengths) {
      return static_cast<uint32_t>(
          crc32_combine_op(crc, 0, crc32_combine_gen64(static_cast<z_off64_t>(length))));
    }
    if (tables_.size() <= length) tables_.resize(length + 1);
    auto& table = tables_[length];
    if (!table) table = MakeTable(length);
    uint32_t result = 0;
    for (int nibble = 0; nibble < 8; ++nibble) result ^= (*table)[nibble * 16 + ((crc >> (4 * nibble)) & 15)];
    return result;
  }

 private:
  static constexpr size_t kCachedLengths = 4096;

  static std::unique_ptr<std::array<uint32_t, 128>> MakeTable(size_t length) {
    const uLong op = crc32_combine_gen64(static_cast<z_off64_t>(length));
    auto table = std::make_unique<std::array<uint32_t, 128>>();
    for (int nibble = 0; nibble < 8; ++nibble) {
      uint32_t* row = table->data() + nibble * 16;
      row[0] = 0;
      for (int bit = 0; bit < 4; ++bit) {
        const auto single = static_cast<uint32_t>(crc32_combine_op(uLong{1} << (4 * nibble + bit), 0, op));
        for (int v = 0; v < (1 << bit); ++v) row[v | (1 << bit)] = row[v] ^ single;
      }
    }
    return table;
  }

  std::vector<std::unique_ptr<std::array<uint32_t, 128>>> tables_;
};

// The hash of every window of k words from the CRCs of the text before each word ("before", with the
// size of that text in "offset"), for the n > k words: n - k windows, the last word starting none.
void WindowHashes(std::span<const uint32_t> before, std::span<const size_t> offset, size_t k,
                  ShingleList& list) {
  const size_t n = before.size() - 1;
  thread_local CrcShifter shifter;
  list.Items.resize(n - k);
  for (size_t i = 0; i + k < n; ++i)
    list.Items[i] = before[i + k] ^ shifter.Shift(before[i], offset[i + k] - offset[i]);
}

}  // namespace

int32_t SimilarityPercent(uint64_t matches, uint64_t d) {
  if (d == 0) return 0;
  // Exact: identical lists give 100 whatever their length. Counts stay below 2^32, so 100 * matches fits.
  return static_cast<int32_t>(100 * matches / d);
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

void MakeShingles(const WordList& words, int32_t shingleWords, ShingleList& list) {
  list.Items.clear();
  const size_t n = words.size();
  const auto k = static_cast<size_t>(shingleWords);
  if (n <= k) {
    std::string joined;
    for (size_t i = 0; i < n; ++i) {
      if (i) joined += "\r\n";
      joined += words[i];
    }
    list.Items.push_back(Crc32(joined));
    return;
  }
  // Every word followed by its blank is hashed once, into the CRC of the text up to it; the CRC of a
  // window then follows from the CRCs before and after it (see CrcShifter).
  std::vector<uint32_t> before(n + 1);
  std::vector<size_t> offset(n + 1);
  before[0] = Crc32("");
  offset[0] = 0;
  for (size_t j = 0; j < n; ++j) {
    uLong crc =
        crc32(before[j], reinterpret_cast<const Bytef*>(words[j].data()), static_cast<uInt>(words[j].size()));
    before[j + 1] = static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(" "), 1));
    offset[j + 1] = offset[j] + words[j].size() + 1;
  }
  WindowHashes(before, offset, k, list);
}

void MakeShinglesOfWordHashes(std::span<const uint32_t> wordCrcs, std::span<const uint32_t> wordSizes,
                              int32_t shingleWords, ShingleList& list) {
  const size_t n = wordCrcs.size();
  const auto k = static_cast<size_t>(shingleWords);
  thread_local std::vector<uint32_t> before;
  thread_local std::vector<size_t> offset;
  before.resize(n + 1);
  offset.resize(n + 1);
  before[0] = 0;
  offset[0] = 0;
  // crc(A B) = shift(crc(A), |B|) xor crc(B), as in CrcShifter.
  thread_local CrcShifter shifter;
  for (size_t j = 0; j < n; ++j) {
    before[j + 1] = shifter.Shift(before[j], wordSizes[j]) ^ wordCrcs[j];
    offset[j + 1] = offset[j] + wordSizes[j];
  }
  list.Items.clear();
  WindowHashes({before.data(), n + 1}, {offset.data(), n + 1}, k, list);
}

void ReadWords(std::string_view text, WordList& words) {
  std::string plain = HtmlToText(text);
  const std::array<char, 256>& lower = LowerCaseTable();
  for (char& c : plain) c = lower[static_cast<unsigned char>(c)];
  SplitWords(plain, words);
}

void MeasureWords(const ShingleMeasure& measure, WordList& words) {
  if (measure.dropStopWords) DropStopWords(words);
  if (measure.lemmatize) EmulateLemmatization(words);
}

void GetWords(std::string_view text, const ShingleMeasure& measure, WordList& words) {
  ReadWords(text, words);
  MeasureWords(measure, words);
}

size_t GetShingles(std::string_view text, const ShingleMeasure& measure, ShingleList& list) {
  WordList words;
  GetWords(text, measure, words);
  MakeShingles(words, measure.words, list);
  return words.size();
}

std::string ShingleWordsNote(int32_t shingleWords) {
  if (shingleWords == kDefaultShingleWords) return {};
  return " (шинглы из " + std::to_string(shingleWords) + " слов)";
}

std::string ShingleWordsPhrase(int32_t shingleWords) {
  if (shingleWords == kDefaultShingleWords) return {};
  return " по шинглам из " + std::to_string(shingleWords) + " слов";
}

int32_t CompareShingles(const ShingleList& a, const ShingleList& b) {
  HashSet32 set(b.Items.size());
  for (uint32_t hash : b.Items) set.Insert(hash);
  uint64_t matches = 0;
  for (uint32_t hash : a.Items) matches += set.Contains(hash) ? 1 : 0;
  const auto d = static_cast<uint64_t>(std::max(a.Count(), b.Count()));
  return SimilarityPercent(matches, d);
}

int32_t MaxSimilarity(const std::vector<ShingleList>& lists, size_t n, const ShingleList& list) {
  int32_t best = 0;
  for (size_t i = 0; i < n && i < lists.size(); ++i) best = std::max(best, CompareShingles(lists[i], list));
  return best;
}

}  // namespace tavrelo
