/*
 * Runs the dictionary page's commands over a SynonymDictionary it does not own. List entries and
 * the current entry are remembered as a position plus an ID, and Resolve checks the pair before
 * use, so a pick shifted by a deletion yields nothing instead of its neighbour. Searches fill
 * results_ or candidates_, SetCurrent records the selection, and the commands change the
 * dictionary in memory and end in Save. Save writes base.dic or, when guarded and the file has
 * changed, reads it again and throws. The dictionary and the settings field must outlive the
 * editor.
 */
#include "dictionary/DictionaryEditor.h"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/FileLock.h"
#include "base/Plural.h"
#include "base/ProgramFolder.h"
#include "base/TextFile.h"
#include "dictionary/StyleMarks.h"
#include "similarity/TextToWords.h"

namespace tavrelo {

// Refuses a long text, where SetText would cut it silently. The length counts after trimming, so
// 255 letters between two spaces still pass.
std::string EntryText(std::string_view typed) {
  typed = TrimBlanks(typed);
  if (typed.empty()) throw Error("Текст записи пуст");
  if (typed.size() > DictionaryEntry::kTextLimit) {
    throw Error("Текст записи длиннее " + std::to_string(DictionaryEntry::kTextLimit) + " символов (в нем " +
                std::to_string(typed.size()) + "): в словаре такой не поместится");
  }
  return std::string(typed);
}

DictionaryEditor::DictionaryEditor(SynonymDictionary& dictionary, std::filesystem::path file,
                                   int32_t& currentEntry)
    : dictionary_(dictionary), file_(std::move(file)), currentEntry_(currentEntry) {
  // Checks the stored position: one outside the dictionary becomes -1 in the settings field
  // itself, and one inside gets its entry's ID remembered.
  SetCurrent(currentEntry_);
}

void DictionaryEditor::SetShowAll(bool showAll) {
  showAll_ = showAll;
  results_.clear();
}

size_t DictionaryEditor::WordLineCount() const {
  return showAll_ ? static_cast<size_t>(dictionary_.Count()) : results_.size();
}

const std::vector<int32_t>& DictionaryEditor::Alphabetical() const {
  // An edited text can change the order without changing the count, hence the flag that Save sets;
  // comparing the sizes also catches entries added or removed without a save.
  if (alphabeticalStale_ || alphabetical_.size() != static_cast<size_t>(dictionary_.Count())) {
    alphabetical_.resize(static_cast<size_t>(dictionary_.Count()));
    for (int32_t p = 0; p < dictionary_.Count(); ++p) alphabetical_[static_cast<size_t>(p)] = p;
    Sort(alphabetical_);
    alphabeticalStale_ = false;
  }
  return alphabetical_;
}

// Builds each key once instead of in every comparison. Equal keys fall back to the position, so
// entries with the same text keep a fixed order.
void DictionaryEditor::Sort(std::vector<int32_t>& positions) const {
  std::vector<std::pair<std::u16string, int32_t>> keyed;
  keyed.reserve(positions.size());
  for (int32_t p : positions) keyed.emplace_back(RussianSortKey(dictionary_.WordAt(p).Text()), p);
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < keyed.size(); ++i) positions[i] = keyed[i].second;
}

std::string DictionaryEditor::WordLine(size_t line) const {
  if (showAll_) {
    const DictionaryEntry& word = dictionary_.WordAt(Alphabetical().at(line));
    return word.Text() + " [" + std::to_string(word.LinkCount()) + "]";
  }
  // A result whose entry is gone keeps its line, as an empty text, so that line numbers go on
  // matching results_.
  const DictionaryEntry* word = Resolve(results_.at(line));
  return word ? word->Text() : std::string();
}

void DictionaryEditor::FindWords(std::string_view query) {
  showAll_ = false;
  results_.clear();
  SetCurrent(-1);
  for (int32_t p : Search(query)) results_.push_back({p, dictionary_.WordAt(p).ID});
}

