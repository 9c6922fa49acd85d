#include "macros/SpintaxImport.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "base/TextPlaces.h"
#include "macros/SpintaxTree.h"
#include "macros/Variants.h"

namespace tavrelo {
namespace {

constexpr size_t kBaseNameLimit = 32;
constexpr std::string_view kFallbackName = "spin";
// What the import may copy while it moves text and groups into groups (see Isolator), in bytes of memory,
// beside a few times the spintax itself: enough for any spintax written by hand, a stop for chains of
// groups that would double at every step, and with kMaxSpintaxAlternatives a bound on the memory an import
// takes.
constexpr size_t kCopyAllowance = size_t{32} << 20;
constexpr size_t kCopiesOfTheSpintax = 4;
constexpr size_t kNodeWeight = 160;  // the memory of a text or a group and its place, beside its characters

constexpr size_t npos = std::string::npos;

// A character a derived name keeps: Latin and Cyrillic letters, digits and "_", all no delimiters.
bool IsNameLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' ||
         u >= 0xC0 || u == 0xA8 || u == 0xB8;
}

// The first word of what a sequence shows when every group shows its first alternative, lower case and cut
// to kBaseNameLimit characters. HTML tags are skipped: "<b>Цена</b>" gives "цена", not "b".
class FirstWord {
 public:
  // Returns true once the word is complete.
  bool Read(const SpintaxSequence& sequence) {
    for (const SpintaxNode& node : sequence) {
      if (node.group ? Read(node.alternatives.front()) : Read(node.text)) return true;
    }
    return false;
  }
  const std::string& word() const { return word_; }

 private:
  bool Read(std::string_view text) {
    for (char c : text) {
      if (inTag_) {
        inTag_ = c != '>';
      } else if (IsNameLetter(c)) {
        word_ += ToLowerCp1251(c);
        if (word_.size() == kBaseNameLimit) return true;
      } else if (!word_.empty()) {
        return true;
      } else {
        inTag_ = c == '<';
      }
    }
    return false;
  }

  std::string word_;
  bool inTag_ = false;
};

void GiveBaseNames(SpintaxSequence& sequence) {
  for (SpintaxNode& node : sequence) {
    if (!node.group) continue;
    // The first alternative's first word; when it has none (an empty alternative), the next one's.
    node.name = kFallbackName;
    for (const SpintaxSequence& alternative : node.alternatives) {
      FirstWord first;
      first.Read(alternative);
      if (first.word().empty()) continue;
      node.name = first.word();
      break;
    }
    for (SpintaxSequence& alternative : node.alternatives) GiveBaseNames(alternative);
  }
}

// Rewrites the tree, keeping the texts it stands for, until no name can run across the edge of a group.
// A reference is the prefix and the name up to the next delimiter, so:
// - name characters right after a group ("{a|b}cd") would join the group's reference: they move to the
//   end of every alternative ("{acd|bcd}");
// - a prefix character whose name runs up to a group ("5${a|b}") would take in the chosen variant and
//   become a reference at the next level: it moves with its name to the front of every alternative
//   ("5{$a|$b}"), where it is text of its own;
// - a group followed at once by another group must not end with such a prefix run or with a group: the
//   following group is resolved at the same level and its variant would join the name that is still
//   open, so it moves into every alternative ("{a|{b|c}}{d|e}" becomes "{a{d|e}|{b|c}{d|e}}").
// Afterwards every reference is followed by a delimiter, and every name that follows a prefix character in
// the text ends inside its own piece of text, where the namer sees it.
class Isolator {
 public:
  // "copyLimit": what the moves may copy in all, characters and nodes (kNodeWeight each).
  Isolator(char prefix, size_t copyLimit) : prefix_(prefix), copyLimit_(copyLimit) {}

