#include "generation/TemplateCheck.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <regex>
#include <set>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/Plural.h"
#include "base/TextFile.h"
#include "base/TextPlaces.h"
#include "generation/CopyBuilder.h"
#include "generation/CopyGrowth.h"
#include "generation/NoveltyCeiling.h"
#include "macros/MacroCollection.h"
#include "macros/Variants.h"

namespace tavrelo {
namespace {

// Counts of combinations stop growing here: more is "more than a run could ever build".
constexpr uint64_t kManyCombinations = 1'000'000'000'000'000'000ull;

uint64_t SaturatingProduct(uint64_t a, uint64_t b) {
  return b != 0 && a > kManyCombinations / b ? kManyCombinations : std::min(a * b, kManyCombinations);
}

using Kind = CheckFinding::Kind;

// The macros the articles' frame uses by name: nothing in a text can refer to them.
bool IsFrameMacro(std::string_view name) {
  return name == "html-title" || name == "html-desc" || name == "html-keys" || name == "html-footer";
}

// A variants text that reads like the name of a file rather than like variants: a path, or one word
// ending in a short extension, without the separator.
bool LooksLikeFileName(const std::string& text, char separator) {
  if (text.empty() || text.find(separator) != std::string::npos) return false;
  if (text.front() == '\\' || text.front() == '/') return true;
  static const std::regex kNameWithExtension(R"(^[^ ]+\.[A-Za-z0-9]{1,4}$)");
  return std::regex_match(text, kNameWithExtension);
}

// A file name beyond doubt: a path, or the extension of a list ("9.99", "tavrelo.ru" or "v2.0" may be the
// variant itself).
bool SurelyAFileName(const std::string& text) {
  if (text.front() == '\\' || text.front() == '/' || text.find('/') != std::string::npos ||
      text.find('\\') != std::string::npos) {
    return true;
  }
  static const std::regex kListExtension(R"(.*\.(txt|text|csv|tsv|lst|list|dat|tag|md|html?)$)",
                                         std::regex::icase);
  return std::regex_match(text, kListExtension);
}

// Findings in text order; those without a place first, in the order they came.
void SortByPlace(std::vector<CheckFinding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const CheckFinding& a, const CheckFinding& b) {
    return std::pair(a.line, a.column) < std::pair(b.line, b.column);
  });
}

CheckFinding InTemplate(Kind kind, TextPlace place, std::string message) {
  CheckFinding finding;
  finding.kind = kind;
  finding.error = true;
  finding.line = place.line;
  finding.column = place.column;
  finding.message = std::move(message);
  return finding;
}

CheckFinding InMacros(Kind kind, bool error, std::string message, int row = 0, int variant = 0) {
  CheckFinding finding;
  finding.kind = kind;
  finding.error = error;
  finding.macroRow = row;
  finding.variant = variant;
  finding.message = std::move(message);
  return finding;
}

std::string Quoted(char prefix, std::string_view name) {
  return "«" + ToUtf8(std::string(1, prefix)) + ToUtf8(name) + "»";
}

// At most kListedPlaces findings for one name of one kind; the last of them says how many more places
// there are, so that a template with a thousand "$typo" gives a list one can read.
constexpr size_t kListedPlaces = 10;

class PlaceLimit {
 public:
  // Adds the finding for another place of "name" to "findings", unless enough are listed already.
  void Add(std::vector<CheckFinding>& findings, const std::string& name, CheckFinding finding) {
    Count& count = counts_[name];
    if (++count.places > kListedPlaces) return;
    count.last = findings.size();
    findings.push_back(std::move(finding));
  }
  // Says on the last finding listed for each name how many places were left out.
  void Tell(std::vector<CheckFinding>& findings) const {
    for (const auto& [name, count] : counts_) {
      if (count.places <= kListedPlaces) continue;
      findings[count.last].message +=
          " (и ещё " + CountOf(static_cast<int64_t>(count.places - kListedPlaces), "место", "места", "мест") +
          ")";
    }
  }