std::vector<int32_t> DictionaryEditor::Search(std::string_view query) const {
  WordForms* forms = nullptr;
  try {
    forms = wordForms_ != nullptr ? wordForms_->Get() : nullptr;
  } catch (const Error&) {
    // A dictionary that does not load leaves the search without forms; "Найти Синонимы" reports it.
  }
  WordList words;
  SplitWords(LowerCase(query), words);
  // What a word of an entry may be: a word of the query, or its normal form.
  std::unordered_set<std::string> wanted(words.begin(), words.end());
  if (forms != nullptr) {
    for (const std::string& word : words) {
      for (std::string& stem : forms->Stems(word)) wanted.insert(std::move(stem));
    }
  }
  // Also without forms: a query word that is the entry's word with an ending of two letters more, or of
  // one after a word of three letters ("коты" finds "кот", "котик" does not).
  auto endingAway = [&](const std::string& entryWord) {
    // Sizes are in bytes, one per letter in Windows-1251. For "стол" up to 4 + 2 = 6 letters pass:
    // "столом" matches, "столами" with 7 does not. Entry words of one or two letters allow no
    // ending.
    const size_t ending = entryWord.size() >= 4 ? 2 : entryWord.size() == 3 ? 1 : 0;
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
      return word.size() > entryWord.size() && word.size() <= entryWord.size() + ending &&
             word.starts_with(entryWord);
    });
  };
  std::vector<int32_t> positions;
  WordList entryWords;
  for (int32_t p = 0; p < dictionary_.Count(); ++p) {
    entryWords.clear();
    SplitWords(LowerCase(dictionary_.WordAt(p).Text()), entryWords);
    if (std::any_of(entryWords.begin(), entryWords.end(),
                    [&](const std::string& w) { return wanted.contains(w) || endingAway(w); })) {
      positions.push_back(p);
    }
  }
  Sort(positions);
  return positions;
}

bool DictionaryEditor::SelectWordLine(int line) {
  // Cleared even when the same line is chosen again, which SetCurrent alone would not do.
  candidates_.clear();
  if (line < 0 || static_cast<size_t>(line) >= WordLineCount()) {
    SetCurrent(-1);
    return false;
  }
  if (showAll_) {
    SetCurrent(Alphabetical().at(static_cast<size_t>(line)));
    return true;
  }
  const Pick& pick = results_[line];
  if (Resolve(pick) == nullptr) {
    SetCurrent(-1);
    return Problem("Этого слова больше нет в словаре: повторите поиск");
  }
  SetCurrent(pick.position);
  return true;
}

std::string DictionaryEditor::CountStatus() const {
  return "Всего в словаре слов: " + GroupDigits(static_cast<uint64_t>(dictionary_.Count()));
}

std::string DictionaryEditor::SearchStatus() const {
  return showAll_ ? "Показан весь словарь" : "Результатов поиска: " + GroupDigits(results_.size());
}

// After the entry at position 1 is deleted, the pick {3, 40} gives nullptr: entry 40 has moved to
// position 2. A stale pick therefore does not prove that its entry was deleted.
const DictionaryEntry* DictionaryEditor::Resolve(const Pick& pick) const {
  if (pick.position < 0 || pick.position >= dictionary_.Count()) return nullptr;
  const DictionaryEntry& word = dictionary_.WordAt(pick.position);
  return word.ID == pick.id ? &word : nullptr;
}

const DictionaryEntry* DictionaryEditor::Current() const {
  return Resolve({currentEntry_, currentId_});
}

DictionaryEntry* DictionaryEditor::CurrentWord() {
  return Current() ? &dictionary_.WordAt(currentEntry_) : nullptr;
}

// currentEntry_ and currentId_ change only here, so that they stay a pair. A position outside the
// dictionary means no entry and stores -1 in both.
void DictionaryEditor::SetCurrent(int32_t position) {
  const int32_t id = position >= 0 && position < dictionary_.Count() ? dictionary_.WordAt(position).ID : -1;
  // Synonym candidates were found for the entry that was current: they would be linked to the wrong one.
  if (id != currentId_ || id < 0) candidates_.clear();
  currentEntry_ = id < 0 ? -1 : position;
  currentId_ = id;
}

