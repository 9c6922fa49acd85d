#include "macros/SpintaxExport.h"

#include <algorithm>
#include <unordered_map>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "macros/SpintaxTree.h"

namespace tavrelo {
namespace {

class Exporter {
 public:
  Exporter(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting)
      : table_(table), prefix_(prefix), levels_(std::clamp(maxNesting, 0, kMaxExportNesting)) {
    // FindMacro's answer for every stored name: the first line that holds it.
    for (int i = 0; i < macros.Count(); ++i) index_.emplace(std::string(StoredName(macros.Line(i))), i);
  }

  ExportedSpintax Export(std::string_view templ) {
    Write(templ, 0);
    return std::move(result_);
  }

 private:
  void Write(std::string_view text, int level) {
    size_t literal = 0;  // start of the text not written yet
    for (size_t p = text.find(prefix_); p != std::string_view::npos; p = text.find(prefix_, p + 1)) {
      const size_t end = FindNameEnd(text, p);
      const std::string_view name = text.substr(p + 1, end - p - 1);
      const MacroVariants* macro = Find(name);
      if (macro == nullptr) continue;
      Append(EscapeSpintax(text.substr(literal, p - literal)));
      if (level >= levels_) {
        throw Error("Макрос «" + ToUtf8(name) + "» остается в тексте после " + std::to_string(levels_) +
                    " уровней вложенности: он ссылается сам на себя, или вложенности не хватает");
      }
      const auto& variants = StartsWithCapital(name) ? macro->capitalised : macro->variants;
      if (variants.size() > 1) {
        ++result_.groups;
        Append(std::string(1, kSpintaxOpen));
      }
      for (size_t i = 0; i < variants.size(); ++i) {
        if (i > 0) Append(std::string(1, kSpintaxBar));
        Write(variants[i], level + 1);
      }
      if (variants.size() > 1) Append(std::string(1, kSpintaxClose));
      literal = end;
      p = end - 1;
    }
    Append(EscapeSpintax(text.substr(literal)));
  }

  // The macro that a name refers to, when it has variants; a macro without variants stays as written.
  const MacroVariants* Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = index_.find(LowerCase(name));
    if (it == index_.end() || static_cast<size_t>(it->second) >= table_.entries.size()) return nullptr;
    const MacroVariants& macro = table_.entries[it->second];
    return macro.variants.empty() ? nullptr : &macro;
  }

  void Append(const std::string& text) {
    if (result_.text.size() + text.size() > kMaxExportBytes) {
      throw Error("Спинтакс вышел бы больше " + std::to_string(kMaxExportBytes >> 20) +
                  " МБ: макросы с вложенными ссылками дают слишком много вариантов");
    }
    result_.text += text;
  }

  const VariantsTable& table_;
  const char prefix_;
  const int levels_;
  std::unordered_map<std::string, int> index_;
  ExportedSpintax result_;
};

}  // namespace

ExportedSpintax ExportSpintax(std::string_view templ, const MacroSet& macros, const VariantsTable& table,
                              char prefix, int maxNesting) {
  return Exporter(macros, table, prefix, maxNesting).Export(templ);
}

}  // namespace tavrelo
