/*
 * Reads and writes synonym lists, and edits base.dic for the command line. Each command opens the
 * dictionary under a lock held until it returns, turns names into positions, and makes its change.
 * Adding and importing go through DictionaryEditor, which is given the file; linking, unlinking
 * and deleting change the entries directly and call SaveToFile themselves. Texts are Windows-1251
 * inside and UTF-8 in arguments, results and messages.
 */
#include "commands/Dictionary.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "base/Charsets.h"
#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/FileLock.h"
#include "base/ProgramFolder.h"

namespace tavrelo {

SynonymGroups ReadSynonymSource(const std::filesystem::path& file, const SynonymReadOptions& options,
                                Files& files) {
  std::filesystem::path source = file;
  if (source.empty()) {
    source = InstalledThesaurus();
    if (source.empty()) {
      throw Error("Русский тезаурус не установлен (нет файла " + std::string(kInstalledThesaurusPath) +
                  ", пакет mythes-ru); укажите файл для импорта");
    }
  }
  return ReadSynonymBytes(files.Read(source), options, files.Name(source));
}

ExportSummary ExportDictionary(const SynonymDictionary& dictionary, const std::filesystem::path& file,
                               TextEncoding encoding, Files& files) {
  ExportSummary summary;
  // The summary is filled while the bytes are built, which happens before the file is written.
  files.Write(file, SynonymListBytes(dictionary, encoding, &summary));
  return summary;
}

namespace dictionary_command {
namespace {

std::string Cp1251Argument(const std::string& utf8) {
  // Only an exact conversion is accepted, so a character without a Windows-1251 form is never
  // searched for or stored as some other one.
  std::optional<std::string> text = ExactCp1251(utf8);
  if (!text) throw Error("«" + utf8 + "»: в тексте есть символы, которых нет в Windows-1251");
  return *text;
}

// "5 (кот)" for messages.
std::string Describe(const DictionaryEntry& word) {
  return std::to_string(word.ID) + " (" + ToUtf8(word.Text()) + ")";
}

// The position of the entry that an argument names (see the header).
// The positions of the entries whose text is "text" (Windows-1251), or, when none is, whose text is it but
// for letter case.
std::vector<int32_t> EntriesWithText(const SynonymDictionary& dict, const std::string& text) {
  std::vector<int32_t> found;
  for (int32_t p = 0; p < dict.Count(); ++p) {
    if (dict.WordAt(p).Text() == text) found.push_back(p);
  }
  // An exact match shuts out those that differ in case. With entries "Кот" and "кот", the name
  // "кот" gives only the second, while "КОТ" gives both.
  if (!found.empty()) return found;
  const std::string lowered = LowerCase(text);
  for (int32_t p = 0; p < dict.Count(); ++p) {
    if (LowerCase(dict.WordAt(p).Text()) == lowered) found.push_back(p);
  }
  return found;
}

// Returns a position in the dictionary, not an ID. A plain argument is tried both as an ID and as
// a text; a leading # or idOnly leaves the ID alone.
int32_t ResolveEntry(const SynonymDictionary& dict, const std::string& argument, bool idOnly) {
  const bool marked = argument.starts_with('#');
  const std::string_view digits = marked ? std::string_view(argument).substr(1) : std::string_view(argument);
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // The number must take up the whole argument and fit int32_t. "5a", "-5" and "99999999999" are
  // not numbers here, and without # or idOnly they are looked up as texts.
  const bool isNumber = ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
                        digits[0] != '-' && digits[0] != '+';
  int32_t byId = -1;
  if (isNumber) {
    for (int32_t p = 0; p < dict.Count() && byId < 0; ++p) {
      if (dict.WordAt(p).ID == id) byId = p;
    }
  }
  if (marked || idOnly) {
    if (!isNumber) throw Error("«" + argument + "» — не номер записи");
    if (byId < 0) throw Error("В словаре нет записи с номером " + std::string(digits));
    return byId;
  }
  const std::vector<int32_t> byText = EntriesWithText(dict, Cp1251Argument(argument));
  std::vector<int32_t> candidates = byText;
  // An entry found both ways counts once. If entry 5 is "кот" and another entry's text is "5",
  // then "5" has two candidates and is refused, while "#5" names the first of them.
  if (byId >= 0 && std::find(byText.begin(), byText.end(), byId) == byText.end()) {
    candidates.insert(candidates.begin(), byId);
  }
  if (candidates.size() == 1) return candidates[0];
  if (candidates.empty()) throw Error("В словаре нет записи «" + argument + "»");
  std::string list;
  for (int32_t p : candidates) list += (list.empty() ? "" : ", ") + Describe(dict.WordAt(p));
  throw Error("«" + argument + "» называет несколько записей: " + list +
              "; укажите номер записи со знаком #, например #" +
              std::to_string(dict.WordAt(candidates[0]).ID));
}

bool HasLink(const DictionaryEntry& word, int32_t id) {
  return std::find(word.Links.begin(), word.Links.end(), id) != word.Links.end();
}

// Removes every link of "word" to "id"; returns how many.
int RemoveLinks(DictionaryEntry& word, int32_t id) {
  int removed = 0;
  // Goes from the end, because removing a link shifts the ones after it, and those have been
  // tested already.
  for (int32_t i = word.LinkCount() - 1; i >= 0; --i) {
    if (word.Links[i] == id) {
      word.RemoveLink(i);
      ++removed;
    }
  }
  return removed;
}

// base.dic of a program folder, loaded, and locked until the command is done with it: a change is read,
// made and saved while no other program writes the dictionary.
struct OpenDictionary {
  explicit OpenDictionary(const std::filesystem::path& home)
      : lock(home / kDictionaryLockFileName, FileLock::Wait::kUntilFree), file(home / kDictionaryFileName) {
    // Loading waits until the lock is held. Read earlier, the dictionary could be changed by
    // another program before the lock, and saving here would undo that change.
    dictionary.LoadFromFile(file);
  }
  // The entries that two names give; an Error when they are one.
  std::pair<DictionaryEntry&, DictionaryEntry&> Pair(const std::string& first, const std::string& second,
                                                     bool idOnly) {
    DictionaryEntry& a = dictionary.WordAt(ResolveEntry(dictionary, first, idOnly));
    DictionaryEntry& b = dictionary.WordAt(ResolveEntry(dictionary, second, idOnly));
    // Entries are compared, not names, so "#5" and "кот" are caught when both mean entry 5. The
    // references returned point into "dictionary" and are good only while this object lives.
    if (&a == &b) throw Error("Запись " + Describe(a) + " не связывается сама с собой");
    return {a, b};
  }
  DictionaryEditor Editor() { return DictionaryEditor(dictionary, file, currentEntry); }

