/*
 * Supplies the function that turns a word into its dictionary form for a checker profile, or moves
 * the profile to cut stems when the Hunspell dictionary cannot be used. The returned function owns
 * the cache through a shared pointer, so its copies in several threads use one Hunspell object and
 * one set of results.
 */
#include "commands/CheckerStems.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "base/Errors.h"
#include "dictionary/WordForms.h"

namespace tavrelo {
namespace {

// Hunspell answers one thread at a time and slowly; a copy's words are mostly those of the copies before.
class SharedStems {
 public:
  explicit SharedStems(std::unique_ptr<WordForms> forms) : forms_(std::move(forms)) {}

  std::string Stem(std::string_view word) {
    {
      std::shared_lock lock(mutex_);
      if (auto it = stems_.find(std::string(word)); it != stems_.end()) return it->second;
    }
    // The exclusive lock guards both the map and Hunspell, so one thread at a time asks for a new
    // word.
    std::unique_lock lock(mutex_);
    // Another thread may have added the word between the two locks; then "added" is false and its
    // result is returned.
    auto [it, added] = stems_.try_emplace(std::string(word));
    if (added) {
      const std::vector<std::string> stems = forms_->Stems(word);
      // The first stem counts when there are several. A word with none is kept as an empty string.
      it->second = stems.empty() ? std::string() : stems.front();
    }
    return it->second;
  }

 private:
  std::unique_ptr<WordForms> forms_;
  std::shared_mutex mutex_;
  std::unordered_map<std::string, std::string> stems_;
};

}  // namespace

WordStemmer StemmerFor(CheckerProfile& profile, const std::filesystem::path& hunspellFolder,
                       Diagnostics& diagnostics) {
  if (profile.forms != CheckerForms::kStems) return {};
  RussianWordForms russian(hunspellFolder);
  std::unique_ptr<WordForms> forms;
  std::string why = russian.WhyNotInstalled();
  if (russian.Installed()) {
    try {
      forms = std::make_unique<HunspellWordForms>(hunspellFolder / "ru_RU.aff", hunspellFolder / "ru_RU.dic");
    } catch (const Error& e) {
      why = e.what();
    }
  }
  if (!forms) {
    // The caller's profile is changed too, so that it does not go on asking for stems without a
    // stemmer.
    profile.forms = CheckerForms::kEmulated;
    diagnostics.Warning("Новый текст считается по усеченным основам, а не по начальным формам: " + why);
    return {};
  }
  auto stems = std::make_shared<SharedStems>(std::move(forms));
  return [stems](std::string_view word) { return stems->Stem(word); };
}

}  // namespace tavrelo
