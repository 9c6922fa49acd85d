#pragma once

// The synonyms a thesaurus marks by style («удирать (прост.)», «прожект (ирон.)»): the import takes the
// label out of the text and keeps it here, so that copies never show it and the finder can leave such
// words out. Kept beside base.dic in kStyleMarksFileName, a line "text|label" each, Windows-1251, CR LF.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tavrelo {

inline constexpr std::string_view kStyleMarksFileName = "styles.txt";

// What a thesaurus writes in parentheses after a text: a style (прост., ирон., устар., ...), a word class
// (сущ., гл., жен.) or what the verb governs (кому, что). Windows-1251, without the parentheses.
bool IsThesaurusLabel(std::string_view label);
// Whether the label says the word is not of neutral style.
bool IsStyleLabel(std::string_view label);

// Splits the labels off the end of a text: «удирать (прост.)» gives «удирать» and "прост."; a text
// without labels comes back whole with no label. Only the last style label is kept.
struct LabelledText {
  std::string_view text;
  std::string_view style;
};
LabelledText SplitLabels(std::string_view text);

class StyleMarks {
 public:
  // The label of a lower-cased text, or nullptr for a text of neutral style.
  const std::string* LabelOf(std::string_view loweredText) const;
  void Mark(std::string_view text, std::string_view label);
  void Unmark(std::string_view text);

  // A missing file leaves the marks as they are; an unreadable one throws IoError naming it.
  void LoadFromFile(const std::filesystem::path& path);
  // Replaces the file safely; throws IoError naming it.
  void SaveToFile(const std::filesystem::path& path) const;

 private:
  std::map<std::string, std::string, std::less<>> labels_;  // lower-cased text -> label
};

}  // namespace tavrelo