  void Run(SpintaxSequence& sequence, size_t depth) {
    for (SpintaxNode& node : sequence) {
      if (!node.group) continue;
      if (depth + 1 > kMaxSpintaxDepth) {
        throw SpintaxError("Группы пришлось бы вложить глубже " + std::to_string(kMaxSpintaxDepth) +
                               " уровней: слишком много групп стоят вплотную друг к другу",
                           node.line, node.column);
      }
      for (SpintaxSequence& alternative : node.alternatives) Run(alternative, depth + 1);
    }
    Tidy(sequence);
    // Texts that the steps empty and groups that move away leave empty texts behind, so that nothing in
    // the sequence moves while it is walked; Tidy drops them at the end.
    for (size_t i = 0; i < sequence.size(); ++i) {
      if (!sequence[i].group) continue;
      SpintaxNode& group = sequence[i];
      for (;;) {
        if (i > 0 && !sequence[i - 1].group && !StartsWithDelimiter(group)) {
          std::string& before = sequence[i - 1].text;
          const size_t start = OpenRunStart(before);
          if (start != npos) {
            const SpintaxNode run = Text(before.substr(start));
            before.erase(start);
            Spread(group, run, true, depth);
            continue;
          }
        }
        size_t next = i + 1;
        while (next < sequence.size() && !sequence[next].group && sequence[next].text.empty()) ++next;
        if (next == sequence.size()) break;
        if (!sequence[next].group) {
          std::string& after = sequence[next].text;
          size_t size = 0;
          while (size < after.size() && !IsDelimiter(after[size])) ++size;
          if (size == 0) break;
          const SpintaxNode run = Text(after.substr(0, size));
          after.erase(0, size);
          Spread(group, run, false, depth);
        } else if (EndsOpen(group)) {
          const SpintaxNode moved = std::exchange(sequence[next], SpintaxNode());
          Spread(group, moved, false, depth);
        } else {
          break;
        }
      }
    }
    Tidy(sequence);
  }

 private:
  static SpintaxNode Text(std::string text) {
    SpintaxNode node;
    node.text = std::move(text);
    return node;
  }

  // Adjacent texts joined, empty ones dropped.
  static void Tidy(SpintaxSequence& sequence) {
    SpintaxSequence tidy;
    for (SpintaxNode& node : sequence) {
      if (!node.group && node.text.empty()) continue;
      if (!node.group && !tidy.empty() && !tidy.back().group) {
        tidy.back().text += node.text;
      } else {
        tidy.push_back(std::move(node));
      }
    }
    sequence = std::move(tidy);
  }

  static size_t Weight(const SpintaxNode& node) {
    size_t weight = kNodeWeight + node.text.size();
    for (const SpintaxSequence& alternative : node.alternatives) {
      for (const SpintaxNode& inner : alternative) weight += Weight(inner);
    }
    return weight;
  }

  // Where the prefix run at the end of "text" starts, when the last delimiter of the text is the prefix.
  size_t OpenRunStart(std::string_view text) const {
    for (size_t i = text.size(); i-- > 0;) {
      if (IsDelimiter(text[i])) return text[i] == prefix_ ? i : npos;
    }
    return npos;
  }

  // Every alternative shows a delimiter first, so a name before the group ends where the group begins.
  static bool StartsWithDelimiter(const SpintaxNode& group) {
    for (const SpintaxSequence& alternative : group.alternatives) {
      if (alternative.empty() || alternative.front().group ||
          !IsDelimiter(alternative.front().text.front())) {
        return false;
      }
    }
    return true;
  }

  // Some alternative ends with a name that what follows could still lengthen: a group's reference, or a
  // prefix run of the text.
  bool EndsOpen(const SpintaxNode& group) const {
    for (const SpintaxSequence& alternative : group.alternatives) {
      if (alternative.empty()) continue;
      if (alternative.back().group || OpenRunStart(alternative.back().text) != npos) return true;
    }
    return false;
  }

  void Spread(SpintaxNode& group, const SpintaxNode& node, bool front, size_t depth) {
    copied_ += Weight(node) * group.alternatives.size();
    if (copied_ > copyLimit_) {
      throw SpintaxError(
          "Группу пришлось бы повторить слишком много раз: слишком много групп стоят вплотную друг к другу",
          group.line, group.column);
    }
    for (SpintaxSequence& alternative : group.alternatives) {
      alternative.insert(front ? alternative.begin() : alternative.end(), node);
      Run(alternative, depth + 1);
    }
  }

