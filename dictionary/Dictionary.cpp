/*
 * Converts a synonym dictionary between its entries in memory and the base.dic bytes, and looks
 * entries up by ID and by text. Loading runs a bounds-checked Reader, over memory or a stream,
 * into one shared Load, which appends each complete entry through AddWord. Saving builds all the
 * bytes first and then hands them to WriteOutputFile. Links hold IDs, not positions, so deleting
 * an entry does not redirect the links of others; LinkTexts skips the IDs that no longer resolve.
 */
#include "dictionary/Dictionary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

// base.dic layout: a header of three int32 (version, next ID, entry count), then per entry an int32 ID,
// the 256-byte text area, int32 morphology, int32 link count and the links, all little-endian.
constexpr size_t kHeaderSize = 12;
constexpr size_t kRecordFixedSize = 4 + DictionaryEntry::kTextLimit + 1 + 4 + 4;

// Shifting the unsigned value puts the low byte first on any machine: 258 (0x0102) becomes 02 01
// 00 00.
void PutInt32(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                         static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.append(bytes, 4);
}

// Reads the little-endian file from memory, or from a stream a block at a time; every read checks that the
// bytes are there.
class Reader {
 public:
  Reader(std::string_view bytes, const std::filesystem::path& path)
      : window_(bytes), size_(bytes.size()), path_(path) {}
  Reader(std::istream& in, uint64_t size, const std::filesystem::path& path)
      : in_(&in), size_(size), path_(path) {}
  // Bytes of the file not read yet.
  uint64_t Left() const { return size_ - offset_; }
  int32_t Int32() {
    Need(4);
    uint32_t v = 0;
    // Goes from the highest byte down. The cast to uint8_t keeps a byte above 127 from being
    // sign-extended over the bits already gathered.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(window_[at_ + i]);
    Advance(4);
    return static_cast<int32_t>(v);
  }
  void Bytes(char* out, size_t size) {
    Need(size);
    std::memcpy(out, window_.data() + at_, size);
    Advance(size);
  }
  [[noreturn]] void Fail(const std::string& why) const {
    throw IoError("Файл словаря «" + DisplayName(path_) + "» поврежден: " + why + " (смещение " +
                  std::to_string(offset_) + ")");
  }

 private:
  static constexpr size_t kBlock = 1 << 20;

  void Advance(size_t size) {
    at_ += size;
    offset_ += size;
  }
  // Makes "size" bytes available in one piece at window_[at_], or throws. With bytes in memory the
  // window is the whole file, so only a stream gets as far as the refill.
  void Need(size_t size) {
    if (Left() < size) Fail("файл обрывается раньше времени");
    if (window_.size() - at_ >= size) return;
    // Keep what is left of the block and read the next one behind it.
    buffer_.erase(0, buffer_.size() - (window_.size() - at_));
    const size_t kept = buffer_.size();
    // No more than the file still holds, so that a small file costs a small buffer.
    buffer_.resize(kept + static_cast<size_t>(std::min<uint64_t>(std::max(size, kBlock), Left() - kept)));
    in_->read(buffer_.data() + kept, static_cast<std::streamsize>(buffer_.size() - kept));
    buffer_.resize(kept + static_cast<size_t>(in_->gcount()));
    // Resizing may have moved the buffer's storage, so the view is taken again; at_ restarts
    // because the bytes already read were erased.
    window_ = buffer_;
    at_ = 0;
    if (window_.size() < size) {
      throw IoError("Не удалось прочитать файл словаря «" + DisplayName(path_) + "» (смещение " +
                    std::to_string(offset_) + ")");
    }
  }

  std::istream* in_ = nullptr;
  std::string buffer_;
  std::string_view window_;
  size_t at_ = 0;        // in window_
  uint64_t offset_ = 0;  // in the file
  uint64_t size_;
  // Held by reference: the path must outlive the reader.
  const std::filesystem::path& path_;
};

}  // namespace

void DictionaryEntry::SetText(std::string_view text) {
  const size_t size = std::min(text.size(), kTextLimit);
  if (size > 0) std::memcpy(area_.data() + 1, text.data(), size);  // an empty view may hold no pointer
  area_[0] = static_cast<char>(size);
}

int32_t DictionaryEntry::AddLink(int32_t id) {
  Links.push_back(id);
  return LinkCount() - 1;
}

void DictionaryEntry::RemoveLink(int32_t position) {
  if (position < 0 || position >= LinkCount()) return;
  // Links {5, 7, 9} without position 0 become {9, 7}, so a caller walking the links must look at
  // the same position again.
  Links[position] = Links.back();
  Links.pop_back();
}

std::string DictionaryEntry::Root() const {
  std::string text = Text();
  const size_t apostrophe = text.find('\'');
  if (apostrophe != std::string::npos) text.resize(apostrophe);
  return text;
}

int32_t SynonymDictionary::AddWord(DictionaryEntry word, bool assignNewId) {
  if (assignNewId) {
    word.Links.clear();
    word.ID = NextID++;
  }
  // Each entry has its own allocation: growing the vector moves only the owning pointers, and
  // pointers to entries stay valid.
  words_.push_back(std::make_unique<DictionaryEntry>(std::move(word)));
  return Count() - 1;
}

void SynonymDictionary::DeleteWord(int32_t position) {
  if (position < 0 || position >= Count()) return;
  words_.erase(words_.begin() + position);
}

const DictionaryEntry* SynonymDictionary::WordByID(int32_t id) const {
  for (const auto& word : words_) {
    if (word->ID == id) return word.get();
  }
  return nullptr;
}

