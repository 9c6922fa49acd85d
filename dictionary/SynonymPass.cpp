#include "dictionary/SynonymPass.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "base/Cp1251.h"
#include "dictionary/SynonymGuard.h"
#include "macros/MacroSet.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// Why the pass is exact. The text is kept as a base text (lower-cased beside it) plus the occurrences
// replaced since, which become references only when the text is rebuilt. An entry's occurrence in the
// current text either lies wholly in base text that no reference has replaced, or it overlaps a
// reference. The first kind is found in the base text, its boundary tests reading the reference's
// characters where one stands next to it (a reference begins with the prefix and ends with a word character:
// a digit, or the capitals suffix). The second kind needs an entry text that holds the prefix (an occurrence
// that covers a reference's first character), or one that starts where a reference's name has a non-word
// character before it (a "tail" of the name, since an occurrence must start after a non-word character that
// is not the prefix). An entry that could match either way is "risky": the text is rebuilt, that entry is
// replaced by ReplaceEntryOccurrences itself, and the pass goes on with the result as its new base text. An
// entry never matches at a tail of its own name: the name is the entry's text and then "_" and digits, so
// such a match would need the text to repeat itself with the tail's shift all the way into those word
// characters, while a tail starts right after a non-word character of the text.
class Pass {
 public:
  Pass(const SynonymDictionary& dictionary, std::string& templ, const std::vector<uint8_t>& markup,
       char prefix, bool replaceStopWords)
      : dictionary_(dictionary), templ_(templ), prefix_(prefix), replaceStopWords_(replaceStopWords) {
    base_ = std::move(templ);
    markup_ = markup.empty() ? std::vector<uint8_t>(base_.size(), 0) : markup;
    Restart();
  }

  // Returns the count of each entry and leaves the markup flags of the new text in "markupAfter".
  std::vector<int> Run(std::vector<uint8_t>& markupAfter) {
    std::vector<int> replaced(dictionary_.Count(), 0);
    for (int32_t i = 0; i < dictionary_.Count(); ++i) {
      const DictionaryEntry& entry = dictionary_.WordAt(i);
      const std::string lowered = ReplacedText(entry, replaceStopWords_);
      if (lowered.empty()) continue;
      const std::string name = SynonymMacroName(entry.Text(), i);
      if (Risky(lowered)) {
        replaced[i] = ReplaceExactly(i);
        continue;
      }
      replaced[i] = ReplaceInBase(lowered, name);
      if (replaced[i] > 0) {
        for (const std::string& tail : Tails(LowerCase(name)))
          tails_[static_cast<uint8_t>(tail[0])].push_back(tail);
      }
    }
    Rebuild();
    templ_ = std::move(base_);
    markupAfter = std::move(markup_);
    return replaced;
  }

 private:
  struct Span {
    size_t start, length;
    std::string reference;
  };

  // The lower-cased parts of a name where an occurrence of another text could start: after each non-word
  // character other than the prefix.
  std::vector<std::string> Tails(const std::string& loweredName) const {
    std::vector<std::string> tails;
    for (size_t k = 1; k < loweredName.size(); ++k) {
      const char before = loweredName[k - 1];
      if (before != prefix_ && !IsWordChar(before)) tails.push_back(loweredName.substr(k));
    }
    return tails;
  }

  // True when the entry could match where a reference stands (see the class comment).
  bool Risky(const std::string& lowered) const {
    if (!spans_.empty() && lowered.find(prefix_) != std::string::npos) return true;
    const auto fits = [&](const std::string& tail) {
      if (lowered.size() >= tail.size()) return lowered.starts_with(tail);
      // Inside the name: it ends there only when a non-word character follows.
      return tail.starts_with(lowered) && !IsWordChar(tail[lowered.size()]);
    };
    const auto& bucket = tails_[static_cast<uint8_t>(lowered[0])];
    return std::any_of(bucket.begin(), bucket.end(), fits);
  }

