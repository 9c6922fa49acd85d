/*
 * Merges groups of synonyms into the dictionary in two stages, so that an import refused for its
 * size leaves it unchanged. The texts are first matched to existing entries or given the positions
 * and IDs they will have, and the links between them are gathered without repeats, with the limits
 * checked on the way. Only then does the dictionary change. Bytes of a file must first pass a
 * rough test for being text, and the counts of a finished import can be put into a Russian
 * message.
 */
#include "dictionary/SynonymImport.h"

#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "base/Plural.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// A set of 64-bit keys with open addressing that grows, for the (entry, linked ID) pairs of an import.
class KeySet {
 public:
  // False when the key was there already.
  bool Insert(uint64_t key) {
    // At most half the slots are taken, so the probing below soon meets a free one and ends. With
    // 1024 slots and 512 in use the table doubles, as 513 * 2 > 1024; an empty set gets its first
    // slots here.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t stored = key + 1;  // 0 marks a free slot
    for (size_t i = Slot(stored);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == stored) return false;
      if (slots_[i] == 0) {
        slots_[i] = stored;
        ++used_;
        return true;
      }
    }
  }

 private:
  size_t Slot(uint64_t stored) const { return (stored * 0x9E3779B97F4A7C15ull >> 20) & (slots_.size() - 1); }
  void Grow() {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    for (uint64_t stored : old) {
      if (stored == 0) continue;
      size_t i = Slot(stored);
      while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = stored;
    }
  }
  std::vector<uint64_t> slots_;
  size_t used_ = 0;
};

// What an import will do, worked out before the dictionary changes: the texts of the new entries and the
// links to append, in order.
class ImportPlan {
 public:
  explicit ImportPlan(const SynonymDictionary& dictionary)
      : dictionary_(dictionary),
        oldCount_(dictionary.Count()),
        seeded_(oldCount_, false),
        reused_(oldCount_, false) {
    positions_.reserve(oldCount_);
    for (int32_t p = 0; p < oldCount_; ++p) {
      const auto& area = dictionary.WordAt(p).TextArea();
      // A text that several entries share stays with the first. The keys are views into the
      // entries' text areas (a length byte, then the text), so they hold only while the dictionary
      // is unchanged.
      positions_.try_emplace(std::string_view(area.data() + 1, static_cast<uint8_t>(area[0])), p);
    }
  }

  // The position of the entry that "text" gets, existing or planned.
  int32_t EntryOf(std::string_view text) {
    // A new text takes the position it will have once appended: with 100 entries and 2 texts
    // planned, 102. Only a view of it is kept, so the text must outlive the plan.
    const auto [it, added] = positions_.try_emplace(text, oldCount_ + static_cast<int32_t>(newTexts_.size()));
    if (added) {
      if (oldCount_ + newTexts_.size() >= static_cast<size_t>(kMaxDictionaryEntries)) {
        throw Error("После импорта в словаре было бы больше " + std::to_string(kMaxDictionaryEntries) +
                    " записей; словарь не изменен");
      }
      // The new entry is to get the ID NextID + newTexts_.size(); the further 1 lets NextID step
      // past it without overflow.
      if (dictionary_.NextID >
          std::numeric_limits<int32_t>::max() - static_cast<int32_t>(newTexts_.size()) - 1) {
        throw Error("Номера записей словаря исчерпаны; словарь не изменен");
      }
      newTexts_.push_back(text);
    } else if (it->second < oldCount_ && !reused_[it->second]) {
      reused_[it->second] = true;
      ++reusedCount_;
    }
    return it->second;
  }

