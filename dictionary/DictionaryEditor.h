#pragma once

// What the dictionary page does, without its widgets: the word list in whole-dictionary or search mode,
// the current entry, synonym search, and every change followed by a save of base.dic. Texts are
// Windows-1251; status lines are UTF-8.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/TextEncoding.h"
#include "dictionary/Dictionary.h"
#include "dictionary/SynonymExport.h"
#include "dictionary/SynonymImport.h"
#include "dictionary/WordForms.h"

namespace tavrelo {

// The text of an entry as typed: the blanks (spaces and tabs) around it dropped. Throws Error for a text that
// is then empty, and for one longer than DictionaryEntry::kTextLimit characters, which base.dic cannot hold.
std::string EntryText(std::string_view typed);

class DictionaryEditor {
 public:
  // "currentEntry" is the settings field that holds the current entry's position (-1 for none).
  DictionaryEditor(SynonymDictionary& dictionary, std::filesystem::path file, int32_t& currentEntry);

  // The word list: every entry as "text [links]" in whole-dictionary mode, the texts of the word search
  // results otherwise; both in Russian alphabetical order (RussianSortKey), whatever order base.dic keeps.
  bool showAll() const { return showAll_; }
  // Switching to the whole dictionary forgets the search results; switching off shows an empty search.
  void SetShowAll(bool showAll);
  size_t WordLineCount() const;
  std::string WordLine(size_t line) const;
  // "Найти слова": search mode, no current entry, the entries that hold a word of the query as a whole word
  // ("чай" finds "чай" and "зеленый чай", not "а"), or, with word forms, the word's normal form ("чаем"
  // finds "чай"); and, with them or without, a word that a word of the query has with an ending of two
  // letters more, or of one after a word of three ("водопады" finds "водопад", "коты" finds "кот").
  void FindWords(std::string_view query);
  // Selects a line of the word list as the current entry; false when it names no entry (any more).
  bool SelectWordLine(int line);

  std::string CountStatus() const;  // "Всего в словаре слов: N"
  std::string SearchStatus() const;  // "Показан весь словарь" or "Результатов поиска: N"

  // The current entry, or nullptr when there is none or its position no longer names the entry chosen.
  const DictionaryEntry* Current() const;
  int32_t CurrentPosition() const { return currentEntry_; }
  // The texts of the current entry's synonyms; dangling links are dropped on the way (saved with the
  // next change).
  std::vector<std::string> SynonymLines();

  // The synonym search of "Редактировать": the entries FindWords finds, but the current entry. The results
  // are forgotten whenever another entry becomes current.
  void FindCandidates(std::string_view query);
  size_t CandidateCount() const { return candidates_.size(); }
  std::string CandidateLine(size_t line) const;

  // Commands. Each change is saved at once; a failed save throws IoError and the change stays in memory.
  // Those that act on the current entry, a candidate or a synonym line return false and change nothing
  // when it names no entry; lastProblem() then says why. A text is taken as EntryText takes it, and one it
  // refuses throws Error before anything changes.
  void AddWord(std::string_view text, int32_t morphology);
  // One entry per line that is not blank, each linked to all the others; false when there is no such line.
  bool AddGroup(const std::vector<std::string>& lines, int32_t morphology);
  bool EditCurrent(std::string_view text, int32_t morphology);
  bool DeleteCurrent();
  // An entry is never linked to itself.
  bool LinkCandidate(int line);  // both ways
  bool AddCandidate(int line);   // current -> candidate only
  bool RemoveSynonym(int line);  // the current entry's link only
  const std::string& lastProblem() const { return problem_; }

  // "Импорт…": groups read from a thesaurus or a synonym list (which may have been read on another
  // thread) added by the import rule and saved; a failed save throws IoError and the import stays in
  // memory. Existing entries keep their positions, so the current entry and the lists stay valid.
  ImportSummary Import(const SynonymGroups& groups);
  // The thesaurus to offer while the dictionary is empty: its path when the dictionary has no entry and
  // the file is installed, else an empty path.
  std::filesystem::path OfferedThesaurus() const;
  // Where the thesaurus is looked for; kInstalledThesaurusPath unless a test says otherwise.
  void SetThesaurusPath(std::filesystem::path path) { thesaurus_ = std::move(path); }
  // The word forms the searches use, when installed; not owned, nullptr for none.
  void SetWordForms(RussianWordForms* forms) { wordForms_ = forms; }
  // For a program that keeps the dictionary open while others may write base.dic (the window beside the
  // command line): from now on each save takes base.dic's lock, and when the file has changed since it was
  // read or saved here, the save reads it again instead, with the other's changes, and throws IoError
  // saying that the change just made is not saved and to make it again.
  void GuardAgainstOtherWriters();

 private:
  // A position remembered with its entry's ID, so that a later deletion cannot make it name another entry.
  struct Pick {
    int32_t position;
    int32_t id;
  };
  const DictionaryEntry* Resolve(const Pick& pick) const;
  DictionaryEntry* CurrentWord();
  // The current entry and the candidate of "line", or false with the problem said.
  bool CurrentAndCandidate(int line, DictionaryEntry*& word, DictionaryEntry*& target);
  void SetCurrent(int32_t position);
  // The positions of the entries a search finds, in alphabetical order.
  std::vector<int32_t> Search(std::string_view query) const;
  // The positions in alphabetical order, made again after a change.
  const std::vector<int32_t>& Alphabetical() const;
  void Sort(std::vector<int32_t>& positions) const;
  void Save();
  bool Problem(std::string message);

  SynonymDictionary& dictionary_;
  std::filesystem::path file_;
  int32_t& currentEntry_;
  int32_t currentId_ = -1;
  bool showAll_ = true;
  std::vector<Pick> results_;
  std::vector<Pick> candidates_;
  std::string problem_;
  std::filesystem::path thesaurus_{kInstalledThesaurusPath};
  RussianWordForms* wordForms_ = nullptr;
  mutable std::vector<int32_t> alphabetical_;
  mutable bool alphabeticalStale_ = true;
  // With GuardAgainstOtherWriters: base.dic as it was when read or saved here.
  struct FileStamp {
    uintmax_t inode = 0, size = 0;
    int64_t modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp StampOf(const std::filesystem::path& file);
  std::optional<FileStamp> stamp_;
};

}  // namespace tavrelo