  // Replaces the entry's occurrences that lie in base text; returns how many.
  int ReplaceInBase(const std::string& lowered, const std::string& name) {
    const size_t length = lowered.size();
    int count = 0;
    const auto consider = [&](size_t p) {
      if (p + length > base_.size() || lowered_.compare(p, length, lowered) != 0) return;
      for (size_t x = p; x < p + length; ++x) {
        if (covered_[x] || markup_[x]) return;
      }
      // A reference ends with a word character; markup ends a text like the text's own edge.
      const bool startsWord = p == 0 || markup_[p - 1] ||
                              (!covered_[p - 1] && base_[p - 1] != prefix_ && !IsWordChar(base_[p - 1]));
      const size_t end = p + length;
      const bool endsWord = end == base_.size() || markup_[end] ||
                            (covered_[end] ? !IsWordChar(prefix_) : !IsWordChar(base_[end]));
      if (!startsWord || !endsWord) return;
      std::fill(covered_.begin() + p, covered_.begin() + end, 1);
      spans_.push_back(
          {p, length, SynonymReference(prefix_, name, std::string_view(base_).substr(p, length))});
      ++count;
    };
    if (IsWordChar(lowered.front()) && IsWordChar(lowered.back())) {
      // A valid occurrence starts where a word of the base text starts, and its first word is that word.
      const size_t firstWord =
          std::find_if(lowered.begin(), lowered.end(), [](char c) { return !IsWordChar(c); }) -
          lowered.begin();
      if (words_.empty()) IndexWords();
      const auto found = words_.find(std::string_view(lowered).substr(0, firstWord));
      if (found == words_.end()) return 0;
      for (uint32_t p : found->second) consider(p);
    } else {
      for (size_t p = lowered_.find(lowered); p != std::string::npos; p = lowered_.find(lowered, p + 1))
        consider(p);
    }
    return count;
  }

  // Rebuilds the text, replaces the entry's occurrences in each text run with ReplaceEntryOccurrences, and
  // starts over from the result.
  int ReplaceExactly(int32_t position) {
    Rebuild();
    std::string text;
    std::vector<uint8_t> markup;
    text.reserve(base_.size());
    markup.reserve(base_.size());
    int total = 0;
    for (size_t start = 0; start < base_.size();) {
      size_t end = start;
      while (end < base_.size() && markup_[end] == markup_[start]) ++end;
      std::string run = base_.substr(start, end - start);
      if (!markup_[start]) {
        total += ReplaceEntryOccurrences(dictionary_, position, run, prefix_);
      }
      text += run;
      markup.insert(markup.end(), run.size(), markup_[start]);
      start = end;
    }
    base_ = std::move(text);
    markup_ = std::move(markup);
    Restart();
    return total;
  }

  // Writes the references into the base text.
  void Rebuild() {
    if (spans_.empty()) return;
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    std::string text;
    std::vector<uint8_t> markup;
    text.reserve(base_.size() + spans_.size() * 8);
    markup.reserve(text.capacity());
    size_t at = 0;
    for (const Span& span : spans_) {
      text.append(base_, at, span.start - at);
      markup.insert(markup.end(), markup_.begin() + at, markup_.begin() + span.start);
      text += span.reference;
      markup.insert(markup.end(), span.reference.size(), 0);
      at = span.start + span.length;
    }
    text.append(base_, at);
    markup.insert(markup.end(), markup_.begin() + at, markup_.end());
    base_ = std::move(text);
    markup_ = std::move(markup);
    Restart();
  }

  void Restart() {
    lowered_ = LowerCase(base_);
    covered_.assign(base_.size(), 0);
    spans_.clear();
    words_.clear();
    for (auto& bucket : tails_) bucket.clear();
  }