  const char prefix_;
  const size_t copyLimit_;
  size_t copied_ = 0;
};

// The names that follow a prefix character in the texts of the tree, lower case.
std::set<std::string> PrefixRuns(const SpintaxSequence& sequence, char prefix) {
  std::set<std::string> runs;
  for (const SpintaxNode& node : sequence) {
    for (const SpintaxSequence& alternative : node.alternatives) runs.merge(PrefixRuns(alternative, prefix));
    const std::string& text = node.text;
    for (size_t p = text.find(prefix); p != npos; p = text.find(prefix, p + 1)) {
      const size_t end = FindNameEnd(text, p);
      if (end > p + 1) runs.insert(LowerCase(std::string_view(text).substr(p + 1, end - p - 1)));
    }
  }
  return runs;
}

// A reference of the spintax's text to a macro of the set stays a reference in the template, and a copy
// replaces it by the macro's variant: "costs 5$tea" with a macro "tea". Said once a name, with the first
// place in the spintax where it stands. "runs": PrefixRuns of the spintax's tree.
void ReportSubstitutedReferences(std::string_view spintax, const std::set<std::string>& runs,
                                 const MacroSet& existing, char prefix, Diagnostics& diagnostics) {
  const MacroNameIndex names(existing);
  std::set<std::string> referred;
  for (const std::string& run : runs) {
    if (names.Find(run) >= 0) referred.insert(run);
  }
  if (referred.empty()) return;
  // The places, as the spintax is written: a name there ends at a delimiter or at a brace, bar or escape.
  const TextPlaces places(spintax);
  std::map<std::string, TextPlace> first;
  for (size_t p = spintax.find(prefix); p != npos; p = spintax.find(prefix, p + 1)) {
    size_t end = p + 1;
    while (end < spintax.size() && !IsDelimiter(spintax[end]) && spintax[end] != kSpintaxOpen &&
           spintax[end] != kSpintaxBar && spintax[end] != kSpintaxClose && spintax[end] != kSpintaxEscape) {
      ++end;
    }
    const std::string name = LowerCase(spintax.substr(p + 1, end - p - 1));
    if (referred.contains(name)) first.try_emplace(name, places.Of(p));
  }
  for (const std::string& name : referred) {
    const auto place = first.find(name);
    diagnostics.Warning("«" + ToUtf8(std::string(1, prefix) + name) + "»" +
                        (place != first.end() ? " (" + PlaceText(place->second) + ")" : std::string()) +
                        ": в наборе есть макрос «" + ToUtf8(name) +
                        "», при размножении ссылку заменит его вариант");
  }
}

// Gives the groups their macro names in text order, a group before the groups inside it.
//
// The copy rule replaces, for a reference, the first occurrence of the prefix and its name in the working
// text, without regard to case, even when that occurrence is the beginning of a longer name. So a name must
// not begin any name that follows a prefix character in the text, nor any name given before it or held by
// the set; and no name of the text that is a macro of the set may begin it. A name given later may begin
// with an earlier one: its reference always stands after the earlier reference or inside its variants.
class Namer {
 public:
  Namer(const SpintaxSequence& root, const MacroSet& existing, char prefix) {
    for (const std::string& line : existing.Lines()) {
      const std::string name = LowerCase(StoredName(line));
      if (!name.empty()) taken_.insert(name);
    }
    runs_ = PrefixRuns(root, prefix);
    for (const std::string& run : runs_) {
      if (taken_.contains(run)) referredToSet_.insert(run);
    }
  }

  void Name(SpintaxSequence& sequence) {
    for (SpintaxNode& node : sequence) {
      if (!node.group) continue;
      node.name = Give(node.name);
      for (SpintaxSequence& alternative : node.alternatives) Name(alternative);
    }
  }

  // Whether a macro of the set, "existing", may stand for the group that was given "given": as safe as a
  // name given now would be, with "given" gone. Checked against every name of the set and every name given,
  // including those of groups named after this one, so the rule above holds whatever order they come in.
  bool MayTakeOver(const std::string& existing, const std::string& given) const {
    for (auto it = taken_.lower_bound(existing); it != taken_.end() && it->starts_with(existing); ++it) {
      if (*it != existing && *it != given) return false;
    }
    if (SomeBeginsWith(runs_, existing)) return false;
    for (size_t size = 1; size < existing.size(); ++size) {
      if (referredToSet_.contains(existing.substr(0, size))) return false;
    }
    return true;
  }
  // The group that was given "given" takes the set's macro instead: the given name is free again.
  void TakeOver(const std::string& given) { taken_.erase(given); }
  // PrefixRuns of the tree.
  const std::set<std::string>& runs() const { return runs_; }