// Dropping the dangling links makes line i of the result the entry's link i, which RemoveSynonym
// relies on.
std::vector<std::string> DictionaryEditor::SynonymLines() {
  std::vector<std::string> lines;
  DictionaryEntry* word = CurrentWord();
  if (word == nullptr) return lines;
  for (int32_t i = 0; i < word->LinkCount();) {
    const DictionaryEntry* target = dictionary_.WordByID(word->Links[i]);
    if (target == nullptr) {
      word->RemoveLink(i);  // the last link moves here and is looked at next
      continue;
    }
    lines.push_back(target->Text());
    ++i;
  }
  return lines;
}

void DictionaryEditor::FindCandidates(std::string_view query) {
  candidates_.clear();
  for (int32_t p : Search(query)) {
    const int32_t id = dictionary_.WordAt(p).ID;
    if (id != currentId_) candidates_.push_back({p, id});  // an entry is no synonym of itself
  }
}

std::string DictionaryEditor::CandidateLine(size_t line) const {
  const DictionaryEntry* word = Resolve(candidates_.at(line));
  return word ? word->Text() : std::string();
}

ImportSummary DictionaryEditor::Import(const SynonymGroups& groups) {
  if (!groups.styled.empty() || !groups.unstyled.empty()) {
    // The marks before the dictionary changes: marks of texts the dictionary lacks are harmless, a
    // dictionary without its marks would publish marked words.
    const std::filesystem::path marksFile = file_.parent_path() / kStyleMarksFileName;
    // The stored marks are loaded first, so that saving adds to them instead of replacing them.
    StyleMarks marks;
    marks.LoadFromFile(marksFile);
    // A text that is in both sets contradicts itself: both loops pass it over, and its mark stays
    // as it was.
    for (const auto& [text, label] : groups.styled)
      if (!groups.unstyled.contains(text)) marks.Mark(text, label);
    for (const std::string& text : groups.unstyled)
      if (!groups.styled.contains(text)) marks.Unmark(text);
    marks.SaveToFile(marksFile);
  }
  const ImportSummary summary = AddSynonymGroups(dictionary_, groups);
  Save();
  return summary;
}

std::filesystem::path DictionaryEditor::OfferedThesaurus() const {
  return dictionary_.Count() == 0 && IsRegularFile(thesaurus_) ? thesaurus_ : std::filesystem::path();
}

// Call it as soon as the dictionary is loaded: the stamp is taken to describe the file whose
// entries are in memory.
void DictionaryEditor::GuardAgainstOtherWriters() {
  stamp_ = StampOf(file_);
}

// A file that stat cannot examine gives a stamp of zeros, so a base.dic that is missing both times
// compares equal, and one created in between does not.
DictionaryEditor::FileStamp DictionaryEditor::StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {};
  return {static_cast<uintmax_t>(status.st_ino), static_cast<uintmax_t>(status.st_size),
          static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

void DictionaryEditor::Save() {
  // Set before anything can throw, since the change is in memory whether or not the file gets
  // written.
  alphabeticalStale_ = true;
  if (!stamp_) {
    dictionary_.SaveToFile(file_);
    return;
  }
  // Held until the function returns, so that no program taking the same lock can write between the
  // comparison, the save and the new stamp.
  const FileLock lock(file_.parent_path() / kDictionaryLockFileName, FileLock::Wait::kUntilFree);
  if (StampOf(file_) != *stamp_) {
    // Saving what is in hand would lose what the other program saved: that is taken up instead.
    dictionary_ = SynonymDictionary();
    // Loading appends, hence the empty dictionary before it. The old entries are destroyed, so
    // callers must not use a pointer to one after Save.
    dictionary_.LoadFromFile(file_);
    stamp_ = StampOf(file_);
    results_.clear();
    candidates_.clear();
    SetCurrent(-1);
    throw IoError("Словарь «" + DisplayName(file_) +
                  "» изменила другая программа, пока он был открыт здесь. Он прочитан заново, с ее "
                  "изменениями; последнее изменение здесь не сохранено: сделайте его еще раз");
  }
  dictionary_.SaveToFile(file_);
  // The save changes the file's stamp; with the old one kept, the next save would take this write
  // for another program's.
  stamp_ = StampOf(file_);
}

// Returns false so that a command can record the reason and fail in one statement. A later success
// does not clear the message.
bool DictionaryEditor::Problem(std::string message) {
  problem_ = std::move(message);
  return false;
}

void DictionaryEditor::AddWord(std::string_view text, int32_t morphology) {
  DictionaryEntry word;
  word.SetText(EntryText(text));
  word.Morphology = morphology;
  SetCurrent(dictionary_.AddWord(std::move(word), true));
  Save();
}

bool DictionaryEditor::AddGroup(const std::vector<std::string>& lines, int32_t morphology) {
  // Every line is checked before the first entry is added, so one that is too long throws with the
  // dictionary untouched.
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    if (!TrimBlanks(line).empty()) texts.push_back(EntryText(line));
  }
  if (texts.empty()) return false;
  std::vector<int32_t> ids;
  for (const std::string& text : texts) {
    DictionaryEntry word;
    word.SetText(text);
    word.Morphology = morphology;
    const int32_t position = dictionary_.AddWord(std::move(word), true);
    ids.push_back(dictionary_.WordAt(position).ID);
    SetCurrent(position);
  }
  // A second pass, because links need the IDs of entries added later: with IDs 10, 11 and 12,
  // entry 10 gets the links 11 and 12.
  for (size_t i = 0; i < ids.size(); ++i) {
    DictionaryEntry& word = *dictionary_.WordByID(ids[i]);
    for (size_t j = 0; j < ids.size(); ++j) {
      if (j != i) word.AddLink(ids[j]);
    }
  }
  Save();
  return true;
}

