#pragma once

// The synonym dictionary's commands: "Импорт…" and "Экспорт…" of the dictionary page and of `dict import`
// and `dict export`, and the command line's editing of base.dic (`dict list`, `add`, `group`, `link`,
// `unlink`, `delete`). Every change is saved to base.dic at once, through a temporary file and a rename.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/TextEncoding.h"
#include "commands/Files.h"
#include "dictionary/DictionaryEditor.h"
#include "dictionary/SynonymExport.h"
#include "dictionary/SynonymImport.h"

namespace tavrelo {

// A thesaurus or a synonym list read into groups, for DictionaryEditor::Import to add (it touches no
// dictionary, so the window reads on a worker thread). An empty "file" is the installed Russian thesaurus;
// an Error says so when it is not installed. Throws what ReadSynonymBytes throws.
SynonymGroups ReadSynonymSource(const std::filesystem::path& file, const SynonymReadOptions& options,
                                Files& files);

// Writes the dictionary's links as a synonym list (which an import reads back) in "encoding".
ExportSummary ExportDictionary(const SynonymDictionary& dictionary, const std::filesystem::path& file,
                               TextEncoding encoding, Files& files);

// The command line's, each on base.dic of "home", with texts as the terminal has them (UTF-8; one with a
// character Windows-1251 has no form for is an Error). An entry is named by its ID or its text: "#5" is
// always the entry of ID 5, and with "idOnly" every name is an ID; a text names exactly one entry (the same
// bytes, or failing that the same text in another case). A name that fits no entry, or several, is an Error
// that says why.
namespace dictionary_command {

// The entries, or those whose roots occur in "query", as "ID\ttext\tmorphology\tsynonyms".
std::vector<std::string> List(const std::filesystem::path& home, const std::string& query);
// Adds one entry and returns it as "5 (кот)" (UTF-8). A text an entry already has (letter case aside) is an
// Error naming that entry, unless "duplicate" asks for a second one (another sense of the word).
std::string Add(const std::filesystem::path& home, const std::string& text, int32_t morphology,
                bool duplicate = false);
// Adds an entry of each text, each linked to all the others; returns them as "5 (кот)".
std::vector<std::string> AddGroup(const std::filesystem::path& home, const std::vector<std::string>& texts,
                                  int32_t morphology);
// Links two entries both ways (or the first to the second only); returns how many links were added, 0
// when they were there already (nothing is saved then).
int Link(const std::filesystem::path& home, const std::string& first, const std::string& second, bool oneWay,
         bool idOnly);
// Removes those links; two entries that are not linked are an Error.
int Unlink(const std::filesystem::path& home, const std::string& first, const std::string& second,
           bool oneWay, bool idOnly);
// Deletes an entry (links of other entries to it stay, dangling) and returns it as "5 (кот)".
std::string Delete(const std::filesystem::path& home, const std::string& entry, bool idOnly);
// Imports a file (see ReadSynonymSource) into base.dic.
ImportSummary Import(const std::filesystem::path& home, const std::filesystem::path& file, bool withSimilar,
                     Files& files);
// Exports base.dic as a synonym list.
ExportSummary Export(const std::filesystem::path& home, const std::filesystem::path& file,
                     TextEncoding encoding, Files& files);

}  // namespace dictionary_command

}  // namespace tavrelo
