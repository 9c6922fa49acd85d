/*
 * Finds the passages two texts have in common and reports them as byte ranges of the originals.
 * Each text is reduced to words with their positions, the words to shingle hashes, and each side's
 * hashes are tested against the set of the other's. Matching shingles merge into runs of word
 * indexes, which the recorded positions turn back into bytes. Last, each run of the first text is
 * paired with a run of the second.
 */
#include "similarity/SharedFragments.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/Cp1251.h"
#include "similarity/MarkupRanges.h"
#include "similarity/Shingles.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// Parallel lists: text[i] and spans[i] belong to the same word, so a word index from the shingles
// leads straight to its bytes.
struct Words {
  WordList text;                // as the measure compares them
  std::vector<TextSpan> spans;  // where each stands in the text as written
};

// The words outside markup, each with its place; "&name;" and "&#123;" separate words.
Words ReadWords(std::string_view text, const ShingleMeasure& measure) {
  const std::vector<uint8_t> markup = MarkupMask(text);
  // An empty mask means no markup and must not be indexed.
  auto isMarkup = [&](size_t i) { return !markup.empty() && markup[i] != 0; };
  const auto& lower = LowerCaseTable();
  Words words;
  size_t i = 0;
  while (i < text.size()) {
    if (isMarkup(i)) {
      ++i;
      continue;
    }
    if (text[i] == '&') {
      size_t end = i + 1;
      // At most 10 characters may stand between "&" and ";". Without the ";" only the "&" is
      // skipped, and what follows is read as ordinary words.
      while (end < text.size() && end - i <= 10 &&
             (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '#')) {
        ++end;
      }
      i = end < text.size() && text[end] == ';' ? end + 1 : i + 1;
      continue;
    }
    if (!IsWordChar(text[i])) {
      ++i;
      continue;
    }
    const size_t begin = i;
    std::string word;
    // Markup ends a word too: "ab<b>cd" gives "ab" and "cd".
    while (i < text.size() && !isMarkup(i) && IsWordChar(text[i])) {
      word += lower[static_cast<unsigned char>(text[i++])];
    }
    if (measure.dropStopWords && IsStopWord(word)) continue;  // as DropStopWords does
    words.text.push_back(std::move(word));
    words.spans.push_back({begin, i});
  }
  if (measure.lemmatize) EmulateLemmatization(words.text);
  return words;
}

// One hash per shingle start, the measure's own shingles; none for no words.
std::vector<uint32_t> ShingleHashes(const WordList& words, int32_t shingleWords) {
  if (words.empty()) return {};
  ShingleList list;
  MakeShingles(words, shingleWords, list);
  return list.Items;
}

// The word ranges [first, last] covered by the shingles of "hashes" that "other" holds, merged where they
// touch or overlap.
std::vector<std::pair<size_t, size_t>> MatchingRuns(const std::vector<uint32_t>& hashes,
                                                    const std::unordered_set<uint32_t>& other, size_t words,
                                                    size_t k) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < hashes.size(); ++i) {
    if (!other.contains(hashes[i])) continue;
    // The clamp keeps the range inside the text when fewer than k words remain.
    const size_t last = std::min(i + k, words) - 1;
    // With k = 3, matches at 0 and 3 give [0, 2] and [3, 5], which touch and become [0, 5]; a
    // match at 4 would start a new run.
    if (!runs.empty() && i <= runs.back().second + 1) {
      runs.back().second = std::max(runs.back().second, last);
    } else {
      runs.emplace_back(i, last);
    }
  }
  return runs;
}

std::vector<TextSpan> Spans(const std::vector<std::pair<size_t, size_t>>& runs, const Words& words) {
  std::vector<TextSpan> spans;
  // The range also takes in markup and dropped stop words lying between its first and last word.
  for (const auto& [first, last] : runs) spans.push_back({words.spans[first].begin, words.spans[last].end});
  return spans;
}

}  // namespace

SharedFragments FindSharedFragments(std::string_view first, std::string_view second,
                                    const ShingleMeasure& measure) {
  const auto k = static_cast<size_t>(measure.words);
  const Words a = ReadWords(first, measure);
  const Words b = ReadWords(second, measure);
  const std::vector<uint32_t> hashesA = ShingleHashes(a.text, measure.words);
  const std::vector<uint32_t> hashesB = ShingleHashes(b.text, measure.words);
  const std::unordered_set<uint32_t> setA(hashesA.begin(), hashesA.end());
  const std::unordered_set<uint32_t> setB(hashesB.begin(), hashesB.end());
  const auto runsA = MatchingRuns(hashesA, setB, a.text.size(), k);
  const auto runsB = MatchingRuns(hashesB, setA, b.text.size(), k);

  SharedFragments shared;
  shared.first = Spans(runsA, a);
  shared.second = Spans(runsB, b);
  std::unordered_map<uint32_t, size_t> firstInB;
  // Walking backwards lets the lowest position of a repeated hash overwrite the later ones.
  for (size_t i = hashesB.size(); i-- > 0;) firstInB[hashesB[i]] = i;
  for (size_t r = 0; r < runsA.size(); ++r) {
    // A run starts at a matching shingle, so its hash is in setB and at() finds it.
    const size_t start = firstInB.at(hashesA[runsA[r].first]);
    // The search succeeds because the shingle at "start" is also in setA, so some run of runsB
    // covers it. Several fragments of the first text may get the same partner.
    const auto run = std::find_if(runsB.begin(), runsB.end(), [start](const auto& runB) {
      return runB.first <= start && start <= runB.second;
    });
    shared.pairs.emplace_back(shared.first[r], shared.second[static_cast<size_t>(run - runsB.begin())]);
  }
  return shared;
}

}  // namespace tavrelo