 private:
  struct Count {
    size_t places = 0;
    size_t last = 0;
  };
  std::map<std::string, Count> counts_;
};

class Checker {
 public:
  Checker(std::string_view templ, const MacroSet& macros, const CopyOptions& options,
          const std::filesystem::path& home, Diagnostics& diagnostics, const CheckerProfile& checker)
      : checker_(checker),
        templ_(templ),
        macros_(macros),
        names_(macros),
        options_(options),
        home_(home),
        diagnostics_(diagnostics),
        places_(templ),
        used_(macros.Count(), false) {}

  TemplateCheck Run() {
    if (!ReadTable()) return std::move(check_);
    // Nothing to multiply: that alone is worth saying, not that every macro goes unused.
    if (IsBlankText(templ_)) {
      CountCopies();
      check_.findings = {InMacros(Kind::kEmptyTemplate, true, "шаблон пуст: размножать нечего")};
      return std::move(check_);
    }
    ScanTemplate();
    std::vector<CheckFinding> macroFindings = ScanMacros();
    FindUnresolved();
    FindGrowth();
    FindFixedText();
    CountCopies();
    check_.findings.insert(check_.findings.end(), macroFindings.begin(), macroFindings.end());
    for (CheckFinding& finding : check_.findings) {
      if (finding.macroRow > 0) finding.macroName = StoredName(macros_.Line(finding.macroRow - 1));
    }
    return std::move(check_);
  }

 private:
  // The variants as a run reads them. A line that cannot be read stops the check: every other finding
  // would rest on a table the run never gets to build.
  bool ReadTable() {
    for (int i = 0; i < macros_.Count(); ++i) {
      try {
        macros_.ReadMacro(i);
      } catch (const ConversionError& e) {
        check_.findings.push_back(InMacros(Kind::kBrokenMacro, true, e.what(), i + 1));
      }
    }
    if (!check_.findings.empty()) return false;
    try {
      table_ = BuildVariantsTable(macros_, options_.separator, home_, diagnostics_);
    } catch (const Error& e) {
      check_.findings.push_back(InMacros(Kind::kBrokenMacro, true, e.what()));
      return false;
    }
    return true;
  }

  void ScanTemplate() {
    PlaceLimit limit;
    ScanMacroNames(templ_, options_.prefix, [&](size_t position, std::string_view name) {
      if (name.empty()) return;
      const int macro = names_.Find(name);
      if (macro >= 0) {
        used_[macro] = true;
        std::vector<size_t>& places = references_[macro];
        if (places.empty()) templateMacros_.push_back(macro);
        places.push_back(position);
        templateShape_.references.push_back(macro);
        referenceBytes_ += 1 + name.size();
        return;
      }
      limit.Add(check_.findings, LowerCase(name),
                InTemplate(Kind::kUnknownReference, places_.Of(position),
                           Quoted(options_.prefix, name) +
                               ": такого макроса нет в наборе, ссылка попадет в копии как есть"));
    });
    limit.Tell(check_.findings);
  }

