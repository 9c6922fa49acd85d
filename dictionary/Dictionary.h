#pragma once

// The synonym dictionary: an ordered list of entries (words or expressions) with permanent IDs and
// one-way links to their synonyms, kept in base.dic. Windows-1251 text.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ProgramFolder.h"

namespace tavrelo {

// Morphology kinds; stored and shown, nothing derives word forms from them.
inline constexpr int32_t kMorphologyNone = 0;
inline constexpr int32_t kMorphologyNoun = 1;
inline constexpr int32_t kMorphologyVerb = 2;
inline constexpr int32_t kMorphologyAdjective = 3;

class DictionaryEntry {
 public:
  static constexpr size_t kTextLimit = 255;

  int32_t ID = 0;
  int32_t Morphology = kMorphologyNone;
  std::vector<int32_t> Links;  // IDs of the entry's synonyms, in the order they were linked

  int32_t LinkCount() const { return static_cast<int32_t>(Links.size()); }

  // The text, at most 255 bytes; longer input is cut. The 255-byte area behind it keeps what a longer
  // earlier text left there, as base.dic stores it.
  std::string Text() const { return std::string(area_.data() + 1, static_cast<uint8_t>(area_[0])); }
  void SetText(std::string_view text);
  // The length byte and the 255 text bytes, exactly as base.dic holds them.
  const std::array<char, kTextLimit + 1>& TextArea() const { return area_; }
  std::array<char, kTextLimit + 1>& TextArea() { return area_; }

  // Appends a link and returns its position. No check for duplicates or for the entry's own ID.
  int32_t AddLink(int32_t id);
  // Removes the link at "position": the last link moves into the gap.
  void RemoveLink(int32_t position);
  // The text before the first apostrophe, or the whole text.
  std::string Root() const;

 private:
  std::array<char, kTextLimit + 1> area_{};
};

class SynonymDictionary {
 public:
  int32_t Version = 1;
  int32_t NextID = 0;

  int32_t Count() const { return static_cast<int32_t>(words_.size()); }

  // Appends the entry and returns its position. With "assignNewId" the entry's links are emptied and it
  // takes NextID, which then grows; without it (loading) the entry keeps its ID and links.
  int32_t AddWord(DictionaryEntry word, bool assignNewId);
  // Removes the entry at "position"; links that named it stay, dangling.
  void DeleteWord(int32_t position);
  DictionaryEntry& WordAt(int32_t position) { return *words_.at(position); }
  const DictionaryEntry& WordAt(int32_t position) const { return *words_.at(position); }
  // The first entry with that ID, or nullptr.
  const DictionaryEntry* WordByID(int32_t id) const;
  DictionaryEntry* WordByID(int32_t id) {
    return const_cast<DictionaryEntry*>(std::as_const(*this).WordByID(id));
  }

  // The first position from "start" on whose lower-cased root occurs in the lower-cased query, or -1.
  // An empty root never matches.
  int32_t FindFrom(int32_t start, std::string_view query) const;
  int32_t FindFirst(std::string_view query) const { return FindFrom(0, query); }
  // Every matching position in ascending order, with the entries' texts; leaves both outputs alone when
  // nothing matches.
  void FindAll(std::string_view query, std::vector<std::string>& texts,
               std::vector<int32_t>& positions) const;
  // The texts of the linked entries that exist, in link order, joined by "separator".
  std::string LinkTexts(const std::vector<int32_t>& links, char separator) const;
  // The position of the first entry of every ID, as WordByID finds it: for callers that follow many links.
  using IdPositions = std::unordered_map<int32_t, int32_t>;
  IdPositions FirstPositionsById() const;
  // LinkTexts with the links looked up in "positions" instead of by a scan each.
  std::string LinkTexts(const std::vector<int32_t>& links, char separator,
                        const IdPositions& positions) const;

  // Reads base.dic; a missing file leaves the dictionary as it is. A file that ends early, or whose counts
  // claim more than the rest of the file can hold, keeps the entries read completely and throws IoError
  // naming the file.
  void LoadFromFile(const std::filesystem::path& path);
  // The same from the file's bytes; "name" is the file named in errors.
  void LoadFromBytes(std::string_view bytes, const std::filesystem::path& name);
  // Writes the whole dictionary, replacing the file safely: a failed save leaves the old file whole and
  // throws IoError naming it.
  void SaveToFile(const std::filesystem::path& path) const;
  // The bytes that SaveToFile writes.
  std::string ToBytes() const;

 private:
  template <typename Source>
  void Load(Source& in);

  std::vector<std::unique_ptr<DictionaryEntry>> words_;
};

// The text without the blanks (spaces and tabs) around it, as an entry's text is taken, typed or imported.
std::string_view TrimBlanks(std::string_view text);

// Every blank and comma of the text as "_".
std::string MacroNameOf(std::string_view text);
// The macro the synonym finder makes for the entry at "position" whose text is "text": MacroNameOf(text),
// "_" and the position.
std::string SynonymMacroName(std::string_view text, int32_t position);

}  // namespace tavrelo
