#include "dictionary/SynonymConfidence.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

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
      return 0.55;
    case SynonymConfidence::kNormal:
      return 0.3;
    case SynonymConfidence::kBold:
      return 0;
  }
  return 0;
}

SynonymCandidates::SynonymCandidates(const SynonymDictionary& dictionary, const Morphology& morphology,
                                     const CandidateOptions& options)
    : dictionary_(dictionary),
      morphology_(morphology),
      options_(options),
      positions_(dictionary.FirstPositionsById()) {}

std::vector<SynonymCandidate> SynonymCandidates::Of(int32_t position) const {
  const DictionaryEntry& entry = dictionary_.WordAt(position);
  const std::string text = LowerCase(entry.Text());
  const std::vector<Analysis> word = morphology_.OfText(text);

  struct Kept {
    int32_t id;
    const DictionaryEntry* entry;
    double fit;
    int32_t count;
  };
  std::vector<Kept> kept;
  std::unordered_map<int32_t, size_t> index;  // ID -> place in "kept"
  for (int32_t id : entry.Links) {
    const auto found = positions_.find(id);
    if (found == positions_.end() || index.contains(id)) continue;
    const DictionaryEntry& synonym = dictionary_.WordAt(found->second);
    const std::string lowered = LowerCase(synonym.Text());
    if (lowered.empty() || lowered == text) continue;
    if (options_.styles != nullptr && !options_.markedStyles && options_.styles->LabelOf(lowered) != nullptr)
      continue;
    // A word the tables do not know (the user's own, a name) cannot be shown to differ: half sure.
    const std::vector<Analysis> analyses = morphology_.OfText(lowered);
    const double fit = word.empty() || analyses.empty() ? kUnknownFit : GrammaticalFit(word, analyses);
    if (fit <= 0) continue;
    index.emplace(id, kept.size());
    kept.push_back({id, &synonym, fit, TextCount(morphology_, lowered)});
  }

  // How much of the entry's list a candidate is linked with, either way: the synonyms of one sense link
  // to one another, and a candidate of a side sense («работать» → «потеть») links to few.
  std::vector<size_t> linked(kept.size(), 0);
  std::set<std::pair<size_t, size_t>> pairs;
  for (size_t k = 0; k < kept.size(); ++k) {
    for (int32_t link : kept[k].entry->Links) {
      const auto other = index.find(link);
      if (other != index.end() && other->second != k)
        pairs.emplace(std::min(k, other->second), std::max(k, other->second));
    }
  }
  for (const auto& [a, b] : pairs) ++linked[a], ++linked[b];

  const bool phrase = text.find(' ') != std::string::npos;
  std::vector<SynonymCandidate> candidates;
  for (size_t k = 0; k < kept.size(); ++k) {
    const double support =
        kept.size() > 1
            ? std::min(1.0, 2.0 * static_cast<double>(linked[k]) / static_cast<double>(kept.size() - 1))
            : 0.5;
    const bool linkedBack = std::find(kept[k].entry->Links.begin(), kept[k].entry->Links.end(), entry.ID) !=
                            kept[k].entry->Links.end();
    // A word met a thousand times in ordinary text is as common as any.
    const double common = std::min(1.0, std::log10(1.0 + kept[k].count) / 3.0);
    // A phrase for a word brings its own government and style («игнорировать» → «закрывать глаза»).
    const bool phraseForWord = !phrase && LowerCase(kept[k].entry->Text()).find(' ') != std::string::npos;
    const double confidence = kept[k].fit * (phraseForWord ? 0.5 : 1.0) *
                              (0.35 * (linkedBack ? 1.0 : 0.0) + 0.35 * support + 0.3 * common);
    candidates.push_back({kept[k].id, confidence});
  }
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const SynonymCandidate& a, const SynonymCandidate& b) { return a.confidence > b.confidence; });
  return candidates;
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
