#include "generation/NoveltyCeiling.h"

#include <algorithm>
#include <set>

#include "base/Cp1251.h"
#include "similarity/HtmlToText.h"
#include "similarity/Shingles.h"

namespace tavrelo {
namespace {

// Words no text has, each of its own: they stand for the words of a macro's variant, the first and last
// glued to whatever the reference is glued to, so a word of the template that runs into a reference
// counts as the macro's. The number comes first, within the six characters a cut stem keeps.
constexpr std::string_view kMarker = "tvrmacro";

std::string MarkerWord(uint64_t n) {
  std::string digits;
  for (int i = 0; i < 5; ++i, n /= 36) digits += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
  return "_" + digits + std::string(kMarker);
}

int32_t KeptWords(const WordList& words, const CheckerReader& reader) {
  return static_cast<int32_t>(std::count_if(words.begin(), words.end(),
                                            [&](const std::string& w) { return reader.WordHash(w) != 0; }));
}

// About the first sixty characters of the text from "position", as it reads without markup, cut at a word.
std::string Excerpt(std::string_view templ, size_t position, bool& shortened) {
  std::string plain = HtmlToText(templ.substr(position, 400));
  std::string text;
  for (char c : plain) {
    const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (blank && (text.empty() || text.back() == ' ')) continue;
    text += blank ? ' ' : c;
  }
  shortened = text.size() > 60;
  if (shortened) {
    size_t cut = text.rfind(' ', 60);
    text.resize(cut == std::string::npos || cut < 20 ? 60 : cut);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int32_t LongestVariantWords(std::span<const std::string> variants, const CheckerReader& reader) {
  int32_t longest = 0;
  WordList words;
  for (size_t i = 0; i < variants.size() && i < 1000; ++i) {
    ReadWords(variants[i], words);
    longest = std::max(longest, KeptWords(words, reader));
  }
  return longest;
}

NoveltyCeiling FindNoveltyCeiling(std::string_view templ, std::span<const ReferenceSpan> references,
                                  const CheckerReader& reader) {
  // The template with each reference replaced by marker words, one for each word of its longest variant.
  std::string skeleton;
  std::vector<std::pair<size_t, size_t>> origin;  // (skeleton offset, template offset) where a piece begins
  size_t at = 0;
  uint64_t markers = 0;
  for (const ReferenceSpan& reference : references) {
    origin.emplace_back(skeleton.size(), at);
    skeleton.append(templ, at, reference.position - at);
    for (int32_t w = 0; w < reference.words; ++w) {
      if (w > 0) skeleton += ' ';
      skeleton += MarkerWord(markers++);
    }
    at = reference.position + reference.size;
  }
  origin.emplace_back(skeleton.size(), at);
  skeleton.append(templ, at);

  WordList words;
  ReadWords(skeleton, words);
  // Each kept word: its hash, whether a macro gives it, and where it stands.
  struct Kept {
    uint64_t hash;
    bool variable;
    size_t position;
    std::string_view text;
  };
  std::vector<Kept> kept;
  // The words are found in the skeleton one after the other, outside markup, to give each its place.
  const std::string lower = LowerCase(skeleton);
  std::vector<bool> inMarkup(lower.size(), false);
  for (size_t i = 0, open = std::string::npos; i < lower.size(); ++i) {
    if (lower[i] == '<') open = i;
    if (open != std::string::npos) inMarkup[i] = true;
    if (lower[i] == '>') open = std::string::npos;
  }
  size_t cursor = 0;
  for (const std::string& word : words) {
    size_t found = std::string::npos;
    for (size_t p = lower.find(word, cursor); p != std::string::npos; p = lower.find(word, p + 1)) {
      const bool starts = p == 0 || !IsWordChar(lower[p - 1]);
      if (starts && !inMarkup[p]) {
        found = p;
        break;
      }
    }
    if (found != std::string::npos) cursor = found + word.size();
    const uint64_t hash = reader.WordHash(word);
    if (hash == 0) continue;
    size_t position = std::string::npos;
    if (found != std::string::npos) {
      const auto piece = std::upper_bound(origin.begin(), origin.end(), std::pair{found, SIZE_MAX}) - 1;
      position = piece->second + (found - piece->first);
    }
    kept.push_back({hash, word.find(kMarker) != std::string::npos, position, word});
  }

  NoveltyCeiling ceiling;
  const auto k = static_cast<size_t>(reader.profile().words);
  std::set<uint64_t> all, fixed;
  std::vector<uint64_t> window;
  auto windowOf = [&](size_t from, size_t count) {
    window.clear();
    for (size_t i = from; i < from + count; ++i) window.push_back(kept[i].hash);
    return WindowHash(window);
  };
  if (kept.size() < k) {
    const bool variable = std::any_of(kept.begin(), kept.end(), [](const Kept& w) { return w.variable; });
    ceiling.percent = variable ? 100 : 0;
  } else {
    for (size_t i = 0; i + k <= kept.size(); ++i) {
      const uint64_t hash = windowOf(i, k);
      all.insert(hash);
      if (std::none_of(kept.begin() + static_cast<ptrdiff_t>(i), kept.begin() + static_cast<ptrdiff_t>(i + k),
                       [](const Kept& w) { return w.variable; })) {
        fixed.insert(hash);
      }
    }
    ceiling.percent = NoveltyPercent(all.size() - fixed.size(), all.size());
  }
  // Runs of the template's own words, K or more.
  for (size_t i = 0; i < kept.size();) {
    if (kept[i].variable) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < kept.size() && !kept[end].variable) ++end;
    if (end - i >= k) {
      FixedPassage passage{.position = kept[i].position, .words = static_cast<int32_t>(end - i), .start = {}};
      const Kept& last = kept[end - 1];
      if (passage.position != std::string::npos && last.position != std::string::npos) {
        passage.start =
            Excerpt(templ.substr(0, last.position + last.text.size()), passage.position, passage.shortened);
      }
      ceiling.passages.push_back(std::move(passage));
    }
    i = end;
  }
  return ceiling;
}

}  // namespace tavrelo
