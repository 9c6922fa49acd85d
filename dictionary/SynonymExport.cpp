#include "dictionary/SynonymExport.h"

#include "base/FileReplace.h"

namespace tavrelo {

std::string SynonymListBytes(const TudDictionary& dictionary, TextEncoding encoding, ExportSummary* summary) {
  ExportSummary counts;
  const TudDictionary::IdPositions positions = dictionary.FirstPositionsById();

  std::string out;
  std::string line;
  for (int32_t p = 0; p < dictionary.Count(); ++p) {
    const TudWord& word = dictionary.WordAt(p);
    if (word.Links.Count() == 0) continue;
    line = word.Text();
    if (line.find('|') != std::string::npos) {
      ++counts.textsLeftOut;
      continue;
    }
    size_t texts = 1;
    for (int32_t id : word.Links.Items) {
      const auto found = positions.find(id);
      if (found == positions.end()) continue;
      const std::string synonym = dictionary.WordAt(found->second).Text();
      if (synonym.find('|') != std::string::npos) {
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

ExportSummary ExportSynonymFile(const TudDictionary& dictionary, const std::filesystem::path& file,
                                TextEncoding encoding) {
  ExportSummary summary;
  ReplaceFile(file, SynonymListBytes(dictionary, encoding, &summary));
  return summary;
}

}  // namespace tavrelo
