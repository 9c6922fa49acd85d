#pragma once

// What a reader of a copy stumbles over, found before the copy is accepted: a word said twice within six
// words, a doubled space or doubled punctuation, a sentence's case at its start or inside it, «о/об»,
// «в/во», «с/со» before the next word, and an adjective, a participle or «который» that does not agree
// with its noun. The text is Windows-1251, plain or HTML: tags, comments, scripts and character references
// are never read as words or punctuation (a reference such as &nbsp; or &laquo; is read as the character
// it stands for), and a block element (<p>, <h1>, <li>, ...) separates sentences.
//
// Every rule would rather miss a fault than flag correct text: grammar rules act only on words the
// morphology table knows, and only when none of their analyses would make the text right.
// Each finding is the stretch of the copy a reader stumbles over, in bytes of the text as given.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tavrelo {

enum class ProofFault : uint8_t {
  kRepeatedWord,           // «чай ... чай»: the stretch from the first to the second
  kDoubledSpace,           // two spaces or more between words on one line
  kDoubledPunctuation,     // ",,", "..", ",.", " ," (the ellipsis, "?!", "!!!" and "?.." are not)
  kSmallLetterAtStart,     // a sentence that starts with a small letter
  kCapitalInsideSentence,  // a capital letter on a common word inside a sentence
  kPrepositionO,           // «о авторе», «обо доме»
  kPrepositionV,           // «в всех», «во доме»
  kPrepositionS,           // «с стороны», «со авторами»
  kAgreement,              // «интересный книга»: the adjective or participle and its noun
  kRelativeAgreement,      // «сюжет, в которой»: the noun and the «который»
};

// The Russian name of a fault, as the program shows it (UTF-8).
std::string_view ProofFaultName(ProofFault fault);

struct ProofFinding {
  ProofFault fault;
  size_t offset;  // in the text, bytes
  size_t length;

  bool operator==(const ProofFinding&) const = default;
};

// Which findings to report.
enum class ProofScope : uint8_t {
  // Those that touch or cross an edge between two pieces of the copy. The default: a fault inside one
  // piece of fixed template text is in every copy alike, so it is the template's to fix once (and a run
  // would report it a million times), while a fault at an edge comes from the variants that meet there.
  // A fault inside one variant's text is alike in every copy that has the variant: it is found by
  // proofreading the variants themselves once, as the template's fixed text is.
  kPieceEdges,
  kWholeText,  // all of them: for a text that is not a copy, or for the template's own fixed text
};

struct ProofreadOptions {
  // The offsets in the text where its pieces meet, ascending (PieceEdges); with kPieceEdges a text
  // without edges (one piece) has nothing to report.
  std::span<const size_t> pieceEdges;
  ProofScope scope = ProofScope::kPieceEdges;
};

// The findings of "text", in the order of their offsets (then of their kinds).
std::vector<ProofFinding> Proofread(std::string_view text, const ProofreadOptions& options = {});

// The offsets where consecutive pieces of a text meet, for pieces that are its consecutive parts
// (CopyBuilder::Build gives them so): the sums of their sizes, the text's start and end left out.
std::vector<size_t> PieceEdges(std::span<const std::string_view> pieces);

}  // namespace tavrelo
