// base.dic loading: any bytes give the complete entries read so far or an error naming the file, never a
// crash or an allocation the file cannot back.

#include <cstddef>
#include <cstdint>

#include "base/Errors.h"
#include "dictionary/Dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrelo::SynonymDictionary dictionary;
  try {
    dictionary.LoadFromBytes({reinterpret_cast<const char*>(data), size}, "base.dic");
  } catch (const tavrelo::IoError&) {
  }
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    dictionary.LinkTexts(dictionary.WordAt(i).Links, '&');
    dictionary.WordAt(i).Root();
  }
  return 0;
}
