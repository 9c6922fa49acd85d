#pragma once

// A file of synonyms read into groups of Windows-1251 texts. Two forms, told apart by content:
//  - a thesaurus: its first line names a character set ("UTF-8", "KOI8-R", ...; a byte order mark may
//    precede it), then blocks of a line "headword|n" followed by n lines "(mark)|synonym|synonym|...";
//  - a plain list: one group of mutual synonyms a line, split at "|" when the line holds one and at ","
//    otherwise; Windows-1251 or UTF-8 (DetectEncoding).
// Reading is all or nothing: a file that does not parse throws and yields no groups.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

// Texts left out of an import, by why. Each occurrence counts.
struct SkippedTexts {
  size_t empty = 0;     // nothing left after trimming the blanks around it
  size_t noCp1251 = 0;  // a character with no Windows-1251 form
  size_t tooLong = 0;   // over 255 bytes in Windows-1251
  size_t Total() const { return empty + noCp1251 + tooLong; }
  bool operator==(const SkippedTexts&) const = default;
};

enum class SynonymFileKind { kThesaurus, kPlainList };

// The groups of one file, their texts in one buffer.
class SynonymGroups {
 public:
  // kHeadword: the first text of a group is a headword that links to each of the others (a thesaurus
  // block). kMutual: every text of a group links to every other (a line of a plain list).
  enum class Shape { kHeadword, kMutual };

  SynonymFileKind kind = SynonymFileKind::kPlainList;
  Shape shape = Shape::kMutual;
  SkippedTexts skipped;
  // A thesaurus's labels are taken off its texts (StyleMarks.h): the lower-cased texts it marks by style,
  // with the label, and those it also gives without one.
  std::map<std::string, std::string> styled;
  std::set<std::string> unstyled;
  // The lines whose mark is broken («(синоним)гда|…»): skipped, not read as synonyms.
  std::vector<size_t> brokenMarkLines;

  size_t GroupCount() const { return groups_.size(); }
  size_t TextCount(size_t group) const { return groups_[group].count; }
  std::string_view Text(size_t group, size_t index) const;

  void StartGroup() { groups_.push_back({texts_.size(), 0}); }
  void AddText(std::string_view cp1251);
  // Forgets the group started last (a headword without a taken synonym).
  void DropLastGroup();

 private:
  struct TextRef {
    size_t offset;
    uint32_t size;
  };
  struct GroupRef {
    size_t first;
    size_t count;
  };
  std::string buffer_;
  std::vector<TextRef> texts_;
  std::vector<GroupRef> groups_;
};

struct SynonymReadOptions {
  // Also take the thesaurus lines marked "(сходный термин)"; "(синоним)" lines are always taken.
  bool withSimilar = false;
  // Called now and then with the bytes read so far and the file's size.
  std::function<void(size_t done, size_t total)> progress;
};

// The most texts one line of a plain list may hold: a line links each of its texts to every other.
inline constexpr size_t kMaxMutualGroup = 1000;

// Reads the file's bytes; "name" is the file named in errors. Throws ConversionError naming the file and
// the 1-based line when the file does not parse.
SynonymGroups ReadSynonymGroups(std::string_view bytes, const SynonymReadOptions& options,
                                std::string_view name);

}  // namespace tavrelo