bool DictionaryEditor::EditCurrent(std::string_view text, int32_t morphology) {
  DictionaryEntry* word = CurrentWord();
  if (word == nullptr) return Problem("Слово не выбрано: выберите его в списке слева");
  // EntryText throws before SetText runs, so a refused text leaves the entry as it was. The ID
  // stays, so links from other entries now show the new text.
  word->SetText(EntryText(text));
  word->Morphology = morphology;
  Save();
  return true;
}

bool DictionaryEditor::DeleteCurrent() {
  if (CurrentWord() == nullptr) return Problem("Слово не выбрано: выберите его в списке слева");
  const int32_t position = currentEntry_;
  dictionary_.DeleteWord(position);
  // The position stays; it no longer names the entry that was chosen.
  Save();
  return true;
}

// Use the two pointers only after true: on false "word" may be set while "target" is not.
bool DictionaryEditor::CurrentAndCandidate(int line, DictionaryEntry*& word, DictionaryEntry*& target) {
  word = CurrentWord();
  if (word == nullptr) return Problem("Слово не выбрано: выберите его в списке слева");
  if (line < 0 || static_cast<size_t>(line) >= candidates_.size())
    return Problem("Выберите синоним в списке справа");
  if (Resolve(candidates_[line]) == nullptr)
    return Problem("Этого слова больше нет в словаре: повторите поиск");
  target = &dictionary_.WordAt(candidates_[line].position);
  if (target == word) return Problem("Слово не может быть синонимом самого себя");
  return true;
}

bool DictionaryEditor::LinkCandidate(int line) {
  DictionaryEntry* word = nullptr;
  DictionaryEntry* target = nullptr;
  if (!CurrentAndCandidate(line, word, target)) return false;
  const int32_t targetId = target->ID;
  const int32_t ownId = word->ID;
  word->AddLink(targetId);
  target->AddLink(ownId);
  Save();
  return true;
}

bool DictionaryEditor::AddCandidate(int line) {
  DictionaryEntry* word = nullptr;
  DictionaryEntry* target = nullptr;
  if (!CurrentAndCandidate(line, word, target)) return false;
  word->AddLink(target->ID);
  Save();
  return true;
}

bool DictionaryEditor::RemoveSynonym(int line) {
  DictionaryEntry* word = CurrentWord();
  if (word == nullptr) return Problem("Слово не выбрано: выберите его в списке слева");
  if (line < 0 || line >= word->LinkCount()) return Problem("Выберите синоним, связь с которым удалить");
  word->RemoveLink(line);
  Save();
  return true;
}

}  // namespace tavrelo
