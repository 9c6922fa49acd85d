/*
 * Resolves each linked ID to the first entry that carries it, gathers the lines in one string and
 * encodes that at the end.
 */
#include "dictionary/SynonymExport.h"

#include "base/FileReplace.h"

namespace tavrelo {

std::string SynonymListBytes(const SynonymDictionary& dictionary, TextEncoding encoding,
                             ExportSummary* summary) {
  ExportSummary counts;
  // Built once, so that a link costs a lookup and not a scan of the dictionary.
  const SynonymDictionary::IdPositions positions = dictionary.FirstPositionsById();

  std::string out;
  std::string line;
  for (int32_t p = 0; p < dictionary.Count(); ++p) {
    const DictionaryEntry& word = dictionary.WordAt(p);
    if (word.LinkCount() == 0) continue;
    line = word.Text();
    if (line.find('|') != std::string::npos) {
      ++counts.textsLeftOut;
      continue;
    }
    size_t texts = 1;
    for (int32_t id : word.Links) {
      const auto found = positions.find(id);
      if (found == positions.end()) continue;
      const std::string synonym = dictionary.WordAt(found->second).Text();
      if (synonym.find('|') != std::string::npos) {
        // Counted at each link that meets it: a synonym linked from three entries that reach this
        // loop adds three.
        ++counts.textsLeftOut;
        continue;
      }
      line += '|';
      line += synonym;
      ++texts;
    }
    if (texts < 2) continue;
    out += line;
    out += "\r\n";
    ++counts.lines;
  }
  if (summary) *summary = counts;
  return EncodeText(out, encoding);
}

}  // namespace tavrelo