  std::vector<CheckFinding> ScanMacros() {
    std::vector<CheckFinding> found;
    PlaceLimit limit;
    targets_.assign(macros_.Count(), {});
    shapes_.assign(macros_.Count(), {});
    for (int i = 0; i < macros_.Count(); ++i) {
      const Macro macro = macros_.ReadMacro(i);
      if (macro.Name.empty()) continue;
      const int row = i + 1;
      const std::vector<std::string>& variants = table_.entries[i].variants;
      MacroShape& shape = shapes_[i];
      shape.hasVariants = !variants.empty();
      shape.random = table_.entries[i].order != kOrderSequential && variants.size() > 1;
      shape.referenceBytes = 1 + macro.Name.size();
      for (size_t j = 0; j < variants.size(); ++j) {
        VariantShape variant{.bytes = variants[j].size(), .references = {}};
        ScanMacroNames(variants[j], options_.prefix, [&](size_t, std::string_view name) {
          if (name.empty()) return;
          const int target = names_.Find(name);
          if (target < 0) {
            limit.Add(found, LowerCase(name),
                      InMacros(Kind::kUnknownReference, true,
                               "вариант №" + std::to_string(j + 1) + ": " + Quoted(options_.prefix, name) +
                                   ": такого макроса нет в наборе, ссылка попадет в копии как есть",
                               row, static_cast<int>(j + 1)));
            return;
          }
          used_[target] = true;
          targets_[i].insert(target);
          variant.references.push_back(target);
          variant.bytes -= 1 + name.size();  // the reference's own text goes with it
        });
        if (variant.references.empty()) {
          shape.longestPlain = std::max<uint64_t>(shape.longestPlain, variant.bytes);
          shape.shortestPlain = std::min(shape.shortestPlain.value_or(variant.bytes), variant.bytes);
        } else {
          shape.referring.push_back(std::move(variant));
        }
      }
      const bool sourceReported = CheckVariantsSource(found, macro, row, variants);
      const auto empty = std::count(variants.begin(), variants.end(), std::string());
      if (empty > 0) {
        const auto first = std::find(variants.begin(), variants.end(), std::string()) - variants.begin();
        found.push_back(InMacros(Kind::kEmptyVariant, false,
                                 "вариант №" + std::to_string(first + 1) + " пуст: ссылка исчезнет из копии" +
                                     (empty > 1 ? " (пустых вариантов: " + std::to_string(empty) + ")" : ""),
                                 row, static_cast<int>(first + 1)));
      } else if (variants.size() == 1 && macro.Variants == variants[0] &&
                 LowerCase(macro.Variants) == LowerCase(macro.Name)) {
        found.push_back(
            InMacros(Kind::kNotFilledIn, true,
                     Quoted(options_.prefix, macro.Name) +
                         " не заполнен: вместо вариантов в нем его же имя, и оно попадет в копии. "
                         "Впишите варианты или укажите файл вариантов",
                     row));
      } else if (variants.size() == 1 && !sourceReported && !IsFrameMacro(macro.Name)) {
        found.push_back(
            InMacros(Kind::kSingleVariant, false, "один вариант: макрос не дает разнообразия", row));
      }
    }
    std::vector<CheckFinding> unused;
    for (int i = 0; i < macros_.Count(); ++i) {
      const std::string name(StoredName(macros_.Line(i)));
      if (name.empty() || used_[i] || IsFrameMacro(name)) continue;
      unused.push_back(
          InMacros(Kind::kUnusedMacro, false, "на него нет ссылок ни в шаблоне, ни в вариантах", i + 1));
    }
    limit.Tell(found);
    // What only a reference would publish is an error only where something refers to the macro.
    for (CheckFinding& f : found) {
      if (f.kind == Kind::kNotFilledIn || f.kind == Kind::kMissingVariantsFile)
        f.error = f.error && used_[static_cast<size_t>(f.macroRow - 1)];
    }
    found.insert(found.end(), unused.begin(), unused.end());
    std::stable_sort(found.begin(), found.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.macroRow < b.macroRow; });
    return found;
  }

  // Reports a variants file that gives nothing; true when it did.
  bool CheckVariantsSource(std::vector<CheckFinding>& found, const Macro& macro, int row,
                           const std::vector<std::string>& variants) {
    if (macro.Variants.empty()) return false;  // one empty variant, not the program folder
    // Split at the separator into several variants, as meant: nothing to report, and no need to ask the disk
    // once more for each of many macros.
    if (variants.size() > 1 && macro.Variants.find(options_.separator) != std::string::npos) return false;
    const std::filesystem::path file = VariantsFilePath(macro.Variants, home_);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    const std::string name = "«" + DisplayName(file) + "»";
    if (std::filesystem::is_regular_file(status)) {
      if (!variants.empty()) return false;
      found.push_back(
          InMacros(Kind::kEmptyVariantsFile, false,
                   "файл вариантов " + name +
                       " пуст: у макроса нет вариантов, ссылки на него останутся в копиях как есть",
                   row));
    } else if (std::filesystem::exists(status)) {
      found.push_back(
          InMacros(Kind::kNotAFile, false, name + " не обычный файл: текст взят как варианты", row));
    } else if (LooksLikeFileName(macro.Variants, options_.separator)) {
      found.push_back(InMacros(Kind::kMissingVariantsFile, SurelyAFileName(macro.Variants),
                               "файл вариантов " + name + " не найден: в копии попадет его имя «" +
                                   ToUtf8(macro.Variants) +
                                   "». Укажите файл, который есть, или впишите варианты",
                               row));
    } else {
      return false;
    }
    return true;
  }

  // The worst case, built: every macro's one variant is a reference to each macro its variants refer to,
  // so a copy of a reference holds, after the maximum nesting, whatever any choice of variants can leave.
  // A reference that leaves something is an error at every place it stands.
  void FindUnresolved() {
    VariantsTable worst;
    worst.entries.resize(macros_.Count());
    for (int i = 0; i < macros_.Count(); ++i) {
      MacroVariants& entry = worst.entries[i];
      if (table_.entries[i].variants.empty()) continue;  // no variant: its references stay
      std::string variant;
      for (int target : targets_[i]) {
        variant += options_.prefix;
        variant += StoredName(macros_.Line(target));
        variant += '\n';
      }
      entry.variants = {variant};
      entry.capitalised = entry.variants;
    }
    Random random(0);
    CopyBuilder builder(macros_, worst, options_.prefix, options_.maxNesting, random);
    for (int macro : templateMacros_) {
      const std::string reference = options_.prefix + std::string(StoredName(macros_.Line(macro))) + "\r\n";
      std::string left;
      bool runaway = false;
      try {
        ScanMacroNames(builder.Build(reference, 0), options_.prefix, [&](size_t, std::string_view name) {
          if (left.empty() && !name.empty() && names_.Find(name) >= 0) left = name;
        });
      } catch (const CopyTooLargeError&) {
        runaway = true;
        runawayFound_ = true;
      }
      if (left.empty() && !runaway) continue;
      const std::string quoted = Quoted(options_.prefix, StoredName(macros_.Line(macro)));
      const int leftMacro = runaway ? -1 : names_.Find(left);
      const std::vector<int> loop = LoopFrom(macro);
      std::string message;
      if (!runaway && table_.entries[leftMacro].variants.empty()) {
        message = quoted + ": у макроса " + Quoted(options_.prefix, left) +
                  " нет вариантов, ссылка на него останется в копиях как есть";
      } else if (!loop.empty()) {
        std::string chain;
        for (int m : loop) chain += (chain.empty() ? "" : " → ") + ToUtf8(options_.prefix + NameOf(m));
        message = quoted +
                  (loop.size() == 2 ? ": макрос ссылается сам на себя ("
                                    : ": макросы ссылаются друг на друга по кругу (") +
                  chain + "), ссылка " + (runaway ? "разрастается без предела" : "может остаться в копиях") +
                  ". Уберите ссылку на " + Quoted(options_.prefix, NameOf(loop.front())) + " из вариантов " +
                  Quoted(options_.prefix, NameOf(loop[loop.size() - 2]));
      } else if (runaway) {
        message = quoted + " разрастается без предела";
      } else {
        message = quoted + ": после " + CountOf(options_.maxNesting, "уровня", "уровней", "уровней") +
                  " вложенности в копии может остаться " + Quoted(options_.prefix, left) +
                  " (макросы ссылаются друг на друга, или вложенность мала)";
      }
      PlaceLimit limit;
      for (size_t position : references_.at(macro)) {
        limit.Add(check_.findings, {}, InTemplate(Kind::kUnresolvedReference, places_.Of(position), message));
      }
      limit.Tell(check_.findings);
    }
    SortByPlace(check_.findings);
  }

  // A copy that would grow past what a run builds, through macros whose variants refer to others many
  // times, at the reference that grows most, with the chain of macros that multiply the text: an error
  // when the run surely meets such a copy, a warning when only unlucky draws of random macros make one. A
  // loop, already told as one, is not told again.
  void FindGrowth() {
    if (runawayFound_ || templateMacros_.empty()) return;
    templateShape_.bytes = templ_.size() - referenceBytes_;
    const auto tooLarge = [](const Growth& g) {
      return g.bytes > CopyBuilder::kMaxCopyBytes || g.references > CopyBuilder::kMaxPrefixCharacters;
    };
    const Growth growth = MostGrowth(shapes_, templateShape_, options_.maxNesting);
    if (!tooLarge(growth) || growth.chain.empty()) return;
    const bool sure = tooLarge(MostGrowth(shapes_, templateShape_, options_.maxNesting, Choice::kSure));
    std::string steps;
    for (size_t i = 0; i + 1 < growth.chain.size() && i < 4; ++i) {
      steps += (steps.empty() ? "в " : ", в ") + Quoted(options_.prefix, NameOf(growth.chain[i].macro)) +
               " " + CountOf(static_cast<int64_t>(growth.chain[i].references), "ссылка", "ссылки", "ссылок") +
               " на " + Quoted(options_.prefix, NameOf(growth.chain[i + 1].macro));
    }
    if (growth.chain.size() > 5) steps += ", …";
    const auto many = [](uint64_t n) {
      return n >= kGrowthCeiling ? std::string("больше ") + GroupDigits(kGrowthCeiling) : GroupDigits(n);
    };
    const int first = growth.chain.front().macro;
    CheckFinding finding = InTemplate(
        Kind::kCopyTooLarge, places_.Of(references_.at(first).front()),
        Quoted(options_.prefix, NameOf(first)) + ": копия может вырасти до " + many(growth.bytes) + " " +
            PluralForm(static_cast<int64_t>(growth.bytes % 1000), "символа", "символов", "символов") + " и " +
            many(growth.references) + " " +
            PluralForm(static_cast<int64_t>(growth.references % 1000), "ссылки", "ссылок", "ссылок") +
            " на макросы" + (steps.empty() ? std::string() : " (" + steps + ")") +
            ": каждый уровень вложенности умножает текст, и размножение остановится на такой копии, не "
            "построив ее (предел - 64 МБ и 1 000 000 ссылок)" +
            (sure ? std::string() : ", если случайные макросы выберут самые длинные варианты") +
            ". Уберите лишние ссылки из вариантов или уменьшите вложенность");
    finding.error = sure;
    check_.findings.push_back(std::move(finding));
    SortByPlace(check_.findings);
  }

  std::string NameOf(int macro) const { return std::string(StoredName(macros_.Line(macro))); }

  // The first loop of macros that "start" reaches through the references of their variants: the macros in
  // order, the first of them again at the end ("$a → $b → $a"); empty when there is none. Without
  // recursion, as a chain of macros may be as long as the set.
  std::vector<int> LoopFrom(int start) const {
    enum : char { kUnseen, kOnPath, kDone };
    std::vector<char> state(targets_.size(), kUnseen);
    std::vector<std::pair<int, std::set<int>::const_iterator>> path{{start, targets_[start].begin()}};
    state[start] = kOnPath;
    while (!path.empty()) {
      auto& [macro, next] = path.back();
      if (next == targets_[macro].end()) {
        state[macro] = kDone;
        path.pop_back();
        continue;
      }
      const int target = *next++;
      if (state[target] == kOnPath) {
        std::vector<int> loop;
        auto it =
            std::find_if(path.begin(), path.end(), [&](const auto& step) { return step.first == target; });
        for (; it != path.end(); ++it) loop.push_back(it->first);
        loop.push_back(target);
        return loop;
      }
      if (state[target] == kUnseen) {
        state[target] = kOnPath;
        path.emplace_back(target, targets_[target].begin());
      }
    }
    return {};
  }

  // Sequential macros repeat with the period of their variant count, so the copies repeat with the least
  // common multiple of the counts of the macros a copy reaches; a random macro can make every copy differ.
  void CountCopies() {
    check_.count = tavrelo::CountCopies(table_, options_.copies, options_.maxCopies);
    const int64_t copies = check_.count.copies;
    check_.copies = copies;
    std::set<int> reached(templateMacros_.begin(), templateMacros_.end());
    std::vector<int> level(templateMacros_.begin(), templateMacros_.end());
    for (int depth = 1; depth < options_.maxNesting && !level.empty(); ++depth) {
      std::vector<int> next;
      for (int macro : level) {
        for (int target : targets_[macro]) {
          if (reached.insert(target).second) next.push_back(target);
        }
      }
      level = std::move(next);
    }
    // Different texts the reached macros can give: sequential macros move in step, so they give the least
    // common multiple of their counts; each random macro multiplies that by its own count.
    uint64_t sequential = 1, randomProduct = 1;
    for (int macro : reached) {
      const auto count = static_cast<uint64_t>(table_.entries[macro].variants.size());
      if (count < 2) continue;
      if (table_.entries[macro].order != kOrderSequential) {
        randomProduct = SaturatingProduct(randomProduct, count);
      } else {
        sequential = SaturatingProduct(sequential / std::gcd(sequential, count), count);  // the lcm
      }
    }
    const bool varying = sequential > 1 || randomProduct > 1;
    check_.combinations = varying ? SaturatingProduct(sequential, randomProduct) : 0;
    // Copies repeat after the sequential macros' period, unless a random macro takes part.
    check_.distinctCopies =
        randomProduct > 1 ? copies : std::min<int64_t>(copies, static_cast<int64_t>(sequential));
    if (check_.distinctCopies >= copies) return;

    int largest = 0;
    for (int i = 1; i < macros_.Count(); ++i) {
      if (table_.entries[i].variants.size() > table_.entries[largest].variants.size()) largest = i;
    }
    std::string why = "остальные повторяют их";
    if (!reached.contains(largest)) {
      why = "макрос «" + ToUtf8(StoredName(macros_.Line(largest))) + "» с наибольшим числом вариантов (" +
            std::to_string(table_.entries[largest].variants.size()) + ") в копиях не используется";
    }
    check_.findings.push_back(InMacros(Kind::kFewDistinctCopies, false,
                                       "различных копий не больше " +
                                           GroupDigits(static_cast<uint64_t>(check_.distinctCopies)) +
                                           " из " + GroupDigits(static_cast<uint64_t>(copies)) + ": " + why));
  }

  // The passages of the template's own text that every copy repeats, and the new text that leaves.
  void FindFixedText() {
    std::vector<ReferenceSpan> spans;
    std::map<int, int32_t> longest;
    ScanMacroNames(templ_, options_.prefix, [&](size_t position, std::string_view name) {
      const int macro = name.empty() ? -1 : names_.Find(name);
      if (macro < 0 || table_.entries[macro].variants.empty()) return;
      auto [it, added] = longest.try_emplace(macro, 0);
      if (added) it->second = LongestVariantWords(table_.entries[macro].variants, checker_);
      spans.push_back({position, 1 + name.size(), it->second});
    });
    const NoveltyCeiling ceiling = FindNoveltyCeiling(templ_, spans, checker_);
    check_.noveltyCeiling = ceiling.percent;
    PlaceLimit limit;
    for (const FixedPassage& passage : ceiling.passages) {
      CheckFinding finding =
          InTemplate(Kind::kFixedPassage,
                     passage.position == std::string::npos ? TextPlace{0, 0} : places_.Of(passage.position),
                     "неизменный отрывок из " +
                         CountOf(passage.words, "значимого слова", "значимых слов", "значимых слов") +
                         " повторяется в каждой копии: «" + ToUtf8(passage.start) +
                         (passage.shortened ? "…" : "") + "»");
      finding.error = false;
      limit.Add(check_.findings, {}, std::move(finding));
    }
    limit.Tell(check_.findings);
    SortByPlace(check_.findings);
  }

  const CheckerReader checker_;
  std::string_view templ_;
  const MacroSet& macros_;
  const MacroNameIndex names_;
  const CopyOptions& options_;
  const std::filesystem::path& home_;
  Diagnostics& diagnostics_;
  const TextPlaces places_;
  TemplateCheck check_;
  VariantsTable table_;
  std::vector<bool> used_;
  std::vector<std::set<int>> targets_;             // per macro: the macros its variants refer to
  std::vector<MacroShape> shapes_;                 // per macro: its variants' lengths and references
  VariantShape templateShape_;                     // the template's references, in order
  size_t referenceBytes_ = 0;                      // the text of the template's references
  bool runawayFound_ = false;                      // a reference grows without end: a loop, told
  std::vector<int> templateMacros_;                // in the order of their first reference
  std::map<int, std::vector<size_t>> references_;  // macro -> positions of its references in the template
};

}  // namespace

