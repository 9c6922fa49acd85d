/*
 * Turns the bytes of a synonym file into groups of Windows-1251 texts. The first line decides the
 * format: a known character set name there means a thesaurus, anything else a plain list. Both
 * readers open a group before they know what it will hold, pass each piece through TakeText, which
 * trims, converts and counts refusals, append what is left, and drop the group when too little
 * remains. Input that does not parse throws ConversionError, so the caller then gets no groups at
 * all.
 */
#include "dictionary/SynonymSource.h"

#include <optional>

#include "base/Charsets.h"
#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextEncoding.h"
#include "dictionary/Dictionary.h"
#include "dictionary/StyleMarks.h"

namespace tavrelo {
namespace {

// Thesaurus marks, in UTF-8 as the converted file holds them.
constexpr std::string_view kSynonymMark = "(синоним)";
constexpr std::string_view kSimilarMark = "(сходный термин)";
// Progress is reported about this often, in bytes.
constexpr size_t kProgressStep = 1 << 20;

// The lines of a text, ending at CR LF, a lone CR or a lone LF, without copying them.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    // A line end that closes the text yields no extra empty line: "a\n" is one line and an empty
    // text has none. The thesaurus reader's line arithmetic relies on this.
    if (at_ >= text_.size()) return false;
    const size_t end = text_.find_first_of("\r\n", at_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(at_, stop - at_);
    at_ = stop;
    if (at_ < text_.size())
      at_ += (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ? 2 : 1;
    ++number_;
    return true;
  }
  size_t number() const { return number_; }  // of the line returned last, 1-based
  size_t position() const { return at_; }
  // Every line of the text, read or not.
  size_t CountAll() const {
    // Counts with a fresh reader from the start of the text, so this reader's position and number
    // stay as they are.
    LineReader all(text_);
    std::string_view line;
    while (all.Next(line)) {
    }
    return all.number_;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  size_t number_ = 0;
};

// Calls the progress callback each time another step of bytes is read.
class ProgressReport {
 public:
  ProgressReport(const SynonymReadOptions& options, size_t total) : options_(options), total_(total) {}
  void At(size_t done) {
    // next_ starts at 0, so the first call always reports. Later steps run from the position last
    // reported, not from multiples of the step.
    if (!options_.progress || done < next_) return;
    options_.progress(done, total_);
    next_ = done + kProgressStep;
  }
  void Done() {
    if (options_.progress) options_.progress(total_, total_);
  }

 private:
  const SynonymReadOptions& options_;
  size_t total_;
  size_t next_ = 0;
};

// A trimmed text in Windows-1251, or nothing with the reason counted. "utf8" says what the bytes are;
// "buffer" holds the converted text, reused from text to text.
std::optional<std::string_view> TakeText(std::string_view raw, bool utf8, SkippedTexts& skipped,
                                         std::string& buffer) {
  std::string_view text = TrimBlanks(raw);
  if (utf8) {
    if (!ExactCp1251(text, buffer)) {
      ++skipped.noCp1251;
      return std::nullopt;
    }
    // From here the result points into "buffer", so the next call with the same buffer overwrites
    // it. The size limit below therefore counts Windows-1251 bytes, one per character, not UTF-8
    // bytes.
    text = buffer;
  }
  if (text.empty()) {
    ++skipped.empty;
  } else if (text.size() > DictionaryEntry::kTextLimit) {
    ++skipped.tooLong;
  } else {
    return text;
  }
  return std::nullopt;
}

// TakeText with the thesaurus's labels taken off, and the text's style noted.
std::optional<std::string_view> TakeLabelledText(std::string_view raw, SynonymGroups& groups,
                                                 std::string& buffer) {
  const auto text = TakeText(raw, true, groups.skipped, buffer);
  if (!text) return text;
  const LabelledText labelled = SplitLabels(*text);
  // A text that is nothing but labels passes TakeText and becomes empty only here, so it is
  // counted as empty at this point.
  if (labelled.text.empty()) {
    ++groups.skipped.empty;
    return std::nullopt;
  }
  // Keys are lower-cased, so spellings that differ in case share one. The same text may land in
  // both sets when the file labels it in one place and not in another; a later style replaces an
  // earlier one.
  if (labelled.style.empty()) {
    groups.unstyled.insert(LowerCase(labelled.text));
  } else {
    groups.styled[LowerCase(labelled.text)] = std::string(labelled.style);
  }
  return labelled.text;
}

[[noreturn]] void Fail(std::string_view name, size_t line, const std::string& why) {
  throw ConversionError("Файл «" + std::string(name) + "», строка " + std::to_string(line) + ": " + why);
}

// The character set a thesaurus names on its first line, or "" when the first line names none.
std::string_view NamedCharset(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  std::string_view first;
  LineReader(bytes).Next(first);
  first = TrimBlanks(first);
  return IsKnownCharset(first) ? first : std::string_view();
}

void ReadThesaurus(std::string_view bytes, std::string_view charset, const SynonymReadOptions& options,
                   std::string_view name, SynonymGroups& groups) {
  groups.kind = SynonymFileKind::kThesaurus;
  groups.shape = SynonymGroups::Shape::kHeadword;
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  // The whole file is converted, first line included, so that line numbers stay those of the file.
  std::string utf8;
  try {
    utf8 = ConvertToUtf8(bytes, charset);
  } catch (const ConversionError& e) {
    throw ConversionError("Файл «" + std::string(name) + "», " + e.what());
  }
  ProgressReport progress(options, utf8.size());
  LineReader lines(utf8);
  // Counted up front so that a block's stated number of meanings can be checked before any of its
  // lines is read.
  const size_t lineCount = lines.CountAll();
  std::string buffer;
  std::string_view line;
  lines.Next(line);  // the character set
  while (lines.Next(line)) {
    progress.At(lines.position());
    // Blank lines are skipped only between blocks; inside a block each line counts as one of its
    // meanings.
    if (TrimBlanks(line).empty()) continue;
    const size_t headerLine = lines.number();
    const size_t bar = line.find('|');
    const std::string_view count =
        bar == std::string_view::npos ? std::string_view() : TrimBlanks(line.substr(bar + 1));
    if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos) {
      Fail(name, headerLine, "ожидалась строка «слово|число значений»");
    }
    const size_t left = lineCount - headerLine;
    const size_t meanings = count.size() > 9 ? left + 1 : std::stoul(std::string(count));
    if (meanings > left) {
      Fail(name, headerLine,
           "значений указано " + std::string(count) + ", а строк до конца файла " + std::to_string(left));
    }
    const std::string_view headword = line.substr(0, bar);
    groups.StartGroup();
    std::string head;
    bool headChecked = false, headTaken = false;
    for (size_t m = 0; m < meanings; ++m) {
      // The result needs no test, since meanings <= left guarantees that the line exists.
      lines.Next(line);
      const size_t markEnd = line.find('|');
      const std::string_view mark = TrimBlanks(line.substr(0, markEnd));
      const bool taken = mark == kSynonymMark || (options.withSimilar && mark == kSimilarMark);
      // A known mark followed by more text before the first bar, as in "(синоним) слово|...", is
      // noted by line number and the line is not taken.
      if (mark != kSynonymMark && mark != kSimilarMark &&
          (mark.starts_with(kSynonymMark) || mark.starts_with(kSimilarMark))) {
        groups.brokenMarkLines.push_back(lines.number());
      }
      if (!taken || markEnd == std::string_view::npos) continue;
      // The headword is examined once, at the block's first taken line. A refused headword is thus
      // counted once per block, and not at all when no line is taken.
      if (!headChecked) {
        headChecked = true;
        if (const auto text = TakeLabelledText(headword, groups, buffer)) {
          // Copied, because the synonyms reuse "buffer" and would overwrite the headword they are
          // compared with.
          head = *text;
          headTaken = true;
          groups.AddText(head);
        }
      }
      // Without a headword the block's synonyms have nothing to link from.
      if (!headTaken) continue;
      std::string_view rest = line.substr(markEnd + 1);
      while (true) {
        const size_t next = rest.find('|');
        const auto synonym = TakeLabelledText(rest.substr(0, next), groups, buffer);
        if (synonym && *synonym != head) groups.AddText(*synonym);
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
      }
    }
    // A headword alone gives nothing to link. Dropping the group leaves the skip counts and styles
    // already noted.
    if (groups.TextCount(groups.GroupCount() - 1) < 2) groups.DropLastGroup();
  }
  progress.Done();
}

void ReadPlainList(std::string_view bytes, const SynonymReadOptions& options, std::string_view name,
                   SynonymGroups& groups) {
  groups.kind = SynonymFileKind::kPlainList;
  groups.shape = SynonymGroups::Shape::kMutual;
  const TextEncoding encoding = DetectEncoding(bytes);
  if (encoding == TextEncoding::kUtf8WithBom) bytes.remove_prefix(kUtf8Bom.size());
  const bool utf8 = encoding != TextEncoding::kCp1251;
  ProgressReport progress(options, bytes.size());
  LineReader lines(bytes);
  std::string buffer;
  std::string_view line;
  while (lines.Next(line)) {
    progress.At(lines.position());
    if (TrimBlanks(line).empty()) continue;
    // Chosen line by line: one bar anywhere makes commas part of the texts, so "a, b|c" gives "a,
    // b" and "c".
    const char separator = line.find('|') != std::string_view::npos ? '|' : ',';
    size_t texts = 1;
    // Counts pieces before trimming, so empty ones count towards the limit: "a,,b" is 3.
    for (char c : line) texts += c == separator ? 1 : 0;
    if (texts > kMaxMutualGroup) {
      Fail(name, lines.number(),
           "в строке " + std::to_string(texts) + " синонимов, а в одной строке их может быть не больше " +
               std::to_string(kMaxMutualGroup));
    }
    groups.StartGroup();
    while (true) {
      const size_t next = line.find(separator);
      if (const auto text = TakeText(line.substr(0, next), utf8, groups.skipped, buffer))
        groups.AddText(*text);
      if (next == std::string_view::npos) break;
      line.remove_prefix(next + 1);
    }
    // Unlike in a thesaurus block, a single text is kept, since it still gets an entry.
    if (groups.TextCount(groups.GroupCount() - 1) == 0) groups.DropLastGroup();
  }
  progress.Done();
}

}  // namespace

std::string_view SynonymGroups::Text(size_t group, size_t index) const {
  const TextRef& ref = texts_[groups_[group].first + index];
  return std::string_view(buffer_).substr(ref.offset, ref.size);
}

// Needs an open group and always extends the last one, which keeps each group's texts side by side
// in texts_. Growing buffer_ may move it, so views from Text do not outlive this call.
void SynonymGroups::AddText(std::string_view cp1251) {
  texts_.push_back({buffer_.size(), static_cast<uint32_t>(cp1251.size())});
  buffer_ += cp1251;
  ++groups_.back().count;
}

void SynonymGroups::DropLastGroup() {
  const GroupRef last = groups_.back();
  groups_.pop_back();
  // Done before texts_ is cut, because the offset is read from the group's first text. An empty
  // group has no such text and added no bytes. With first 5 and that text at offset 40, buffer_
  // shrinks to 40 bytes and texts_ to 5.
  if (last.count > 0) buffer_.resize(texts_[last.first].offset);
  texts_.resize(last.first);
}

SynonymGroups ReadSynonymGroups(std::string_view bytes, const SynonymReadOptions& options,
                                std::string_view name) {
  SynonymGroups groups;
  const std::string_view charset = NamedCharset(bytes);
  if (charset.empty()) {
    ReadPlainList(bytes, options, name, groups);
  } else {
    ReadThesaurus(bytes, charset, options, name, groups);
  }
  return groups;
}

}  // namespace tavrelo
