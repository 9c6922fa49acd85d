#include "macros/SpintaxExport.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/Plural.h"
#include "base/TextPlaces.h"
#include "macros/SpintaxTree.h"

namespace tavrelo {
namespace {

class Exporter {
 public:
  Exporter(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting)
      : macros_(macros),
        table_(table),
        prefix_(prefix),
        levels_(std::clamp(maxNesting, kMinNesting, kMaxNesting)),
        index_(macros) {}

  ExportedSpintax Export(std::string_view templ, Diagnostics& diagnostics) {
    templ_ = templ;
    Write(templ, 0, -1);
    WarnOfRepeatedSequentialMacros(diagnostics);
    return std::move(result_);
  }

 private:
  // "parent": the macro whose variant "text" is, -1 for the template.
  void Write(std::string_view text, int level, int parent) {
    size_t literal = 0;  // start of the text not written yet
    for (size_t p = text.find(prefix_); p != std::string_view::npos; p = text.find(prefix_, p + 1)) {
      const size_t end = FindNameEnd(text, p);
      const std::string_view name = text.substr(p + 1, end - p - 1);
      const int index = Find(name);
      if (index < 0) continue;
      const MacroVariants* macro = &table_.entries[index];
      Append(EscapeSpintax(text.substr(literal, p - literal)));
      if (level >= levels_) {
        throw Error("Макрос «" + ToUtf8(name) + "» остается в тексте после " + std::to_string(levels_) +
                    " уровней вложенности: он ссылается сам на себя, или вложенности не хватает");
      }
      const auto& variants = StartsWithCapital(name) ? macro->capitalised : macro->variants;
      if (variants.size() > 1) {
        ++result_.groups;
        if (macro->order == kOrderSequential) groupsOf_[index].push_back({parent, p});
        Append(std::string(1, kSpintaxOpen));
      }
      for (size_t i = 0; i < variants.size(); ++i) {
        if (i > 0) Append(std::string(1, kSpintaxBar));
        Write(variants[i], level + 1, index);
      }
      if (variants.size() > 1) Append(std::string(1, kSpintaxClose));
      literal = end;
      p = end - 1;
    }
    Append(EscapeSpintax(text.substr(literal)));
  }

  // The macro that a name refers to, when it has variants; a macro without variants stays as written.
  int Find(std::string_view name) const {
    if (name.empty()) return -1;
    const int index = index_.Find(name);
    if (index < 0 || static_cast<size_t>(index) >= table_.entries.size()) return -1;
    return table_.entries[index].variants.empty() ? -1 : index;
  }

  // A sequential macro gives every reference of one level the same variant; spintax has no way to say
  // "the same choice", so each of its groups is chosen on its own and the spintax allows more texts.
  void WarnOfRepeatedSequentialMacros(Diagnostics& diagnostics) {
    constexpr size_t kListed = 10;
    const TextPlaces templatePlaces(templ_);
    for (const auto& [index, groups] : groupsOf_) {
      if (groups.size() < 2) continue;
      std::string places;
      for (size_t i = 0; i < groups.size() && i < kListed; ++i) {
        places += i > 0 ? "; " : "";
        places += groups[i].parent < 0 ? PlaceText(templatePlaces.Of(groups[i].position))
                                       : "в вариантах макроса «" + NameOf(groups[i].parent) + "»";
      }
      if (groups.size() > kListed) {
        places +=
            "; и ещё " + CountOf(static_cast<int64_t>(groups.size() - kListed), "место", "места", "мест");
      }
      diagnostics.Warning(
          "Макрос «" + NameOf(index) + "» с последовательной подстановкой стал группой в " +
          CountOf(static_cast<int64_t>(groups.size()), "месте", "местах", "местах") + " (" + places +
          "): в копиях он везде дает один вариант, а в спинтаксе группы выбираются независимо, так что "
          "текстов спинтакс допускает больше");
    }
  }

  std::string NameOf(int index) const { return ToUtf8(StoredName(macros_.Line(index))); }

  void Append(const std::string& text) {
    if (result_.text.size() + text.size() > kMaxExportBytes) {
      throw Error("Спинтакс вышел бы больше " + std::to_string(kMaxExportBytes >> 20) +
                  " МБ: макросы с вложенными ссылками дают слишком много вариантов");
    }
    result_.text += text;
  }

  struct Group {
    int parent;       // the macro whose variant holds the reference, -1 for the template
    size_t position;  // of the reference in the template
  };

  const MacroSet& macros_;
  const VariantsTable& table_;
  const char prefix_;
  const int levels_;
  const MacroNameIndex index_;
  std::string_view templ_;
  std::map<int, std::vector<Group>> groupsOf_;  // sequential macros -> the groups written for them
  ExportedSpintax result_;
};

}  // namespace

ExportedSpintax ExportSpintax(std::string_view templ, const MacroSet& macros, const VariantsTable& table,
                              char prefix, int maxNesting, Diagnostics& diagnostics) {
  return Exporter(macros, table, prefix, maxNesting).Export(templ, diagnostics);
}

}  // namespace tavrelo