  // Declared first, so it is taken before the other members are set up and released after they are
  // gone.
  FileLock lock;
  std::filesystem::path file;
  SynonymDictionary dictionary;
  int32_t currentEntry = -1;
};

}  // namespace

std::vector<std::string> List(const std::filesystem::path& home, const std::string& query) {
  OpenDictionary open(home);
  const SynonymDictionary& dict = open.dictionary;
  std::vector<int32_t> positions;
  if (query.empty()) {
    for (int32_t p = 0; p < dict.Count(); ++p) positions.push_back(p);
  } else {
    std::vector<std::string> texts;
    // FindAll fills the texts too, but the rows below need only the positions.
    dict.FindAll(Cp1251Argument(query), texts, positions);
  }
  // Built once for the whole list, so that the links of each row are resolved through it.
  const SynonymDictionary::IdPositions byId = dict.FirstPositionsById();
  std::vector<std::string> lines;
  for (int32_t p : positions) {
    const DictionaryEntry& word = dict.WordAt(p);
    lines.push_back(ToUtf8(std::to_string(word.ID) + "\t" + word.Text() + "\t" +
                           std::to_string(word.Morphology) + "\t" + dict.LinkTexts(word.Links, '|', byId)));
  }
  return lines;
}

std::string Add(const std::filesystem::path& home, const std::string& text, int32_t morphology,
                bool duplicate) {
  OpenDictionary open(home);
  // The text is brought to its entry form before the search, so the comparison is with what would
  // be stored.
  const std::string entry = EntryText(Cp1251Argument(text));
  if (const std::vector<int32_t> same = EntriesWithText(open.dictionary, entry);
      !duplicate && !same.empty()) {
    throw Error(
        "«" + ToUtf8(entry) + "» уже есть в словаре: запись " +
        Describe(open.dictionary.WordAt(same.front())) +
        ". Вторую запись с тем же текстом, например для другого значения слова, добавляет --duplicate");
  }
  open.Editor().AddWord(entry, morphology);
  // Relies on AddWord putting the new entry at the end.
  return Describe(open.dictionary.WordAt(open.dictionary.Count() - 1));
}

std::vector<std::string> AddGroup(const std::filesystem::path& home, const std::vector<std::string>& texts,
                                  int32_t morphology) {
  OpenDictionary open(home);
  std::vector<std::string> lines;
  // Every text is converted before the first is added, so one unsuitable character stops the
  // command with the dictionary unchanged.
  for (const std::string& text : texts) lines.push_back(Cp1251Argument(text));
  // The entries from the old count onward are the new ones, which holds as long as AddGroup
  // appends.
  const int32_t before = open.dictionary.Count();
  open.Editor().AddGroup(lines, morphology);
  std::vector<std::string> added;
  for (int32_t p = before; p < open.dictionary.Count(); ++p)
    added.push_back(Describe(open.dictionary.WordAt(p)));
  return added;
}

int Link(const std::filesystem::path& home, const std::string& first, const std::string& second, bool oneWay,
         bool idOnly) {
  OpenDictionary open(home);
  auto [a, b] = open.Pair(first, second, idOnly);
  int changed = 0;
  // The first round links a to b, the second b to a; oneWay leaves after the first. A link already
  // present, or one for which AddLink returns a negative number, is not counted, so the result is
  // 0, 1 or 2.
  for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    if (!HasLink(*from, to->ID)) changed += from->AddLink(to->ID) >= 0 ? 1 : 0;
    if (oneWay) break;
  }
  if (changed > 0) open.dictionary.SaveToFile(open.file);
  return changed;
}

int Unlink(const std::filesystem::path& home, const std::string& first, const std::string& second,
           bool oneWay, bool idOnly) {
  OpenDictionary open(home);
  auto [a, b] = open.Pair(first, second, idOnly);
  // Repeated links are all removed and counted: if a holds b twice and b holds a once, the result
  // is 3. With oneWay the links from b to a stay and do not count, so a pair linked only from b to
  // a is reported as not linked.
  const int changed = RemoveLinks(a, b.ID) + (oneWay ? 0 : RemoveLinks(b, a.ID));
  if (changed == 0) throw Error("Записи " + Describe(a) + " и " + Describe(b) + " не связаны");
  open.dictionary.SaveToFile(open.file);
  return changed;
}

std::string Delete(const std::filesystem::path& home, const std::string& entry, bool idOnly) {
  OpenDictionary open(home);
  const int32_t position = ResolveEntry(open.dictionary, entry, idOnly);
  // Described before the deletion, since afterwards this position no longer belongs to the entry.
  const std::string described = Describe(open.dictionary.WordAt(position));
  open.dictionary.DeleteWord(position);
  open.dictionary.SaveToFile(open.file);
  return described;
}

ImportSummary Import(const std::filesystem::path& home, const std::filesystem::path& file, bool withSimilar,
                     Files& files) {
  OpenDictionary open(home);
  SynonymReadOptions options;
  options.withSimilar = withSimilar;
  // The source is read in full before Import is called, so a file that cannot be read leaves the
  // dictionary as it was.
  return open.Editor().Import(ReadSynonymSource(file, options, files));
}

ExportSummary Export(const std::filesystem::path& home, const std::filesystem::path& file,
                     TextEncoding encoding, Files& files) {
  // An export changes nothing in base.dic but still takes the lock, and keeps it until the list is
  // written.
  OpenDictionary open(home);
  return ExportDictionary(open.dictionary, file, encoding, files);
}

}  // namespace dictionary_command

}  // namespace tavrelo
