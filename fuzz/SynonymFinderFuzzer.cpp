// The synonym finder against the literal loop: the first byte picks the number of entries (each linked to
// the next), the prefix and whether markup is skipped; the next lines are the entries' texts and the rest
// is the template. Any difference in the text, the macros or the counts is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/SynonymFinder.h"
#include "similarity/MarkupRanges.h"
#include "tests/support/NaiveSynonyms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  const uint8_t control = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  tavrelo::SynonymDictionary dictionary;
  for (int i = 0; i < 1 + control % 8; ++i) {
    const size_t end = rest.find('\n');
    tavrelo::DictionaryEntry word;
    word.SetText(rest.substr(0, end));
    word.AddLink(i + 1);
    dictionary.AddWord(word, false);
    dictionary.WordAt(i).ID = i;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const char prefix = (control & 0x10) ? '*' : '$';
  const bool textOnly = (control & 0x20) != 0;

  std::string fast(rest), naive(rest);
  tavrelo::MacroSet fastMacros, naiveMacros;
  const auto got =
      tavrelo::FindSynonyms(dictionary, fast, fastMacros, prefix, '&',
                            textOnly ? tavrelo::SynonymScope::kTextOnly : tavrelo::SynonymScope::kAllText);
  const auto want =
      tavrelo::test::NaiveFindSynonyms(dictionary, naive, naiveMacros, prefix, '&',
                                       textOnly ? tavrelo::MarkupMask(rest) : std::vector<uint8_t>());
  if (fast != naive || fastMacros.Lines() != naiveMacros.Lines() || got.references != want.references ||
      got.macrosAdded != want.macrosAdded) {
    __builtin_trap();
  }
  return 0;
}