  // Where each word of the base text starts, by its lower-cased text; words in markup are left out.
  void IndexWords() {
    for (size_t p = 0; p < lowered_.size();) {
      if (markup_[p] || !IsWordChar(lowered_[p])) {
        ++p;
        continue;
      }
      size_t end = p;
      while (end < lowered_.size() && !markup_[end] && IsWordChar(lowered_[end])) ++end;
      words_[std::string_view(lowered_).substr(p, end - p)].push_back(static_cast<uint32_t>(p));
      p = end;
    }
  }

  const SynonymDictionary& dictionary_;
  std::string& templ_;
  const char prefix_;
  const bool replaceStopWords_;
  std::string base_;
  std::string lowered_;
  std::vector<uint8_t> markup_;
  std::vector<uint8_t> covered_;  // base bytes replaced since the last rebuild
  std::vector<Span> spans_;
  std::unordered_map<std::string_view, std::vector<uint32_t>> words_;
  std::array<std::vector<std::string>, 256>
      tails_;  // of the names made since the last rebuild, by first byte
};

}  // namespace

std::string ReplacedText(const DictionaryEntry& entry, bool replaceStopWords) {
  if (entry.LinkCount() < 1 || entry.TextArea()[0] == 0) return {};
  std::string lowered = LowerCase(entry.Text());
  if (!replaceStopWords && IsStopWord(lowered)) return {};
  return lowered;
}

const std::string& CapitalsSuffix() {
  static const std::string suffix = FromUtf8("_ПРОПИСНЫЕ");
  return suffix;
}

std::string SynonymReference(char prefix, std::string_view name, std::string_view occurrence) {
  std::string reference = prefix + std::string(name);
  if (InCapitals(occurrence)) return reference + CapitalsSuffix();
  if (StartsWithCapital(occurrence)) reference[1] = ToUpperCp1251(reference[1]);
  return reference;
}

std::string JoinWholeVariants(const std::vector<std::string>& variants, char separator) {
  std::string joined = variants.empty() ? std::string() : variants.front();
  for (size_t k = 1; k < variants.size(); ++k) {
    if (joined.size() + 1 + variants[k].size() > kMacroFieldLimit) continue;
    if (variants[k].find(separator) != std::string::npos) continue;
    joined += separator;
    joined += variants[k];
  }
  return joined;
}

int ReplaceEntryOccurrences(const SynonymDictionary& dictionary, int32_t position, std::string& templ,
                            char prefix) {
  const DictionaryEntry& entry = dictionary.WordAt(position);
  if (entry.LinkCount() < 1) return 0;
  const std::string word = entry.Text();
  if (word.empty()) return 0;
  const std::string wanted = LowerCase(word);
  const std::string name = SynonymMacroName(word, position);
  // A lower-cased copy kept in step with the text, so that every search is case-insensitive.
  std::string lowered = LowerCase(templ);
  int replaced = 0;
  for (size_t p = lowered.find(wanted); p != std::string::npos; p = lowered.find(wanted, p + 1)) {
    const bool startsWord = p == 0 || (templ[p - 1] != prefix && !IsWordChar(templ[p - 1]));
    const size_t end = p + wanted.size();
    const bool endsWord = end == templ.size() || !IsWordChar(templ[end]);
    if (!startsWord || !endsWord) continue;
    const std::string reference =
        SynonymReference(prefix, name, std::string_view(templ).substr(p, wanted.size()));
    templ.replace(p, wanted.size(), reference);
    lowered.replace(p, wanted.size(), LowerCase(reference));
    ++replaced;
  }
  return replaced;
}

std::vector<int> ReplaceAllEntries(const SynonymDictionary& dictionary, std::string& templ,
                                   const std::vector<uint8_t>& markup, char prefix, bool replaceStopWords,
                                   std::vector<uint8_t>* markupAfter) {
  std::vector<uint8_t> after;
  std::vector<int> replaced = Pass(dictionary, templ, markup, prefix, replaceStopWords).Run(after);
  if (markupAfter != nullptr) *markupAfter = std::move(after);
  return replaced;
}

}  // namespace tavrelo