 private:
  static bool SomeBeginsWith(const std::set<std::string>& names, const std::string& name) {
    auto it = names.lower_bound(name);
    return it != names.end() && it->starts_with(name);
  }

  bool Free(const std::string& name) const {
    if (SomeBeginsWith(taken_, name) || SomeBeginsWith(runs_, name)) return false;
    for (size_t size = 1; size < name.size(); ++size) {
      if (referredToSet_.contains(name.substr(0, size))) return false;
    }
    return true;
  }

  // A base that no name the text refers to in the set begins: no number after it could help, so such a
  // base is cut short of that name ("items" after "$item" becomes "ite").
  std::string Unblocked(const std::string& base) const {
    for (std::string cut : {base, std::string(kFallbackName)}) {
      for (size_t size = 1; size <= cut.size(); ++size) {
        if (referredToSet_.contains(cut.substr(0, size))) cut.resize(size - 1);
      }
      if (!cut.empty()) return cut;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
      if (!referredToSet_.contains(std::string(1, c))) return std::string(1, c);
    }
    throw Error("Для групп спинтакса не нашлось имени макроса: текст ссылается на макросы набора «a»…«z»");
  }

  std::string Give(const std::string& wanted) {
    const std::string base = Unblocked(wanted);
    // A name found taken stays taken, so the numbers tried for a base go on where they stopped.
    for (int& n = numbers_.try_emplace(base, 1).first->second;; ++n) {
      std::string name = base;
      if (n > 1) name += (IsDigit(base.back()) ? "_" : "") + std::to_string(n);
      if (Free(name)) {
        taken_.insert(name);
        return name;
      }
    }
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::set<std::string> taken_;          // names of the set and names given, lower case
  std::set<std::string> runs_;           // names that follow a prefix character in the text, lower case
  std::set<std::string> referredToSet_;  // those of them that the set holds
  std::map<std::string, int> numbers_;   // base -> the first number not yet found taken
};

class Writer {
 public:
  Writer(const SpintaxImportSettings& settings, const MacroSet& existing, Namer& namer,
         ImportedSpintax& result)
      : settings_(settings), namer_(namer), result_(result) {
    for (int i = 0; i < existing.Count(); ++i) {
      Macro macro;
      try {
        macro = existing.ReadMacro(i);
      } catch (const Error&) {
        continue;  // a broken order field: no macro to take over
      }
      // Only a macro that its reference finds: stored in lower case, and the first of its name.
      if (!macro.Name.empty() && macro.Order == settings_.order && macro.Name == LowerCase(macro.Name) &&
          existing.FindMacro(macro.Name) == i) {
        identical_.try_emplace(macro.Variants, macro.Name);
      }
    }
  }

  std::string Text(const SpintaxSequence& sequence, int32_t depth) {
    std::string text;
    for (const SpintaxNode& node : sequence) {
      if (!node.group) {
        text += node.text;
        continue;
      }
      text += settings_.prefix;
      text += AddGroupMacro(node, depth + 1);
    }
    return text;
  }