  // Plans a link from one entry to another, unless it is the same entry or the link is there already.
  void Link(int32_t from, int32_t to) {
    if (from == to) return;
    // An entry's stored links go into keys_ when it first gets a planned link, so entries that get
    // none cost nothing here. A planned entry has no stored links.
    if (from < oldCount_ && !seeded_[from]) {
      seeded_[from] = true;
      for (int32_t id : dictionary_.WordAt(from).Links) keys_.Insert(Key(from, id));
    }
    const int32_t id = IdOf(to);
    if (!keys_.Insert(Key(from, id))) return;
    if (links_.size() >= kMaxImportLinks) {
      throw Error("Импорт добавил бы больше " + std::to_string(kMaxImportLinks) +
                  " связей; словарь не изменен");
    }
    links_.emplace_back(from, id);
  }

  // Entries go in before links, since a link may start at a new entry. The plan holds only if the
  // dictionary has not changed since the constructor ran and AddWord appends, numbering from
  // NextID upward. EntryOf and Link must not be called afterwards.
  ImportSummary Apply(SynonymDictionary& dictionary) const {
    for (std::string_view text : newTexts_) {
      DictionaryEntry word;
      word.SetText(text);
      dictionary.AddWord(std::move(word), true);
    }
    for (const auto& [from, id] : links_) dictionary.WordAt(from).AddLink(id);
    ImportSummary summary;
    summary.entriesAdded = newTexts_.size();
    summary.entriesReused = reusedCount_;
    summary.linksAdded = links_.size();
    return summary;
  }

 private:
  int32_t IdOf(int32_t position) const {
    return position < oldCount_ ? dictionary_.WordAt(position).ID
                                : dictionary_.NextID + (position - oldCount_);
  }
  static uint64_t Key(int32_t from, int32_t id) {
    // The cast keeps a negative ID from spreading its sign into the position's half: position 3
    // and ID -1 make 0x00000003FFFFFFFF. As positions are not negative, no key is all ones, which
    // KeySet would store as its free mark.
    return (uint64_t{static_cast<uint32_t>(from)} << 32) | static_cast<uint32_t>(id);
  }

  const SynonymDictionary& dictionary_;
  const int32_t oldCount_;
  std::unordered_map<std::string_view, int32_t> positions_;  // first entry of each text
  std::vector<std::string_view> newTexts_;
  std::vector<std::pair<int32_t, int32_t>> links_;  // entry position, linked ID
  KeySet keys_;
  std::vector<bool> seeded_;  // existing entries whose stored links are in keys_
  std::vector<bool> reused_;
  size_t reusedCount_ = 0;
};

// Why the first block of "bytes" is no text, or empty when it looks like text.
std::string NotText(std::string_view bytes) {
  std::string_view block = bytes.substr(0, kTextProbeSize);
  if (block.find('\0') != std::string_view::npos) return "в начале есть нулевые байты (это двоичный файл?)";
  // A UTF-8 character cut at the end of the block would make the block look like Windows-1251.
  if (block.size() < bytes.size()) {
    // Drops the last UTF-8 character, whole or cut: up to three continuation bytes and the lead
    // byte before them. A block ending in D0 loses one byte, one ending in D0 9F two.
    size_t cut = 0;
    while (cut < 3 && cut < block.size() &&
           (static_cast<unsigned char>(block[block.size() - 1 - cut]) & 0xC0) == 0x80)
      ++cut;
    if (cut < block.size() && static_cast<unsigned char>(block[block.size() - 1 - cut]) >= 0xC0) ++cut;
    block.remove_suffix(cut);
  }
  const std::string text = DecodeText(block).text;
  size_t letters = 0, others = 0, controls = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (IsLetter(ch) || (c >= '0' && c <= '9')) {
      ++letters;
    } else {
      ++others;
      if (c < 0x20 || c == 0x7F) ++controls;
    }
  }
  // More than one control character in a hundred bytes, blanks included in the hundred: 2 in 200
  // pass, 3 do not.
  if (controls * 100 > text.size()) return "в начале много управляющих символов (это двоичный файл?)";
  // Equal counts pass, and so does empty input.
  if (letters < others) return "в начале букв и цифр меньше, чем других знаков";
  return {};
}

}  // namespace

std::filesystem::path InstalledThesaurus() {
  const std::filesystem::path path(kInstalledThesaurusPath);
  return IsRegularFile(path) ? path : std::filesystem::path();
}