// Matches by substring, not by whole word: the root "кот" is found in the query "который".
int32_t SynonymDictionary::FindFrom(int32_t start, std::string_view query) const {
  const std::string lowered = LowerCase(query);
  for (int32_t p = std::max(start, 0); p < Count(); ++p) {
    const std::string root = LowerCase(words_[p]->Root());
    if (!root.empty() && lowered.find(root) != std::string::npos) return p;
  }
  return -1;
}

void SynonymDictionary::FindAll(std::string_view query, std::vector<std::string>& texts,
                                std::vector<int32_t>& positions) const {
  int32_t p = FindFirst(query);
  if (p < 0) return;
  // "positions" is replaced while "texts" is appended to, so the two run in parallel only when the
  // caller passes "texts" empty.
  positions = {p};
  texts.push_back(words_[p]->Text());
  while ((p = FindFrom(p + 1, query)) >= 0) {
    positions.push_back(p);
    texts.push_back(words_[p]->Text());
  }
}

std::string SynonymDictionary::LinkTexts(const std::vector<int32_t>& links, char separator) const {
  std::string result;
  bool first = true;
  for (int32_t id : links) {
    const DictionaryEntry* word = WordByID(id);
    if (word == nullptr) continue;
    if (!first) result += separator;
    result += word->Text();
    first = false;
  }
  return result;
}

SynonymDictionary::IdPositions SynonymDictionary::FirstPositionsById() const {
  IdPositions positions;
  positions.reserve(words_.size());
  // try_emplace keeps the value already there, so for a repeated ID the lowest position wins.
  for (int32_t p = 0; p < Count(); ++p) positions.try_emplace(words_[p]->ID, p);
  return positions;
}

// "positions" must be made from the dictionary as it now stands: deleting an entry shifts the ones
// behind it, and the map would name the wrong ones.
std::string SynonymDictionary::LinkTexts(const std::vector<int32_t>& links, char separator,
                                         const IdPositions& positions) const {
  std::string result;
  bool first = true;
  for (int32_t id : links) {
    const auto found = positions.find(id);
    if (found == positions.end()) continue;
    if (!first) result += separator;
    result += words_[found->second]->Text();
    first = false;
  }
  return result;
}

void SynonymDictionary::LoadFromFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!IsRegularFile(path)) {
    LoadFromBytes(ReadFileBytes(path), path);  // ReadFileBytes says what is wrong with it
    return;
  }
  std::ifstream in(path, std::ios::binary);
  const uint64_t size = std::filesystem::file_size(path, ec);
  if (!in || ec) throw IoError("Не удалось открыть файл словаря «" + DisplayName(path) + "»");
  Reader reader(in, size, path);
  Load(reader);
}

void SynonymDictionary::LoadFromBytes(std::string_view bytes, const std::filesystem::path& name) {
  Reader reader(bytes, name);
  Load(reader);
}

// Entries go behind those already present while NextID is replaced, so reading a file afresh needs
// an empty dictionary. A zero or negative count reads no entry.
template <typename Source>
void SynonymDictionary::Load(Source& in) {
  in.Int32();  // the stored version is not used
  NextID = in.Int32();
  const int32_t count = in.Int32();
  // Memory follows what the file can hold, not what its header claims; a count that is too large ends
  // in the error of the first record that is not there, after the complete ones are kept.
  words_.reserve(words_.size() + std::min<uint64_t>(std::max(count, 0), in.Left() / kRecordFixedSize));
  for (int32_t i = 0; i < count; ++i) {
    DictionaryEntry word;
    word.ID = in.Int32();
    in.Bytes(word.TextArea().data(), word.TextArea().size());
    word.Morphology = in.Int32();
    const int32_t links = in.Int32();
    if (links > 0) {
      // With 10 bytes left at most 10 / 4 = 2 links fit, so a count of 3 fails here, before memory
      // is allocated for it.
      if (static_cast<uint64_t>(links) > in.Left() / 4) {
        in.Fail("у записи №" + std::to_string(i) + " " + std::to_string(links) +
                " ссылок, а в файле места меньше");
      }
      word.Links.resize(links);
      for (int32_t& id : word.Links) id = in.Int32();
    }
    // Reached only when the whole record was read, so an entry cut short is not added. Passing
    // false also leaves NextID at the header's value.
    AddWord(std::move(word), false);
  }
}

void SynonymDictionary::SaveToFile(const std::filesystem::path& path) const {
  WriteOutputFile(path, ToBytes());
}

std::string SynonymDictionary::ToBytes() const {
  std::string out;
  size_t size = kHeaderSize;
  // The exact size, so that the string grows once: a dictionary of one entry with two links takes
  // 12 + 268 + 8 = 288 bytes.
  for (const auto& word : words_) size += kRecordFixedSize + 4 * word->Links.size();
  out.reserve(size);
  PutInt32(out, Version);
  PutInt32(out, NextID);
  PutInt32(out, Count());
  for (const auto& word : words_) {
    PutInt32(out, word->ID);
    // The bytes behind the text go out too, so an unchanged entry is written back just as it was
    // read.
    out.append(word->TextArea().data(), word->TextArea().size());
    PutInt32(out, word->Morphology);
    PutInt32(out, word->LinkCount());
    for (int32_t id : word->Links) PutInt32(out, id);
  }
  return out;
}

// The result points into the caller's text and must not outlive it; a text of blanks alone gives
// an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string MacroNameOf(std::string_view text) {
  std::string name(text);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == ' ' || c == ','; }, '_');
  return name;
}

// The position keeps entries with equal texts apart: "чай, кофе" at position 12 gives
// "чай__кофе_12".
std::string SynonymMacroName(std::string_view text, int32_t position) {
  return MacroNameOf(text) + "_" + std::to_string(position);
}

}  // namespace tavrelo