 private:
  // Adds the group's macro, then those of the groups inside it; returns the name its reference uses. A
  // macro of the set with the same variants and order stands for the group instead of a new one, so that
  // importing a spintax again adds nothing it already added.
  std::string AddGroupMacro(const SpintaxNode& group, int32_t depth) {
    result_.nesting = std::max(result_.nesting, depth);
    const size_t index = result_.macros.size();
    result_.macros.push_back({group.name, settings_.order, ""});
    Lines variants;
    for (const SpintaxSequence& alternative : group.alternatives)
      variants.push_back(Text(alternative, depth));

    std::string inlineText;
    bool fits = true;
    for (const std::string& variant : variants) {
      if (&variant != &variants.front()) inlineText += settings_.separator;
      inlineText += variant;
      fits = fits && variant.find(settings_.separator) == npos;
    }
    // A text that a run would cut, read as a file name or take from the program folder cannot carry the
    // variants; a file can.
    fits =
        fits && inlineText.size() <= kMacroFieldLimit && !inlineText.starts_with('\\') && !IsFile(inlineText);
    if (fits) {
      const auto same = identical_.find(inlineText);
      if (same != identical_.end() && namer_.MayTakeOver(same->second, group.name)) {
        namer_.TakeOver(group.name);
        result_.macros.erase(result_.macros.begin() + static_cast<std::ptrdiff_t>(index));
        const std::string name = same->second;
        identical_.erase(same);  // one group per macro of the set, as a new import gives
        return name;
      }
    }
    result_.macros[index].Variants = fits ? inlineText : NewFile(group.name, std::move(variants));
    return group.name;
  }

  std::string NewFile(const std::string& name, Lines variants) {
    std::string text;
    for (int n = 1;; ++n) {
      text = "\\" + std::string(kSpintaxFolderName) + "\\" + name + (n > 1 ? "_" + std::to_string(n) : "") +
             ".txt";
      if (!fileTexts_.contains(text) && !IsFile(text)) break;
    }
    fileTexts_.insert(text);
    result_.files.push_back({text, std::move(variants)});
    return text;
  }

  bool IsFile(const std::string& variantsText) const {
    return settings_.isFile && settings_.isFile(variantsText);
  }

  const SpintaxImportSettings& settings_;
  Namer& namer_;
  ImportedSpintax& result_;
  std::set<std::string> fileTexts_;
  std::map<std::string, std::string> identical_;  // variants text -> the set's first macro with it
};

}  // namespace

ImportedSpintax ImportSpintax(std::string_view spintax, const MacroSet& existing,
                              const SpintaxImportSettings& settings, Diagnostics& diagnostics) {
  SpintaxSequence root = ParseSpintax(spintax);
  GiveBaseNames(root);
  Isolator(settings.prefix, kCopyAllowance + kCopiesOfTheSpintax * spintax.size()).Run(root, 0);
  Namer namer(root, existing, settings.prefix);
  namer.Name(root);
  ImportedSpintax result;
  result.templ = Writer(settings, existing, namer, result).Text(root, 0);
  ReportSubstitutedReferences(spintax, namer.runs(), existing, settings.prefix, diagnostics);
  return result;
}

std::vector<FileChange> SpintaxFileChanges(const std::vector<SpintaxVariantsFile>& files,
                                           const std::filesystem::path& home) {
  std::vector<FileChange> changes;
  for (const SpintaxVariantsFile& file : files) {
    const std::filesystem::path path = VariantsFilePath(file.variantsText, home);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      throw IoError("Не удалось создать папку «" + DisplayName(path.parent_path()) +
                    "»: " + ErrorCause(ec.value()));
    }
    changes.push_back({.path = path, .bytes = JoinLines(file.lines), .writeDirectly = {}});
  }
  return changes;
}

void WriteSpintaxFiles(const std::vector<SpintaxVariantsFile>& files, const std::filesystem::path& home) {
  SaveTogether(home, SpintaxFileChanges(files, home));
}

void AppendImportedMacros(const ImportedSpintax& imported, MacroSet& macros) {
  for (const Macro& macro : imported.macros) macros.AddMacro(macro.Name, macro.Variants, macro.Order);
}

void ReportNeededNesting(const ImportedSpintax& imported, int32_t maxNesting, Diagnostics& diagnostics) {
  if (imported.nesting <= maxNesting) return;
  diagnostics.Warning("Шаблону нужна вложенность макросов " + std::to_string(imported.nesting) +
                      ", а в настройках " + std::to_string(maxNesting) +
                      ": увеличьте «Максимальная вложенность макросов»");
}

std::function<bool(const std::string& variantsText)> VariantsFileFinder(const std::filesystem::path& home) {
  return
      [home](const std::string& variantsText) { return IsRegularFile(VariantsFilePath(variantsText, home)); };
}

}  // namespace tavrelo