size_t TemplateCheck::Errors() const {
  return static_cast<size_t>(
      std::count_if(findings.begin(), findings.end(), [](const CheckFinding& f) { return f.error; }));
}

TemplateCheck CheckTemplate(std::string_view templ, const MacroSet& macros, const CopyOptions& options,
                            const std::filesystem::path& home, Diagnostics& diagnostics,
                            const CheckerProfile& checker) {
  return Checker(templ, macros, options, home, diagnostics, checker).Run();
}

namespace {

// "1 ошибка · 2 предупреждения", "замечаний нет".
std::string FindingsSummary(const TemplateCheck& check) {
  const auto errors = static_cast<int64_t>(check.Errors());
  const auto warnings = static_cast<int64_t>(check.Warnings());
  std::string summary;
  if (errors > 0) summary = CountOf(errors, "ошибка", "ошибки", "ошибок");
  if (warnings > 0) {
    summary += (summary.empty() ? "" : " · ") +
               CountOf(warnings, "предупреждение", "предупреждения", "предупреждений");
  }
  return summary.empty() ? "замечаний нет" : summary;
}

}  // namespace

std::vector<std::string> CheckSummaries(const TemplateCheck& check) {
  const std::string findings = FindingsSummary(check);
  std::vector<std::string> forms = {CheckSummary(check),
                                    "Копий: " + GroupDigits(check.copies) + " · " + findings, findings};
  if (check.Errors() > 0 && check.Warnings() > 0)
    forms.push_back(CountOf(static_cast<int64_t>(check.Errors()), "ошибка", "ошибки", "ошибок"));
  return forms;
}

std::string CheckSummary(const TemplateCheck& check) {
  std::string summary = CopyCountSummary(check.count);
  if (check.distinctCopies < check.copies) {
    summary += " (различных не больше " + GroupDigits(static_cast<uint64_t>(check.distinctCopies)) + ")";
  } else if (check.combinations > 0) {
    summary += ", сочетаний: " + (check.combinations >= kManyCombinations
                                      ? "больше " + GroupDigits(kManyCombinations)
                                      : GroupDigits(check.combinations));
  }
  if (check.noveltyCeiling < 100)
    summary += " · нового текста не больше " + std::to_string(check.noveltyCeiling) + "%";
  return summary + " · " + FindingsSummary(check);
}

}  // namespace tavrelo
