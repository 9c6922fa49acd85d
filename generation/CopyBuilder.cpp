#include "generation/CopyBuilder.h"

#include "generation/PaddedCopy.h"

namespace tavrelo {
namespace {

constexpr uint64_t kNoLevel = 0;

}  // namespace

CopyBuilder::CopyBuilder(const MacroSet& macros, const VariantsTable& table, char prefix, int maxNesting,
                         Random& random)
    : random_(random),
      prefix_(prefix),
      maxNesting_(maxNesting),
      trie_(macros, table),
      catalog_(table, trie_, prefix),
      templateSites_(trie_, prefix),
      working_(trie_, catalog_, table.entries.size()),
      levelSites_(trie_, prefix) {
  draws_.reserve(table.entries.size());
  for (const MacroVariants& entry : table.entries) {
    // A macro without variants is never drawn; its range is of one only to be a range.
    draws_.push_back({entry.order == kOrderSequential ? kNoLevel : kRandomOrder, nullptr, nullptr,
                      RandomRange(std::max<size_t>(entry.variants.size(), 1))});
  }
}

std::string_view CopyBuilder::Prepare(std::string_view templ) {
  // The builder's own text, as Prepare gave it, is taken at its word: no comparison per copy.
  const bool own = templ.data() == template_.data() && templ.size() == template_.size();
  if (!cached_ || (!own && templ != template_)) {
    kept_.assign(templ);
    kept_.append(kCopySlack, '\0');
    template_ = std::string_view(kept_).substr(0, templ.size());
    cached_ = true;
    // A template past the limit fails at its first level: its sites are only counted.
    templateSites_.Read(template_, kMaxPrefixCharacters);
    templateMap_.Clear();
    templateMap_.Append(template_.data(), template_.size());
  }
  return template_;
}

void CopyBuilder::DrawLevel(std::span<const TextSites::Visit> visits, int64_t n) {
  drawn_.resize(visits.size());
  for (size_t i = 0; i < visits.size(); ++i) {
    const int32_t macro = visits[i].macro;
    MacroDraw& draw = draws_[macro];
    const VariantCatalog::Variant* variant = draw.variant;
    if (draw.level != level_) {
      const bool sequential = draw.level != kRandomOrder;
      const size_t position =
          ChooseVariantPosition(sequential ? kOrderSequential : kOrderRandom, draw.count, n, random_);
      if (draw.variants == nullptr) draw.variants = catalog_.VariantsOf(macro);
      variant = &draw.variants[position];
      // Read the first time drawn, into the catalog's place for it.
      if (variant->text == nullptr) catalog_.Get(macro, position);
      if (sequential) {
        draw.level = level_;
        draw.variant = variant;
      }
    }
    VariantCatalog::Variant& drawn = drawn_[i];
    drawn = *variant;
    if (visits[i].capital) drawn.text += drawn.size;
  }
}

const std::string& CopyBuilder::Build(std::string_view templ, int64_t k) {
  Build(templ, k, text_, nullptr);
  return text_;
}

void CopyBuilder::Build(std::string_view templ, int64_t k, std::string& text,
                        std::vector<std::string_view>* pieces) {
  Prepare(templ);
  std::string_view input = template_;
  const TextSites* sites = &templateSites_;
  const PieceMap* inputMap = &templateMap_;
  // The levels write into "text" and levelText_ by turns, so that no more than two buffers go round: the
  // text after the last level built is in *out[written].
  std::string* const out[2] = {&text, &levelText_};
  int written = -1;
  for (int level = 0; level < maxNesting_; ++level) {
    CheckLimits(k, input.size(), sites->Count());
    // A level that replaces nothing draws nothing either, so every later level would repeat it. One that
    // has a visit replaces at least the reference of its first visit.
    if (sites->Visits().empty()) break;
    working_.Start(input, *sites);
    ++level_;
    const std::span<const TextSites::Visit> visits = sites->Visits();
    DrawLevel(visits, k + level);
    for (size_t i = 0; i < visits.size(); ++i) {
      const TextSites::Visit& visit = visits[i];
      const int32_t site = working_.TakeFirst(visit);
      if (site == WorkingText::kNone) continue;
      working_.Replace(site, visit, drawn_[i]);
      if (working_.Size() > kMaxCopyBytes || working_.SitesMade() > kMaxPrefixCharacters) [[unlikely]] {
        CheckLimits(k, working_.Size(), working_.SitesMade());
      }
    }
    written = written == 0 ? 1 : 0;
    PieceMap* map = pieces != nullptr ? &levelMap_[written] : nullptr;
    working_.WriteOut(*out[written], levelOffsets_, inputMap, map);
    input = std::string_view(*out[written]).substr(0, working_.Size());
    if (level + 1 == maxNesting_) break;
    levelSites_.Read(input, std::move(levelOffsets_));
    sites = &levelSites_;
    inputMap = map;
  }
  if (written < 0) {
    text.assign(template_);
    if (pieces != nullptr) {
      pieces->clear();
      if (!template_.empty()) pieces->push_back(template_);
    }
    return;
  }
  if (written == 1) text.swap(levelText_);
  text.resize(input.size());
  if (pieces != nullptr) levelMap_[written].Pieces(*pieces);
}

void CopyBuilder::CheckLimits(int64_t k, size_t size, size_t prefixCharacters) const {
  const char* what = nullptr;
  if (size > kMaxCopyBytes) {
    what = " стала длиннее 64 МБ";
  } else if (prefixCharacters > kMaxPrefixCharacters) {
    what = " содержит больше 1 000 000 ссылок на макросы";
  }
  if (what == nullptr) return;
  throw CopyTooLargeError(
      "Копия №" + std::to_string(k) + what +
      ": макрос ссылается сам на себя, или варианты ссылаются на другие макросы помногу, и каждый уровень "
      "вложенности умножает текст. Размножение остановлено на этой копии; проверка шаблона называет "
      "макросы, которые растут. Исправьте их варианты или уменьшите «Максимальную вложенность макросов» в "
      "настройках.");
}

}  // namespace tavrelo
