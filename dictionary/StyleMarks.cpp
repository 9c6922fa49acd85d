/*
 * Recognises style and grammar labels, splits them off the end of a text, and keeps a map from
 * lower-cased text to its style label. SplitLabels checks each label against two fixed sets. Mark
 * and LoadFromFile fill the map, LabelOf reads it, and changes reach the disk only through
 * SaveToFile.
 */
#include "dictionary/StyleMarks.h"

#include <initializer_list>
#include <unordered_set>

#include "base/Cp1251.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

// A set of labels in Windows-1251, made once from their UTF-8 spelling.
std::unordered_set<std::string> LabelSet(std::initializer_list<const char*> labels) {
  std::unordered_set<std::string> set;
  for (const char* label : labels) set.insert(FromUtf8(label));
  return set;
}

const std::unordered_set<std::string>& Styles() {
  static const auto styles =
      LabelSet({"прост.",   "простор.", "разг.",    "ирон.",  "шуточн.", "шутл.",  "бранн.",
                "груб.",    "вульг.",   "жарг.",    "устар.", "книжн.",  "высок.", "поэт.",
                "пренебр.", "презр.",   "неодобр.", "фам.",   "обл.",    "церк."});
  return styles;
}

// Word classes and government.
const std::unordered_set<std::string>& Grammar() {
  // Lookup compares exact bytes, so the spellings with «е» and «ё» are both listed.
  static const auto grammar =
      LabelSet({"сущ.",  "гл.",   "прил.", "нареч.", "жен.",   "муж.",   "множ.", "ед.",  "что",
                "чего",  "чему",  "чем",   "кого",   "кому",   "кем",    "куда",  "где",  "откуда",
                "о ком", "о чем", "о чём", "на что", "за что", "во что", "с кем", "с чем"});
  return grammar;
}

}  // namespace

bool IsStyleLabel(std::string_view label) {
  return Styles().contains(std::string(label));
}

bool IsThesaurusLabel(std::string_view label) {
  return IsStyleLabel(label) || Grammar().contains(std::string(label));
}

// Both views in the result point into the caller's text, which must outlive them.
LabelledText SplitLabels(std::string_view text) {
  LabelledText result{text, {}};
  while (true) {
    const std::string_view trimmed = result.text.substr(0, result.text.find_last_not_of(" \t") + 1);
    if (!trimmed.ends_with(')')) break;
    const size_t open = trimmed.rfind('(');
    if (open == std::string_view::npos) break;
    // The 2 drops both parentheses: in "abc (xy)" the size is 8 and "open" is 4, which leaves 2
    // characters.
    const std::string_view label = trimmed.substr(open + 1, trimmed.size() - open - 2);
    // Unknown words in parentheses belong to the text, so they stay and end the search.
    if (!IsThesaurusLabel(label)) break;
    // Labels come off from the right, so «удирать (разг.) (прост.)» keeps "прост.".
    if (IsStyleLabel(label) && result.style.empty()) result.style = label;
    result.text = trimmed.substr(0, open);
  }
  // Drops the blanks left before a removed label; for an all-blank text npos + 1 wraps to 0,
  // giving an empty one.
  result.text = result.text.substr(0, result.text.find_last_not_of(" \t") + 1);
  return result;
}

// The pointer leads into the map and dangles once that text is unmarked.
const std::string* StyleMarks::LabelOf(std::string_view loweredText) const {
  const auto found = labels_.find(loweredText);
  return found == labels_.end() ? nullptr : &found->second;
}

void StyleMarks::Mark(std::string_view text, std::string_view label) {
  labels_[LowerCase(text)] = std::string(label);
}

void StyleMarks::Unmark(std::string_view text) {
  const auto found = labels_.find(LowerCase(text));
  if (found != labels_.end()) labels_.erase(found);
}

void StyleMarks::LoadFromFile(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return;
  for (const std::string& line : SplitLines(ReadFileBytes(path))) {
    // Splitting at the last bar lets the text itself hold bars: "a|b|c" marks "a|b" with "c".
    const size_t bar = line.rfind('|');
    if (bar == std::string::npos || bar == 0) continue;
    labels_[LowerCase(std::string_view(line).substr(0, bar))] = line.substr(bar + 1);
  }
}

void StyleMarks::SaveToFile(const std::filesystem::path& path) const {
  Lines lines;
  // The map is ordered, so equal marks give equal lines.
  for (const auto& [text, label] : labels_) lines.push_back(text + "|" + label);
  WriteTextLines(path, lines);
}

}  // namespace tavrelo
