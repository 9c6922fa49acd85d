/*
 * Reads a variant on its first draw: both forms go to the arena, while its sites, offsets and
 * names are appended to vectors shared by all variants. They are found again by index, since those
 * vectors may move as they grow.
 */
#include "generation/VariantCatalog.h"

namespace tavrelo {

VariantCatalog::VariantCatalog(const VariantsTable& table, const MacroNameTrie& trie, char prefix)
    : table_(table), trie_(trie), prefix_(prefix), read_(table.entries.size()) {}

const VariantCatalog::Variant* VariantCatalog::VariantsOf(int32_t macro) {
  std::unique_ptr<Variant[]>& read = read_[macro];
  // Allocated once at full size and never resized, so the address holds; the zeroed entries have
  // null text, which marks them unread.
  if (read == nullptr) read = std::make_unique<Variant[]>(table_.entries[macro].variants.size());
  return read.get();
}

VariantCatalog::Variant VariantCatalog::ReadVariant(int32_t macro, size_t position) {
  const MacroVariants& entry = table_.entries[macro];
  std::unique_ptr<Variant[]>& read = read_[macro];
  if (read == nullptr) VariantsOf(macro);
  const std::string_view variant = entry.variants[position];
  Variant kept{texts_.Keep(variant, entry.capitalised[position]), static_cast<uint32_t>(variant.size()),
               static_cast<uint32_t>(sites_.size()), 0};
  for (size_t at = variant.find(prefix_); at != std::string_view::npos; at = variant.find(prefix_, at + 1)) {
    // kClosed stands unless a stored name can still go on: a variant ending in the prefix and "a",
    // with "ab" stored, becomes kVariantEnd, as the text after it may bring the "b".
    VariantSite site{static_cast<uint32_t>(at), static_cast<uint32_t>(names_.size()), 0,
                     MacroNameTrie::kNoName, RunStop::kClosed};
    const MacroNameTrie::RunEnd end =
        trie_.Walk(variant, at + 1, MacroNameTrie::kRoot, [&](int32_t name) { names_.push_back(name); });
    site.namesCount = static_cast<uint32_t>(names_.size()) - site.namesBegin;
    if (end.node != MacroNameTrie::kNoName) {
      if (end.end == variant.size()) {
        site.stop = RunStop::kVariantEnd;
        site.node = end.node;
      } else if (variant[end.end] == prefix_) {
        site.stop = RunStop::kNextSite;
        site.node = end.node;
      }
    }
    sites_.push_back(site);
    offsets_.push_back(site.offset);
  }
  kept.siteCount = static_cast<uint32_t>(sites_.size()) - kept.sitesBegin;
  // Stored last, once siteCount is known; from here on the non-null text makes Get return it
  // directly.
  return read[position] = kept;
}

}  // namespace tavrelo
