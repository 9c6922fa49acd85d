#pragma once

// How sure the finder is that a synonym can stand where the word stands, and the levels the user chooses
// among. A candidate is offered at all only when its grammar fits (Morphology.h: the same part of speech,
// for a noun the same gender and animacy, for a verb the same aspect and transitivity; a pair of which the
// tables do not know a word cannot be shown not to fit, and counts as half sure) and, unless asked
// for, when it is of neutral style (StyleMarks.h). Its confidence then grows with how sure the grammar is,
// how early the entry lists it (a thesaurus lists a word's main sense first), how few senses the entry's
// list can mix (the shorter, the fewer), how common the word is in ordinary text (a word of the tables met
// fewer than ten times in some 750,000 words counts less, fewer than three times far less), and whether the
// pair is linked the other way too; a phrase offered for a single word counts half, since it brings its own
// government and style. The weights come from the judged sample in bench/synonym-judgement.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Dictionary.h"
#include "dictionary/Morphology.h"
#include "dictionary/StyleMarks.h"

namespace tavrelo {

enum class SynonymConfidence {
  kCautious,  // "осторожно": only the surest
  kNormal,    // "обычно"
  kBold,      // "смело": every candidate whose grammar fits
};

// The level's name on the command line ("cautious", "normal", "bold"), and back; nullopt for no level.
std::string_view ConfidenceName(SynonymConfidence level);
std::optional<SynonymConfidence> ConfidenceNamed(std::string_view name);
// The least confidence a candidate needs at a level.
double LeastConfidence(SynonymConfidence level);

struct CandidateOptions {
  const StyleMarks* styles = nullptr;  // nullptr: no word is marked
  bool markedStyles = false;           // offer words marked by style too
};

// Whether an entry's lower-cased text may occur in the text at hand; the others need no candidates.
using MayOccur = std::function<bool(const std::string& loweredText)>;

// The dictionary as the finder sees it at "level": each entry linked only to its candidates of at least
// the level's confidence, the surest first; an entry left without one, or that "mayOccur" rules out, has
// no links. Positions and IDs stay.
SynonymDictionary ChosenSynonyms(const SynonymDictionary& dictionary, SynonymConfidence level,
                                 const CandidateOptions& options = {}, const MayOccur& mayOccur = {});

}  // namespace tavrelo