ImportSummary AddSynonymGroups(SynonymDictionary& dictionary, const SynonymGroups& groups) {
  ImportPlan plan(dictionary);
  std::vector<int32_t> entries;
  for (size_t g = 0; g < groups.GroupCount(); ++g) {
    entries.clear();
    for (size_t t = 0; t < groups.TextCount(g); ++t) entries.push_back(plan.EntryOf(groups.Text(g, t)));
    if (groups.shape == SynonymGroups::Shape::kHeadword) {
      // One way only: the headword gets the links, its synonyms none back to it.
      for (size_t t = 1; t < entries.size(); ++t) plan.Link(entries[0], entries[t]);
    } else {
      for (int32_t from : entries) {
        // Each ordered pair, so 4 texts give at most 12 links. Link drops an entry paired with
        // itself, which also covers a text repeated in the group.
        for (int32_t to : entries) plan.Link(from, to);
      }
    }
  }
  ImportSummary summary = plan.Apply(dictionary);
  summary.kind = groups.kind;
  summary.skipped = groups.skipped;
  summary.brokenMarkLines = groups.brokenMarkLines;
  // A text that is in both collections is not counted.
  for (const auto& styled : groups.styled) summary.styled += groups.unstyled.contains(styled.first) ? 0 : 1;
  return summary;
}

SynonymGroups ReadSynonymBytes(std::string_view bytes, const SynonymReadOptions& options,
                               std::string_view name) {
  if (const std::string why = NotText(bytes); !why.empty()) {
    throw ConversionError("Файл «" + std::string(name) +
                          "» не похож ни на тезаурус, ни на список синонимов: " + why +
                          "; словарь не изменен");
  }
  return ReadSynonymGroups(bytes, options, name);
}

std::string DescribeImport(const ImportSummary& s) {
  std::string text = std::string(s.kind == SynonymFileKind::kThesaurus ? "Тезаурус" : "Список синонимов") +
                     ": добавлено записей: " + GroupDigits(static_cast<uint64_t>(s.entriesAdded)) +
                     ", использовано имевшихся: " + GroupDigits(static_cast<uint64_t>(s.entriesReused)) +
                     ", добавлено связей: " + GroupDigits(static_cast<uint64_t>(s.linksAdded)) + "\n";
  if (s.styled > 0) {
    text +=
        "С пометой стиля (прост., ирон., устар. и т. п.): " + GroupDigits(static_cast<uint64_t>(s.styled)) +
        "; помета снята с текста и сохранена, «Найти Синонимы» по умолчанию их не ставит\n";
  }
  if (!s.brokenMarkLines.empty()) {
    text += "Пропущено строк с испорченной пометой: " +
            GroupDigits(static_cast<uint64_t>(s.brokenMarkLines.size())) + " (строка";
    // With seven such lines, the first five numbers are listed and an ellipsis stands for the
    // rest.
    for (size_t k = 0; k < s.brokenMarkLines.size() && k < 5; ++k)
      text += (k == 0 ? " " : ", ") + std::to_string(s.brokenMarkLines[k]);
    text += s.brokenMarkLines.size() > 5 ? ", …)\n" : ")\n";
  }
  if (s.skipped.Total() == 0) return text + "Пропущенных текстов нет\n";
  text += "Пропущено текстов: " + std::to_string(s.skipped.Total()) + " (";
  // Stays empty until a reason is written, so that reasons with a count of zero leave no stray
  // comma.
  const char* separator = "";
  const auto part = [&](size_t n, const char* why) {
    if (n == 0) return;
    text += separator + std::string(why) + " — " + std::to_string(n);
    separator = ", ";
  };
  part(s.skipped.empty, "пустых");
  part(s.skipped.noCp1251, "с символами вне Windows-1251");
  part(s.skipped.tooLong, "длиннее 255 байт");
  return text + ")\n";
}

}  // namespace tavrelo
