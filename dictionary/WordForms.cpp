/*
 * Answers which dictionary forms a word belongs to by asking Hunspell, converting between
 * Windows-1251 and the dictionary's encoding on the way in and out. The encoding is settled once,
 * in the constructor, and the later conversions rely on it. Stems come back lower-cased in
 * Windows-1251, so they can be compared byte for byte. One wrapper remembers the stems of words
 * already asked for; another ties the dictionary to a folder, loads it on demand and owns it.
 */
#include "dictionary/WordForms.h"

#include <hunspell.hxx>

#include <algorithm>
#include <fstream>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

void MustBeReadable(const std::filesystem::path& file) {
  // Hunspell itself only prints to the terminal when a file is missing, and then knows no word at all.
  if (!IsRegularFile(file) || !std::ifstream(file, std::ios::binary)) {
    throw IoError("Не удалось прочитать файл словаря Hunspell «" + DisplayName(file) + "»");
  }
}

bool NamesWindows1251(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return ToLowerCp1251(c); });
  return name == "cp1251" || name == "microsoft-cp1251" || name == "windows-1251";
}

}  // namespace

bool WordForms::IsFormOf(std::string_view word, std::string_view stem) {
  if (!Knows(word)) return false;
  const std::vector<std::string> stems = Stems(word);
  return std::find(stems.begin(), stems.end(), stem) != stems.end();
}

std::vector<std::string> RememberedStems::Stems(std::string_view word) {
  // An unknown word's empty list is remembered too: "added" tells a new word from one whose list
  // is empty.
  auto [place, added] = stems_.try_emplace(std::string(word));
  if (added) place->second = source_.Stems(word);
  return place->second;
}

HunspellWordForms::HunspellWordForms(const std::filesystem::path& affixFile,
                                     const std::filesystem::path& wordFile) {
  MustBeReadable(affixFile);
  MustBeReadable(wordFile);
  hunspell_ = std::make_unique<Hunspell>(affixFile.c_str(), wordFile.c_str());
  const std::string encoding = hunspell_->get_dict_encoding();
  if (NamesWindows1251(encoding)) {
    utf8_ = false;
  } else if (encoding != "UTF-8") {
    throw Error("Словарь Hunspell «" + DisplayName(affixFile) + "» записан в кодировке " + encoding +
                ", а читаются только UTF-8 и Windows-1251");
  }
}

// Defined here because the header only declares Hunspell, and unique_ptr needs the whole class to
// delete it.
HunspellWordForms::~HunspellWordForms() = default;

std::string HunspellWordForms::ToDictionary(std::string_view cp1251) const {
  return utf8_ ? ToUtf8(cp1251) : std::string(cp1251);
}

std::vector<std::string> HunspellWordForms::Stems(std::string_view word) {
  std::vector<std::string> stems;
  for (const std::string& stem : hunspell_->stem(ToDictionary(word))) {
    std::string lowered = LowerCase(utf8_ ? FromUtf8(stem) : stem);
    // Compared after lower-casing, so stems that differ only in capitals, such as «Роза» and
    // «роза», give one entry.
    if (std::find(stems.begin(), stems.end(), lowered) == stems.end()) stems.push_back(std::move(lowered));
  }
  return stems;
}

bool HunspellWordForms::Knows(std::string_view word) {
  return !word.empty() && hunspell_->spell(ToDictionary(word));  // Hunspell takes "" for a word
}

bool HunspellWordForms::IsFormOf(std::string_view word, std::string_view stem) {
  std::string root;
  if (word.empty() || !hunspell_->spell(ToDictionary(word), nullptr, &root)) return false;
  // The root of one reading only, and none for a word that is a stem itself: then all of them.
  if (LowerCase(utf8_ ? FromUtf8(root) : root) == stem) return true;
  // For «стали» the root may be «сталь» while the caller asks about «стать»; only the full list
  // can settle that.
  const std::vector<std::string> stems = Stems(word);
  return std::find(stems.begin(), stems.end(), stem) != stems.end();
}

RussianWordForms::RussianWordForms(std::filesystem::path folder) : folder_(std::move(folder)) {}

RussianWordForms::~RussianWordForms() = default;

bool RussianWordForms::Installed() const {
  return IsRegularFile(folder_ / "ru_RU.aff") && IsRegularFile(folder_ / "ru_RU.dic");
}

std::string RussianWordForms::WhyNotInstalled() const {
  return "Для форм слов нужен русский словарь Hunspell: файлы ru_RU.aff и ru_RU.dic в папке «" +
         DisplayName(folder_) + "» (пакет hunspell-ru)";
}

WordForms* RussianWordForms::Get() {
  // The files are looked for again on each call until a load succeeds, so a dictionary installed
  // later is picked up.
  if (loaded_ == nullptr && Installed()) {
    loaded_ = std::make_unique<HunspellWordForms>(folder_ / "ru_RU.aff", folder_ / "ru_RU.dic");
  }
  return loaded_.get();
}

void RussianWordForms::SetFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // Destroys the loaded dictionary: a pointer got from Get before this must not be used again.
  loaded_.reset();
}

}  // namespace tavrelo
