#include "dictionary/SynonymConfidence.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/Cp1251.h"
#include "similarity/FunctionWords.h"

namespace tavrelo {
namespace {

constexpr double kUnknownFit = 0.5;

// How common a text is: the count of its rarest word that is not a function word.
int32_t TextCount(const Morphology& morphology, const std::string& lowered) {
  int32_t rarest = -1, rarestOfAll = -1;
  for (size_t at = 0; at < lowered.size();) {
    size_t end = lowered.find(' ', at);
    if (end == std::string::npos) end = lowered.size();
    if (end > at) {
      const std::string_view word = std::string_view(lowered).substr(at, end - at);
      const int32_t count = morphology.Count(word);
      rarestOfAll = rarestOfAll < 0 ? count : std::min(rarestOfAll, count);
      if (!IsFunctionWord(word)) rarest = rarest < 0 ? count : std::min(rarest, count);
    }
    at = end + 1;
  }
  return std::max(0, rarest >= 0 ? rarest : rarestOfAll);
}

struct SynonymCandidate {
  int32_t id = 0;  // of the linked entry
  double confidence = 0;
};

// The candidates of the entries of a dictionary.
class SynonymCandidates {
 public:
  SynonymCandidates(const SynonymDictionary& dictionary, const Morphology& morphology,
                    const CandidateOptions& options)
      : dictionary_(dictionary),
        morphology_(morphology),
        options_(options),
        positions_(dictionary.FirstPositionsById()) {}
  // The candidates of the entry at "position" that may be offered at all, the surest first.
  std::vector<SynonymCandidate> Of(int32_t position) const;

 private:
  const SynonymDictionary& dictionary_;
  const Morphology& morphology_;
  CandidateOptions options_;
  SynonymDictionary::IdPositions positions_;
};

std::vector<SynonymCandidate> SynonymCandidates::Of(int32_t position) const {
  const DictionaryEntry& entry = dictionary_.WordAt(position);
  const std::string text = LowerCase(entry.Text());
  const std::vector<Analysis> word = morphology_.OfText(text);

  struct Kept {
    int32_t id;
    const DictionaryEntry* entry;
    double fit;
    int32_t count;
    size_t place;  // among the entry's links that lead somewhere
    bool known;    // to the grammar tables
  };
  std::vector<Kept> kept;
  std::unordered_set<int32_t> seen;
  size_t links = 0;
  for (int32_t id : entry.Links) {
    const auto found = positions_.find(id);
    if (found == positions_.end() || !seen.insert(id).second) continue;
    const size_t place = links++;
    const DictionaryEntry& synonym = dictionary_.WordAt(found->second);
    const std::string lowered = LowerCase(synonym.Text());
    if (lowered.empty() || lowered == text) continue;
    // A label a dictionary imported by an earlier version kept in the text would be published with it.
    if (SplitLabels(lowered).text.size() != lowered.size()) continue;
    if (options_.styles != nullptr && !options_.markedStyles && options_.styles->LabelOf(lowered) != nullptr)
      continue;
    // A word the tables do not know (the user's own, a name) cannot be shown to differ: half sure.
    const std::vector<Analysis> analyses = morphology_.OfText(lowered);
    const double fit = word.empty() || analyses.empty() ? kUnknownFit : GrammaticalFit(word, analyses);
    if (fit <= 0) continue;
    kept.push_back({id, &synonym, fit, TextCount(morphology_, lowered), place, !analyses.empty()});
  }

  // The thesaurus lists a word's main sense first, and a long list mixes many senses: a candidate early in
  // a short list is likelier to mean what the word means than one late in a long one.
  const bool phrase = text.find(' ') != std::string::npos;
  const double listed = static_cast<double>(std::max<size_t>(1, links));
  std::vector<SynonymCandidate> candidates;
  for (const Kept& candidate : kept) {
    const double early = std::max(0.0, 1.0 - 2.0 * static_cast<double>(candidate.place) / listed);
    const double fewSenses = std::min(1.0, 6.0 / listed);
    // A word met a thousand times in ordinary text is as common as any.
    const double common = std::min(1.0, std::log10(1.0 + candidate.count) / 3.0);
    const bool linkedBack = std::find(candidate.entry->Links.begin(), candidate.entry->Links.end(),
                                      entry.ID) != candidate.entry->Links.end();
    // A phrase for a word brings its own government and style («игнорировать» → «закрывать глаза»).
    const bool phraseForWord = !phrase && LowerCase(candidate.entry->Text()).find(' ') != std::string::npos;
    // A real word that ordinary text hardly uses is mostly odd in style («прикарманить», «братия»).
    const double rare = !candidate.known       ? 1.0
                        : candidate.count < 3  ? 0.35
                        : candidate.count < 10 ? 0.8
                                               : 1.0;
    const double confidence =
        candidate.fit * rare * (phraseForWord ? 0.5 : 1.0) *
        (0.35 * early + 0.35 * common + 0.2 * fewSenses + 0.1 * (linkedBack ? 1.0 : 0.0));
    candidates.push_back({candidate.id, confidence});
  }
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const SynonymCandidate& a, const SynonymCandidate& b) { return a.confidence > b.confidence; });
  return candidates;
}

}  // namespace

std::string_view ConfidenceName(SynonymConfidence level) {
  switch (level) {
    case SynonymConfidence::kCautious:
      return "cautious";
    case SynonymConfidence::kNormal:
      return "normal";
    case SynonymConfidence::kBold:
      return "bold";
  }
  return "normal";
}

std::optional<SynonymConfidence> ConfidenceNamed(std::string_view name) {
  for (SynonymConfidence level :
       {SynonymConfidence::kCautious, SynonymConfidence::kNormal, SynonymConfidence::kBold})
    if (ConfidenceName(level) == name) return level;
  return std::nullopt;
}

double LeastConfidence(SynonymConfidence level) {
  switch (level) {
    case SynonymConfidence::kCautious:
      return 0.45;
    case SynonymConfidence::kNormal:
      return 0.3;
    case SynonymConfidence::kBold:
      return 0;
  }
  return 0;
}

SynonymDictionary ChosenSynonyms(const SynonymDictionary& dictionary, SynonymConfidence level,
                                 const CandidateOptions& options, const MayOccur& mayOccur) {
  const SynonymCandidates candidates(dictionary, Morphology::Russian(), options);
  const double least = LeastConfidence(level);
  SynonymDictionary chosen;
  chosen.Version = dictionary.Version;
  chosen.NextID = dictionary.NextID;
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    DictionaryEntry entry = dictionary.WordAt(i);
    entry.Links.clear();
    if (!dictionary.WordAt(i).Links.empty() && (!mayOccur || mayOccur(LowerCase(entry.Text())))) {
      for (const SynonymCandidate& candidate : candidates.Of(i))
        if (candidate.confidence >= least) entry.Links.push_back(candidate.id);
    }
    chosen.AddWord(std::move(entry), false);
  }
  return chosen;
}

}  // namespace tavrelo
