// Synonym-list import: any bytes are a thesaurus or a plain list that is added by the rule, or an error
// that changes nothing; a second import of the same bytes adds nothing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Errors.h"
#include "dictionary/SynonymImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tavrelo::SynonymDictionary dictionary;
  tavrelo::SynonymReadOptions options;
  options.withSimilar = size % 2 == 1;
  try {
    const tavrelo::SynonymGroups groups = tavrelo::ReadSynonymGroups(bytes, options, "fuzz");
    tavrelo::AddSynonymGroups(dictionary, groups);
    const std::string once = dictionary.ToBytes();
    tavrelo::AddSynonymGroups(dictionary, groups);
    if (dictionary.ToBytes() != once) __builtin_trap();
  } catch (const tavrelo::Error&) {
    if (dictionary.Count() != 0) __builtin_trap();
  }
  return 0;
}
