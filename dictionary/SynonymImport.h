#pragma once

// Importing synonyms into the dictionary, by one exact rule, so that importing the same file into the same
// dictionary always gives the same entries and links:
//  - a text "gets an entry": the first entry whose text is byte for byte the same is reused, otherwise a
//    new entry is appended with a new ID and morphology 0;
//  - a thesaurus block gives its headword an entry, then each taken synonym in order, and links the
//    headword's entry to each synonym's entry; synonyms are not linked back;
//  - a plain-list line gives each text an entry and links each entry to every other of the line, in line
//    order;
//  - a link is added only when the entry does not hold it yet, and never from an entry to itself.
// Existing entries keep every stored byte except the links appended to them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/Dictionary.h"
#include "dictionary/SynonymSource.h"

namespace tavrelo {

// Where Debian's mythes-ru package installs the Russian thesaurus.
inline constexpr std::string_view kInstalledThesaurusPath = "/usr/share/mythes/th_ru_RU_v2.dat";
// The installed thesaurus, or an empty path when it is not there.
std::filesystem::path InstalledThesaurus();

// Limits that keep a hostile file from exhausting memory: the dictionary may hold at most this many
// entries after an import, and one import adds at most this many links.
inline constexpr int32_t kMaxDictionaryEntries = 1'000'000;
inline constexpr size_t kMaxImportLinks = 5'000'000;

struct ImportSummary {
  SynonymFileKind kind = SynonymFileKind::kPlainList;
  size_t entriesAdded = 0;
  size_t entriesReused = 0;  // entries that existed before the import and that the file named
  size_t linksAdded = 0;
  SkippedTexts skipped;
  std::vector<size_t> brokenMarkLines;  // of the file, 1-based
  size_t styled = 0;                    // texts the file marks by style
};

// Adds the groups to the dictionary. All or nothing: an import that would pass a limit throws Error before
// the dictionary changes.
ImportSummary AddSynonymGroups(SynonymDictionary& dictionary, const SynonymGroups& groups);

// Reads a thesaurus or a plain list, given as its bytes ("name" for messages), into groups. Throws
// ConversionError naming the line when it does not parse. Touches no dictionary, so it may run on any
// thread. A file that is not text is
// refused with ConversionError before it is read (see kTextProbeSize): its first block holds a NUL byte,
// or control characters other than tab, CR and LF make more than 1 in 100 of its characters, or it holds
// fewer letters and digits than other characters that are not blanks (read as UTF-8 when it is, else
// Windows-1251).
SynonymGroups ReadSynonymBytes(std::string_view bytes, const SynonymReadOptions& options,
                               std::string_view name);
// The first block that tells text from other bytes.
inline constexpr size_t kTextProbeSize = 64 * 1024;

// What an import did, in Russian (UTF-8), one line each for the entries and for the skipped texts.
std::string DescribeImport(const ImportSummary& summary);

}  // namespace tavrelo
